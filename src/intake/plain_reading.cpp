#include "intake/plain_reading.h"

#include "intake/rtf_reader.h"
#include "intake/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

void ReplaceTextBoxContent(QTextEdit *edit, const std::function<void(QTextDocument &)> &fill)
{
    // The text is built in a document of its own and then handed to the box. Filled in
    // place, the box lays out every inserted line at once (seconds for a long thesis);
    // a new document is laid out only as far as it is shown.
    QTextDocument *old = edit->document();
    auto *document = new QTextDocument(edit);
    document->setDefaultFont(old->defaultFont());
    document->setDefaultTextOption(old->defaultTextOption());
    document->setDocumentMargin(old->documentMargin());
    document->setDefaultStyleSheet(old->defaultStyleSheet());
    document->setUndoRedoEnabled(false);
    fill(*document);
    document->setUndoRedoEnabled(old->isUndoRedoEnabled());

    // The box deletes the document it made itself; one we made earlier is ours to delete.
    const bool ours = old->parent() == edit;
    edit->setDocument(document);
    if (ours)
        delete old;
    edit->moveCursor(QTextCursor::Start);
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
        if (LooksLikeRtf(bytes))
            LoadRtf(bytes, &document);
        else
            document.setPlainText(DecodePlainText(bytes));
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
