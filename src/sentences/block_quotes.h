#pragma once

#include <QList>

class QTextDocument;

// The block quotations of a loaded document, one flag per block of the text box's
// document: a paragraph of text indented on the left compared with the body paragraphs
// around it, or set in a smaller type than they are. Headings, list items, empty
// paragraphs and table cells are never block quotations.
//
// The body is the left edge and the size that most of the running text (paragraphs of
// eight words or more, neither centred nor set to the right) has; where no formatting
// holds a third of it, there is no body to compare with and nothing is a quotation. The
// left edge is where a paragraph's lines start: its margin and indent levels, a hanging
// indent bringing the first line out, a first-line indent changing nothing. A paragraph set
// in by 15 pixels (96 to the inch) or more, or set smaller by a twentieth and by three
// quarters of a point at the least, is a quotation when body paragraphs stand both before
// and after it: notes gathered at the end of a text and set smaller, or an abstract set
// smaller before the body, are not quotations. Short lines (titles, a poem's lines), lines
// holding a tab (a table read as lines, a list label kept as text), paragraphs that open
// with a bullet or an item's number, captions ("Table 2.", "Rys. 3.1") and the lines of a
// table of contents (a page number at the end, or a section's number first) are not
// quotations either. Every block of a text without formatting (plain text, a paste of it)
// is set alike: none is a quotation.
QList<bool> BlockQuotations(const QTextDocument &document);
