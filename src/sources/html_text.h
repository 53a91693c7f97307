#pragma once

#include <QByteArray>
#include <QString>

// What a reader sees of a web page: its title and the text it draws, as lines. Scripts,
// styles, navigation, forms' controls and everything the page hides (the hidden attribute,
// aria-hidden, display:none or visibility:hidden in its style) are left out. Blocks
// (paragraphs, headings, list items, table cells) stand on lines of their own; blanks inside
// a block are collapsed as a browser collapses them.
struct HtmlText
{
    QString title;
    QString text;
};

// The bytes are decoded by the charset the server named (contentType, as its header gave
// it), else the one the page declares in a meta element, else UTF-8, else Windows-1252.
// At most maxChars characters of text are taken; truncated says whether there were more.
HtmlText ReadHtmlText(const QByteArray &html, const QByteArray &contentType, qsizetype maxChars,
                      bool *truncated = nullptr);

// The text of a plain-text page decoded the same way.
QString DecodeWebText(const QByteArray &bytes, const QByteArray &contentType);
