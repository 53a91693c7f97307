#pragma once

#include <QList>

class QTextDocument;

// The block quotations of a loaded document, one flag per block of the text box's
// document: a paragraph of text indented on the left compared with the body paragraphs
// around it, or set in a smaller type than they are. Headings, list items, empty
// paragraphs and table cells are never block quotations.
QList<bool> BlockQuotations(const QTextDocument &document);
