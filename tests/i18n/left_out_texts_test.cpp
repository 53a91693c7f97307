// What the window, the report and the certificate say of left-out text, in each language.
#include "i18n/left_out_texts.h"
#include "i18n/texts.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using i18n::Text;

// Flattens the table of left-out texts for one index into a list, so that the tests can check the
// entries in a loop and compare languages by position. A null entry becomes an empty string
// instead of going through Text, and the emptiness check then reports it under its index.
QStringList AllOf(int index)
{
    const i18n::LeftOutTexts &t = i18n::LeftOutTextsFor(index);
    QStringList texts;
    for (const char *text :
         {t.menu, t.leaveOutQuotations, t.leaveOutBibliography, t.quotation, t.blockQuotation, t.bibliography,
          t.count, t.figure, t.reportSection, t.reportNote, t.quotationKind, t.blockQuotationKind,
          t.bibliographyKind, t.certificateBoth, t.certificateQuotations, t.certificateBibliography})
        texts.append(text ? Text(text) : QString());
    return texts;
}

TEST(LeftOutTexts, EveryIndexHasEveryTextInItsOwnLanguage)
{
    for (int index = 0; index < i18n::kIndexCount; ++index) {
        SCOPED_TRACE(index);
        for (const QString &text : AllOf(index)) {
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << qPrintable(text);
        }
        // The count text is read here as the table holds it, with its place not yet filled, so the
        // marker has to be present.
        EXPECT_TRUE(Text(i18n::LeftOutTextsFor(index).count).contains(QLatin1String("%1")));
        // With both flags false there is nothing to declare, and the result is empty. The next two
        // checks show that the flags select different sentences.
        EXPECT_TRUE(i18n::CertificateLeftOut(index, false, false).isEmpty());
        EXPECT_NE(i18n::CertificateLeftOut(index, true, true), i18n::CertificateLeftOut(index, true, false));
        EXPECT_NE(i18n::CertificateLeftOut(index, false, true), i18n::CertificateLeftOut(index, true, false));
    }
    EXPECT_EQ(AllOf(4), AllOf(1)) << "the British site speaks English";
    const int languages[] = {0, 1, 2, 3, 5, 6};
    for (int a : languages)
        for (int b : languages)
            if (a < b) {
                SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
                // Words may be shared ("Bibliografia", "Options"); the switches never are.
                const QStringList ta = AllOf(a), tb = AllOf(b);
                // Positions 1 to 3 are leaveOutQuotations, leaveOutBibliography and quotation in
                // the order AllOf lists them; a field added before them there moves these numbers.
                EXPECT_NE(ta[1], tb[1]);
                EXPECT_NE(ta[2], tb[2]);
                EXPECT_NE(ta[3], tb[3]);
            }
}

} // namespace
