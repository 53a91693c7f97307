#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Turns the words printed on PDF pages, with their places, into the text as a reader reads
// it: paragraphs in reading order, each one line. Free of the PDF library, so that the rules
// can be tried on pages made up in a test.

// One word as the page prints it. Coordinates are points from the page's top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
    bool spaceAfter = true;
    bool lineEnd = false; // the last word of a printed line
};

struct PdfPage
{
    QSizeF size;
    QList<PdfWord> words; // printed lines one after the other, each from its left
};

// The rules, given page by page. What a reader skips:
//   - running heads and feet: a line among the three at the top or the bottom of a page, in
//     its outer fifth, whose text, with every number taken as the same (page numbers), comes
//     at the same height (within 1 % of the page) and in the same size on at least half the
//     pages, or on half the odd or half the even pages (books alternate them), and on three
//     pages at the least; and a page's very first or last line that is so on a page at most
//     two pages away (a chapter's own running head), on three pages too. A document's title,
//     set larger where the heads of later pages stand, stays;
//   - note markers: digits raised and set smaller than the line they stand in, the number
//     that opens a note below the text, and a note's number left alone on its line.
// Reading order: where a vertical strip of white runs between lines that stand side by side,
// the page has columns; lines crossing it (a title over both) cut the page into bands, read
// from the top, each band column by column. Notes (smaller lines at the foot of the page's
// last band) are read apart: each note its own paragraph, after the paragraph that the page
// break interrupted.
// Lists and headings: a line that a bullet or an item's number ("1.", "b)", "(iv)") opens starts
// an item, read without its bullet or number as a converted document's list is; the lines
// under it, hanging as far in as its text, go on with it, and a line further out ends it. A line that a
// section's number opens ("3.1.4 Title", "2 Methods") is a heading, a paragraph of its own; printed with its
// number set apart, the number comes first as on the page. Paragraphs: a line ends its paragraph where the
// next line is set apart (more space between them than between the lines of a paragraph), indented, in
// another size, or where the next line's first word would have fitted into the room left at the end of the
// line, which any wrapping would have used. Lines of a paragraph are joined by JoinOf (wrapped_lines.h), with
// the whole document as the lexicon. A paragraph that a page or a column break interrupts
// goes on after it.
class Dictionary;

// A paragraph as read, with how it is set against the running text around it, so that a
// block quotation can be told in the text box as in a converted document.
struct PdfParagraph
{
    QString text;
    qreal setIn = 0; // points its lines stand in from their column's edge, when set apart
    qreal size = 1;  // its size against the body's, when set smaller
};

class PdfLayout
{
public:
    void AddPage(const PdfPage &page);
    // The spelling dictionary of the document's language, for the hyphens at line ends that
    // the text itself cannot settle; none leaves them to the shape of the line.
    void SetDictionary(const Dictionary *dictionary) { m_dictionary = dictionary; }
    int PageCount() const { return int(m_pages.size()); }
    bool HasText() const;
    // The paragraphs of all pages added so far.
    QStringList Paragraphs() const;
    // The same with how each is set. Only running text between the body's paragraphs is
    // measured: notes, floats, list items, headings and the lines that hang under a
    // paragraph's first line are set as the body (0 and 1). A paragraph whose lines, the
    // first one aside, start at one place at least one and a half body lines in from the
    // column's edge (its first line too, as far in or further), and no more than 30 % of the
    // column's width, is set in by that much; one of a single line cannot tell, nor centred
    // lines. One set at least 7 % smaller than the body has its size.
    QList<PdfParagraph> Read() const;

    struct Line
    {
        QString text;
        QRectF box;
        qreal height = 0;         // of the line's text, its notes' markers left out
        qreal firstWordWidth = 0; // of its first word, for the wrapping test
        bool opensNote = false;   // a note's own number stood first
        bool opensItem = false;   // a list's bullet or number stands first
        bool heading = false;     // a section's number stands first
        qreal textLeft = 0;       // where the text after an item's bullet or number starts
    };

private:
    struct Page
    {
        QSizeF size;
        QList<Line> lines;
    };
    QList<Page> m_pages;
    const Dictionary *m_dictionary = nullptr;
};
