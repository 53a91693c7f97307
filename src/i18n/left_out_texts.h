#pragma once

#include "sentences/left_out.h"

#include <QString>

// What the window, the report and the certificate say of the text a check leaves out, in
// the language of the search site (index 0..6, clamped; 1 and 4 share the English texts).
namespace i18n {

struct LeftOutTexts
{
    const char *menu; // the menu that holds the switches
    const char *leaveOutQuotations;
    const char *leaveOutBibliography;
    const char *quotation; // why a stretch is left out, as its tooltip in the text box
    const char *blockQuotation;
    const char *bibliography;
    const char *count;         // the strip; %1 the number of sentences left out
    const char *figure;        // the report's figure of the sentences left out
    const char *reportSection; // the report's section of what was left out
    const char *reportNote;    // under that heading
    const char *quotationKind; // the kind of a left-out sentence, in the report
    const char *blockQuotationKind;
    const char *bibliographyKind;
    const char *certificateBoth; // the certificate, of what the check left out
    const char *certificateQuotations;
    const char *certificateBibliography;
};

const LeftOutTexts &LeftOutTextsFor(int index);

// The tooltip of a left-out stretch and the report's name of its kind.
QString LeftOutTooltip(int index, LeftOutReason reason);
QString LeftOutKind(int index, LeftOutReason reason);
// The certificate's line on what was left out; empty when the check left nothing out.
QString CertificateLeftOut(int index, bool quotations, bool bibliography);

} // namespace i18n
