#pragma once

#include <QString>

class QTextDocument;

// Where a converted document's HTML lands in the text box: Qt's importer, with what it
// would lose or add by itself made right first.

// The HTML with the horizontal lengths of its styles (margin-left, margin-right,
// text-indent, in the style attributes and the style sheet) given in pixels, 96 to the
// inch: the importer honours pixels and ems only, and LibreOffice writes inches, so that
// without it every indent of a converted document (a block quotation's, a note's hanging
// indent) would be lost.
QString HtmlWithPixelIndents(const QString &html);

// Takes the headings of the document out of the lists they stand in. LibreOffice writes a
// heading whose outline number is switched off (or that stands in a list showing no number)
// as an item of a numbered list, and the importer would draw a number for it ("1. Wstęp")
// that the document does not have; a number the document shows is written into the
// heading's own text, and stays.
void UnnumberHeadings(QTextDocument &document);

// Gives the text that the HTML leaves without a size the size HTML gives it, 12 points (as
// a browser shows it, and as LibreOffice leaves the default size of an OpenDocument
// unwritten): a quotation the document sets in 10 points stands smaller than its body in
// the text box too, whatever the box's own font.
inline constexpr qreal kHtmlTextPoints = 12;
void SizeUnsizedText(QTextDocument &document);

// A converted document's HTML put into an empty document, all of the above applied.
void FillFromConvertedHtml(QTextDocument &document, const QString &html);
