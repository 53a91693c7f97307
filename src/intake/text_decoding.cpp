#include "intake/text_decoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

std::optional<QStringConverter::Encoding> Utf16WithoutMark(QByteArrayView bytes)
{
    // Text in an 8-bit code page or in UTF-8 has no NUL bytes. UTF-16 has one in every code
    // unit of a Latin letter, a digit, a blank or a line break: on the odd bytes when the
    // low byte comes first, on the even ones otherwise. Random bytes have them on both.
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            ++zeros[i & 1];
    }
    if (bytes.size() % 2 != 0)
        return std::nullopt; // a program that writes UTF-16 writes whole code units
    const qsizetype units = bytes.size() / 2;
    for (const int side : {1, 0}) {
        const qsizetype here = zeros[side], there = zeros[1 - side];
        // At least one unit in sixteen (blanks and punctuation alone give that, even in
        // Cyrillic or Greek), and next to none on the other side.
        if (units > 0 && here * 16 >= units && there * 32 <= here)
            return side == 1 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    }
    return std::nullopt;
}

QString DecodePlainText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Editors save "Unicode" text this way; reading it as 8-bit would show a
        // NUL between every two letters.
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    // Some programs save "Unicode" text without the mark.
    if (const auto encoding = Utf16WithoutMark(bytes)) {
        QStringDecoder utf16(*encoding);
        QString text = utf16.decode(bytes);
        // Read so, a text has no control characters but its tabs and line breaks.
        const bool plausible = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f';
        });
        if (!utf16.hasError() && plausible)
            return text;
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
