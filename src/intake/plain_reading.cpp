#include "intake/plain_reading.h"

#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

DocumentSettings SettingsOf(const QTextDocument &document)
{
    return {document.defaultFont(), document.defaultTextOption(), document.documentMargin(),
            document.defaultStyleSheet(), document.isUndoRedoEnabled()};
}

std::unique_ptr<QTextDocument> NewDocument(const DocumentSettings &settings)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(settings.font);
    document->setDefaultTextOption(settings.option);
    document->setDocumentMargin(settings.margin);
    document->setDefaultStyleSheet(settings.styleSheet);
    document->setUndoRedoEnabled(false);
    return document;
}

bool FillFromFileBytes(QTextDocument &document, const QByteArray &bytes, const std::function<bool()> &stopped,
                       qsizetype pieceChars)
{
    if (LooksLikeRtf(bytes)) {
        LoadRtf(bytes, &document, stopped);
        return !stopped();
    }
    return FillFromText(document, DecodePlainText(bytes), stopped, pieceChars);
}

bool FillFromText(QTextDocument &document, const QString &text, const std::function<bool()> &stopped,
                  qsizetype pieceChars)
{
    QTextCursor cursor(&document);
    // Pieces end just after a line feed where there is one, so a CR LF pair and a
    // surrogate pair always stay together, and the blocks come out as one insert would
    // make them.
    qsizetype from = 0;
    while (from < text.size()) {
        if (stopped())
            return false;
        qsizetype to = std::min(text.size(), from + std::max<qsizetype>(1, pieceChars));
        if (to < text.size()) {
            const qsizetype feed = text.indexOf(QLatin1Char('\n'), to - 1);
            to = feed < 0 ? text.size() : feed + 1;
        }
        cursor.insertText(QStringView(text).sliced(from, to - from).toString());
        from = to;
    }
    return !stopped();
}

QString TextWithCrLf(const QTextDocument &document)
{
    const QString raw = document.toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 32);
    for (const QChar c : raw) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the start and end of a frame (a table) break the line like a paragraph
        case 0xFDD1:
        case u'\n':
            text += QLatin1String("\r\n");
            break;
        default:
            text += c;
        }
    }
    return text;
}

CrLfOffsets::CrLfOffsets(const QTextDocument &document)
{
    const QString raw = document.toRawText();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        switch (raw.at(i).unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0:
        case 0xFDD1:
        case u'\n':
            m_breaks.append(int(i));
            break;
        default:
            break;
        }
    }
}

int CrLfOffsets::OffsetOf(int position) const
{
    return position + int(std::lower_bound(m_breaks.begin(), m_breaks.end(), position) - m_breaks.begin());
}

int CrLfOffsets::PositionOf(int offset) const
{
    // The i-th break stands at text offset m_breaks[i] + i, which grows with i.
    qsizetype lo = 0, hi = m_breaks.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (m_breaks.at(mid) + int(mid) < offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return offset - int(lo);
}

bool ReadFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        *bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok && error)
        *error = QStringLiteral("Cannot open file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
    return ok;
}
