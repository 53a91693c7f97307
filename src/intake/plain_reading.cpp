#include "intake/plain_reading.h"

#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"

#include <QDir>
#include <QTextCursor>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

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

void InstallDocument(QTextEdit *edit, std::unique_ptr<QTextDocument> document, bool undo)
{
    document->setUndoRedoEnabled(undo);
    QTextDocument *old = edit->document();
    // The box deletes the document it made itself; one we gave it earlier is ours to delete.
    const bool ours = old->parent() == edit;
    document->setParent(edit);
    edit->setDocument(document.release());
    if (ours)
        delete old;
    edit->moveCursor(QTextCursor::Start);
}

void ReplaceTextBoxContent(QTextEdit *edit, const std::function<void(QTextDocument &)> &fill)
{
    // The text is built in a document of its own and then handed to the box. Filled in
    // place, the box lays out every inserted line at once (seconds for a long thesis);
    // a new document is laid out only as far as it is shown.
    const DocumentSettings settings = SettingsOf(*edit->document());
    std::unique_ptr<QTextDocument> document = NewDocument(settings);
    fill(*document);
    InstallDocument(edit, std::move(document), settings.undo);
}

bool FillFromFileBytes(QTextDocument &document, const QByteArray &bytes, const std::function<bool()> &stopped,
                       qsizetype pieceChars)
{
    if (LooksLikeRtf(bytes)) {
        LoadRtf(bytes, &document, stopped);
        return !stopped();
    }
    const QString text = DecodePlainText(bytes);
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

void SetTextBoxHtml(QTextEdit *edit, const QString &html)
{
    ReplaceTextBoxContent(edit, [&html](QTextDocument &document) { document.setHtml(html); });
}

bool ReadFilePlain(const QString &path, QTextEdit *edit, QString *error)
{
    QFile file(path);
    QByteArray bytes;
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        if (error) {
            *error = QStringLiteral("Cannot open file \"%1\". %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        }
        return false;
    }

    ReplaceTextBoxContent(edit, [&bytes](QTextDocument &document) {
        FillFromFileBytes(document, bytes, [] { return false; });
    });
    return true;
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
