#include "intake/paste.h"

#include "intake/libreoffice_converter.h"
#include "intake/rtf_reader.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

QByteArray RtfOf(const QMimeData &mime)
{
    for (const QString &format :
         {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")}) {
        if (mime.hasFormat(format))
            return mime.data(format);
    }
    return QByteArray();
}

void RemoveObjects(QTextDocument &document)
{
    const QString object(QChar::ObjectReplacementCharacter);
    for (QTextCursor found = document.find(object); !found.isNull(); found = document.find(object, found))
        found.removeSelectedText();
}

} // namespace

void InsertPasted(QTextCursor &cursor, const QMimeData &mime)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // Formatted content is read into a scratch document first, where its objects can be
    // removed whatever format brought them. Image tags go before parsing, so no picture is
    // even loaded.
    QTextDocument scratch;
    scratch.setUndoRedoEnabled(false);
    bool formatted = true;
    if (mime.hasHtml())
        scratch.setHtml(HtmlWithoutImages(mime.html()));
    else if (const QByteArray rtf = RtfOf(mime); !rtf.isEmpty())
        LoadRtf(rtf, &scratch);
    else
        formatted = false;

    if (formatted) {
        RemoveObjects(scratch);
        cursor.insertFragment(QTextDocumentFragment(&scratch));
    } else if (mime.hasText()) {
        QString text = mime.text();
        text.remove(QChar::ObjectReplacementCharacter);
        cursor.insertText(text); // plain text takes the format at the caret
    }
    cursor.endEditBlock();
}
