#pragma once

#include <QList>
#include <QString>

// Texts of document loading, by search-site index (0..6), in the site's language.
namespace i18n {

// A document that needs LibreOffice could not be converted: it is not installed, or it
// could not convert this file. Both say what to install.
QString ConverterMissing(int index, const QString &fileName);
QString ConversionFailed(int index, const QString &fileName);

// The state shown while a document loads, and the button that calls it off.
QString ConvertingDocument(int index, const QString &fileName);
QString ReadingDocument(int index, const QString &fileName);
QString CancelLoading(int index);
// A PDF being read, after each page.
QString ReadingPdfPages(int index, const QString &fileName, int done, int total);

// A PDF that cannot be read, with what to do about it: one that opens only with a password,
// one that holds pictures of pages and no text, one that is damaged.
QString PdfEncrypted(int index, const QString &fileName);
QString PdfWithoutText(int index, const QString &fileName);
QString PdfDamaged(int index, const QString &fileName);
// A PDF whose text cannot be read as words (its fonts keep their letters to themselves, or a
// text layer of letters set apart), and one loaded without such pages, which it names.
QString PdfNotWords(int index, const QString &fileName);
QString PdfPagesLeftOut(int index, const QString &fileName, const QList<int> &pages);

// The text box's menu item that joins the lines of each paragraph.
QString JoinWrappedLinesCaption(int index);

} // namespace i18n
