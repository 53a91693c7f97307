#include "intake/text_decoding.h"

#include <QStringDecoder>

QString DecodePlainText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Editors save "Unicode" text this way; reading it as 8-bit would show a
        // NUL between every two letters.
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8); // drops a leading byte-order mark
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250.decode(bytes);
}

int CountCharacters(const QString &text)
{
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    int count = 0;
    auto at = [&](char16_t c) { return p < end && p->unicode() == c; };
    auto atEnd = [&] { return p >= end || p->unicode() == 0; };
    while (!atEnd()) {
        while (at(u' '))
            ++p;
        while (!atEnd() && !at(u' ') && !at(u'\r')) {
            // A letter outside the Basic Multilingual Plane is one character, not two.
            if (p->isHighSurrogate() && p + 1 < end && p[1].isLowSurrogate())
                ++p;
            ++count;
            ++p;
        }
        while (at(u'\r'))
            ++p;
        while (at(u'\n'))
            ++p;
    }
    return count;
}
