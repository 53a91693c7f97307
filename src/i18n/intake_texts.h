#pragma once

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

} // namespace i18n
