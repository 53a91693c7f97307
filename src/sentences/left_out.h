#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a check leaves out of its searches, so that the gauge measures what was copied
// rather than what was quoted or listed as a source: quoted passages, block quotations
// and the bibliography. The left-out text is shown to the user, never hidden.

enum class LeftOutReason : quint8 {
    Quotation = 0,      // between quotation marks of the text's languages
    BlockQuotation = 1, // a paragraph set in, or set smaller, than the body around it
    Bibliography = 2,   // the list of sources, from its heading to the heading that ends it
};

// A stretch of a text whose paragraphs are joined by CR LF: [start, end) in characters.
struct LeftOutSpan
{
    int start = 0;
    int end = 0;
    LeftOutReason reason = LeftOutReason::Quotation;
    friend bool operator==(const LeftOutSpan &, const LeftOutSpan &) = default;
};

// ---- quotations ----------------------------------------------------------------------
// The quoted passages of the paragraphs (each paragraph one block of the text box; the
// offsets count the paragraphs joined by CR LF). A passage runs from an opening mark to
// its closing mark within one paragraph, marks included: „…” «…» “…” "…" „…“ »…« and the
// CJK 「…」 『…』. A mark never closed in its paragraph quotes nothing; an apostrophe or a
// single quote is no quotation mark. A quotation inside a quotation is part of the outer.
QList<LeftOutSpan> QuotationSpans(const QStringList &paragraphs);

// ---- the bibliography -------------------------------------------------------------------
// A paragraph that is a heading naming the list of sources, in any of the six languages
// ("Bibliografia", "References", "Works cited", "Literaturverzeichnis", "Bibliographie",
// "Referencias", "Riferimenti bibliografici", ...), with or without a number before it and
// a colon after it: a short line standing alone, never a sentence that holds the word.
bool IsBibliographyHeading(const QString &paragraph);
// A heading that ends a bibliography: appendix, annex, list of tables or figures, index,
// acknowledgements, in any of the six languages.
bool EndsBibliography(const QString &paragraph);
// A paragraph that reads as a reference entry: authors with initials, a year, a title,
// and a publisher, pages, a DOI or a web address.
bool LooksLikeReferenceEntry(const QString &paragraph);
// The bibliographies of the paragraphs (offsets as for QuotationSpans), each from its
// heading (included) up to the heading that ends it (excluded) or the end of the text; and
// every run of at least five consecutive reference entries (blank paragraphs between them
// allowed) with no heading before it.
QList<LeftOutSpan> BibliographySpans(const QStringList &paragraphs);
