#pragma once

#include <QString>
#include <QtGlobal>

// The end of a check, saving its results and opening a document, in the language of the
// search site (index 0..6, clamped; 1 and 4 share the English texts).
namespace i18n {

// The line the strip shows once the last sentence has its verdict: found of sentences,
// the share as the gauge shows it, and how long the check ran.
QString CheckFinished(int index, int found, int sentences, int percent, qint64 seconds);
// The line shown when Start finds nothing to search.
QString NothingToSearch(int index);

// The certificate's figures beside the share: how many sentences were found, and the possible
// matches, which are no findings; and the site the check searched.
QString CertificateFound(int index, int found);
QString CertificatePossible(int index, int possible);
QString CertificateSite(int index, const QString &site);

// "Save results": the confirmation, naming the file written.
QString ResultsWritten(int index, const QString &path);
// Yes/No question before a results file that holds findings the new one lacks is replaced.
QString ResultsReplaceQuestion(int index, const QString &path, int lost);
QString ResultsReplaceCaption(int index);
// The save dialog's caption when the program's folder cannot be written.
QString ResultsSaveWhere(int index, const QString &folder);

// The open dialog's filters, as the dialog takes them ("Name (*.a *.b);;..."): every kind
// Korvex reads together first, then each kind, then every file.
QString OpenFileFilters(int index);

} // namespace i18n
