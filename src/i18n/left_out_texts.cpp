/*
 * Supplies the wording for text that a check leaves out, to callers in two ways. LeftOutTextsFor
 * hands over the whole set of one language as raw strings, while LeftOutTooltip, LeftOutKind and
 * CertificateLeftOut pick one string from that set by reason or by flags and return it as a
 * QString. All of them reach the language through kTexts, which maps a clamped site index to one
 * of six constant sets. Nothing is stored between calls.
 */
#include "i18n/left_out_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

// French keeps its no-break space before ":".
constexpr LeftOutTexts kPolish = {
    "Opcje",
    "Pomijaj cytaty",
    "Pomijaj bibliografię",
    "Pominięte w sprawdzaniu: cytat",
    "Pominięte w sprawdzaniu: cytat blokowy",
    "Pominięte w sprawdzaniu: bibliografia",
    "Pominięte: %1",
    "Zdania pominięte",
    "Pominięte w sprawdzaniu (niewyszukiwane, nieliczone)",
    "Cytaty i bibliografia nie były wyszukiwane i nie liczą się do wyniku. Opcje w menu pozwalają je "
    "sprawdzić.",
    "Cytat",
    "Cytat blokowy",
    "Bibliografia",
    "Cytaty i bibliografia zostały pominięte",
    "Cytaty zostały pominięte",
    "Bibliografia została pominięta",
};

// The strings are matched to the fields of LeftOutTexts by position alone, sixteen in each set. As
// the fields all have the same type, two swapped lines compile and show the wrong text, and a line
// left out shifts the rest and leaves the last field null. A new field needs its string at the
// same place in all six sets.
constexpr LeftOutTexts kEnglish = {
    "Options",
    "Leave out quotations",
    "Leave out the bibliography",
    "Left out of the check: a quotation",
    "Left out of the check: a block quotation",
    "Left out of the check: the bibliography",
    "Left out: %1",
    "Sentences left out",
    "Left out of the check (not searched, not counted)",
    "Quotations and the bibliography were not searched and do not count in the result. The Options "
    "menu can bring them back into the check.",
    "Quotation",
    "Block quotation",
    "Bibliography",
    "Quotations and the bibliography were left out",
    "Quotations were left out",
    "The bibliography was left out",
};

// The second line of a long text, as in the note on the Options menu, has no comma before it and
// so still belongs to the same field.
constexpr LeftOutTexts kGerman = {
    "Optionen",
    "Zitate auslassen",
    "Literaturverzeichnis auslassen",
    "Von der Prüfung ausgelassen: ein Zitat",
    "Von der Prüfung ausgelassen: ein Blockzitat",
    "Von der Prüfung ausgelassen: das Literaturverzeichnis",
    "Ausgelassen: %1",
    "Ausgelassene Sätze",
    "Von der Prüfung ausgelassen (nicht gesucht, nicht gezählt)",
    "Zitate und das Literaturverzeichnis wurden nicht gesucht und zählen nicht zum Ergebnis. Im Menü "
    "Optionen lassen sie sich wieder prüfen.",
    "Zitat",
    "Blockzitat",
    "Literaturverzeichnis",
    "Zitate und Literaturverzeichnis wurden ausgelassen",
    "Zitate wurden ausgelassen",
    "Das Literaturverzeichnis wurde ausgelassen",
};

constexpr LeftOutTexts kItalian = {
    "Opzioni",
    "Escludi le citazioni",
    "Escludi la bibliografia",
    "Escluso dal controllo: una citazione",
    "Escluso dal controllo: una citazione in blocco",
    "Escluso dal controllo: la bibliografia",
    "Esclusi: %1",
    "Frasi escluse",
    "Esclusi dal controllo (non cercati, non conteggiati)",
    "Le citazioni e la bibliografia non sono state cercate e non contano nel risultato. Il menu Opzioni "
    "permette di controllarle di nuovo.",
    "Citazione",
    "Citazione in blocco",
    "Bibliografia",
    "Citazioni e bibliografia sono state escluse",
    "Le citazioni sono state escluse",
    "La bibliografia è stata esclusa",
};

constexpr LeftOutTexts kFrench = {
    "Options",
    "Exclure les citations",
    "Exclure la bibliographie",
    "Exclu de la vérification\u00a0: une citation",
    "Exclu de la vérification\u00a0: une citation en bloc",
    "Exclu de la vérification\u00a0: la bibliographie",
    "Exclus\u00a0: %1",
    "Phrases exclues",
    "Exclus de la vérification (ni recherchés, ni comptés)",
    "Les citations et la bibliographie n’ont pas été recherchées et ne comptent pas dans le résultat. Le "
    "menu Options permet de les vérifier à nouveau.",
    "Citation",
    "Citation en bloc",
    "Bibliographie",
    "Les citations et la bibliographie ont été exclues",
    "Les citations ont été exclues",
    "La bibliographie a été exclue",
};

constexpr LeftOutTexts kSpanish = {
    "Opciones",
    "Omitir las citas",
    "Omitir la bibliografía",
    "Omitido en la comprobación: una cita",
    "Omitido en la comprobación: una cita en bloque",
    "Omitido en la comprobación: la bibliografía",
    "Omitidos: %1",
    "Oraciones omitidas",
    "Omitidos en la comprobación (no buscados, no contados)",
    "Las citas y la bibliografía no se buscaron y no cuentan en el resultado. El menú Opciones permite "
    "comprobarlas de nuevo.",
    "Cita",
    "Cita en bloque",
    "Bibliografía",
    "Se omitieron las citas y la bibliografía",
    "Se omitieron las citas",
    "Se omitió la bibliografía",
};

// The order of the pointers is the order of the search sites, not of the sets above. Sites 1 and 4
// point to the same English set, so one edit serves both.
const LeftOutTexts *const kTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                 &kEnglish, &kFrench,  &kSpanish};

} // namespace

// The reference is to constant data that lives as long as the program, so a caller may keep it.
// The strings come unconverted and with their markers: whoever shows count has to fill in its %1.
const LeftOutTexts &LeftOutTextsFor(int index)
{
    return *kTexts[std::clamp(index, 0, kIndexCount - 1)];
}

namespace {

// The one of three texts that names the reason.
QString OfReason(LeftOutReason reason, const char *quotation, const char *blockQuotation,
                 const char *bibliography)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when LeftOutReason grows.
    switch (reason) {
    case LeftOutReason::Quotation:
        return Text(quotation);
    case LeftOutReason::BlockQuotation:
        return Text(blockQuotation);
    case LeftOutReason::Bibliography:
        return Text(bibliography);
    }
    // Reached only by a value that none of the cases names; the caller then gets an empty text.
    return {};
}

} // namespace

// Shares OfReason with LeftOutKind and differs only in the three fields it passes. They must stay
// in the order quotation, block quotation, bibliography: all are plain strings, so a swap would
// compile.
QString LeftOutTooltip(int index, LeftOutReason reason)
{
    const LeftOutTexts &t = LeftOutTextsFor(index);
    return OfReason(reason, t.quotation, t.blockQuotation, t.bibliography);
}

QString LeftOutKind(int index, LeftOutReason reason)
{
    const LeftOutTexts &t = LeftOutTextsFor(index);
    return OfReason(reason, t.quotationKind, t.blockQuotationKind, t.bibliographyKind);
}

QString CertificateLeftOut(int index, bool quotations, bool bibliography)
{
    const LeftOutTexts &t = LeftOutTextsFor(index);
    // The test for both has to come first. Behind the single tests it would never be reached, and
    // a check that left out both would name the quotations only. With true and false the first
    // test fails and the second gives "Quotations were left out".
    if (quotations && bibliography)
        return Text(t.certificateBoth);
    if (quotations)
        return Text(t.certificateQuotations);
    if (bibliography)
        return Text(t.certificateBibliography);
    // An empty result means that there is no line to print, so the caller can test for it instead
    // of testing the flags again.
    return {};
}

} // namespace i18n
