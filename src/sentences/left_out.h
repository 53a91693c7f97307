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
// How the text box's blocks make paragraphs. A loaded document gives one block per
// paragraph. A pasted or plain text gives one block per line, and its paragraphs are the
// runs of lines between blank lines, so a quotation may run across a line break there.
enum class TextBlocks : quint8 {
    Guess = 0,      // Lines when a blank block lies between two others, else Paragraphs
    Lines = 1,      // lines, paragraphs separated by blank lines
    Paragraphs = 2, // every block a paragraph of its own
};
// Consecutive lines of a text of Lines are one paragraph only when neither is longer than
// this: a document with blank paragraphs as spacing, taken for lines, then keeps its long
// paragraphs apart, while a text wrapped by hand (mail, a copy out of a PDF) keeps its
// lines together.
inline constexpr int kWrappedLineMax = 160;

// The quoted passages of the text box's blocks (the offsets count the blocks joined by CR
// LF). A passage runs from an opening mark to its closing mark within one paragraph, marks
// included, in the marks of the six languages, each pair accepted in every text: „…” „…“
// «…» »…« »…» “…” ”…” "…" and the CJK 「…」 『…』. A mark never closed in its paragraph
// quotes nothing; an apostrophe or a single quote (' ’ ‘ ‚ ‹ ›) is no quotation mark. A
// quotation inside a quotation is part of the outer; one closed inside a mark that never
// closes stands on its own.
// „ « 「 『 always open. The marks that also close (" “ ” ») open only before a character
// that is not a blank (a no-break space, as French sets it, counts as none) and not right
// after a letter or digit, so the inch sign of 12" and a lone " between blanks open
// nothing; " “ ” close only after a character that is not a blank. A mark that can close
// an open quotation closes it (the innermost one it fits; quotations opened inside it and
// never closed are then dropped) before it may open a new one.
// Without a layout the blocks' layout is guessed (TextBlocks::Guess).
QList<LeftOutSpan> QuotationSpans(const QStringList &blocks);
QList<LeftOutSpan> QuotationSpans(const QStringList &blocks, TextBlocks layout);

// ---- the bibliography -------------------------------------------------------------------
// A wrongly found bibliography hides copied text from the check, so every rule here errs
// on the side of searching. The bibliography is judged block by block, whatever the text's
// layout (a reference list of a plain text has one entry a line).

// A paragraph that is a heading naming the list of sources, in any of the six languages
// ("Bibliografia", "References", "Works cited", "Literaturverzeichnis", "Bibliographie",
// "Referencias", "Riferimenti bibliografici", ...), with or without a number before it and
// a colon after it: a short line standing alone, never a sentence that holds the word. The
// whole line must be the name (two names joined by "i", "and", "und", "et", "y", "e", "/",
// "&" or a comma count too, "Bibliografia i netografia"), starting with a capital letter;
// a full stop after the name alone is allowed, as some write it.
bool IsBibliographyHeading(const QString &paragraph);
// A heading that ends a bibliography: appendix, annex (with a number or letter, and a title
// after a colon or a stop: "Załącznik nr 1. Ankieta"), list of tables or figures, list of
// abbreviations, index, acknowledgements, glossary, in any of the six languages; and, as
// what follows a bibliography in many theses, the table of contents, the abstract or
// summary and the author's declaration ("Spis treści", "Streszczenie", "Summary",
// "Zusammenfassung", "Résumé", "Oświadczenie", "Declaration of authorship", ...).
bool EndsBibliography(const QString &paragraph);
// A paragraph that reads as a reference entry: authors with initials, a year, a title,
// and a publisher, pages, a DOI or a web address. The entry starts (after a number such
// as "12.", "[12]", "12)" or a footnote's bare "12") with its first author in one of the
// usual forms: "Kowalski J.", "Smith, J. A.", "J. Kowalski", "Smith JA," (Vancouver),
// "Smith, John." (the given name written out). No word in lower case follows the authors
// (bar "and", "i", "und", "et", "y", "e", "et al.", "red.", "w:", and a year or "(red.)"
// in brackets), so prose that opens with names, "J. Kowalski (2010) twierdzi, że…" or
// "Nowak A. i Wiśniewski M. przeprowadzili…", is no entry. A paragraph of more than 600
// characters is none either. The year may be "n.d.", "b.r.", "o.J." or "s.f.".
bool LooksLikeReferenceEntry(const QString &paragraph);
// The bibliographies of the paragraphs (offsets as for QuotationSpans), each from its
// heading (included) up to the heading that ends it (excluded) or the end of the text; and
// every run of at least five consecutive reference entries (blank paragraphs between them
// allowed) with no heading before it.
// A heading opens a bibliography only when what follows it reads as one: of the first four
// paragraphs of the list that are not sub-headings (short lines with no full stop at the
// end, such as "Netografia", "Books", "Akty prawne"), the first and all but one of them,
// and two at least, must be reference entries, web pages with their description, or legal
// acts ("… (Dz. U. z 2020 r. poz. 1327)"). A chapter "Literatura" of prose, or a list of a
// single entry, is then no bibliography. Inside a bibliography two consecutive paragraphs
// of prose end it too, at the last paragraph before them that is not a sub-heading, so a
// chapter that follows with no heading of the kinds above is still searched. Prose is what
// is no entry and names no publisher, pages, place, volume or address (a year alone is in
// many a sentence), is longer than 300 characters, or runs on in lower-case words as a
// sentence does. A single paragraph of prose between entries, a note on one, stays in;
// after the last entry it stays out, with the short lines after it (a signature, the
// heading of what follows). A span ends at the end of its last paragraph that is not blank.
QList<LeftOutSpan> BibliographySpans(const QStringList &paragraphs);
