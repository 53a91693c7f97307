/*
 * Checks how a text held as a list of blocks is split into parts to leave out: quotations, and the
 * list of sources at its end. Offsets in a span count characters in the blocks joined by CR LF, so
 * the helpers join the blocks the same way, check each span's bounds and reason, and cut out the
 * text it covers. Most tests compare that text with the expected pieces, and a few compare raw
 * offsets. The heading and entry checks are first tested on single lines, then the span tests put
 * such lines together into whole lists. Several tests rest on block indices, so adding or removing
 * a block in their data means changing the expected range as well.
 */
#include "sentences/left_out.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

// Lets a failed comparison of spans show readable offsets in place of raw bytes. GoogleTest finds
// PrintTo by the namespace of its argument, so it stands outside the unnamed namespace below;
// inside it, it would not be found. The bracket and the parenthesis show that start is included
// and end is not: a span 12 to 17 covers five characters.
inline void PrintTo(const LeftOutSpan &s, std::ostream *os)
{
    *os << '[' << s.start << ", " << s.end << ") reason " << int(s.reason);
}

namespace {

// Decodes the literals as UTF-8. Offsets in the tests then count UTF-16 units and not bytes: the
// mark „ takes three bytes in the literal but moves an offset by one.
QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Keeps the order and also the empty strings, which matter here: an empty block stands for a blank
// line and still adds its CR LF to the offsets.
QStringList Blocks(std::initializer_list<const char *> blocks)
{
    QStringList list;
    for (const char *b : blocks)
        list.append(S(b));
    return list;
}

// The text each span covers, in the blocks joined by CR LF as the run model gets them.
QStringList Covered(const QStringList &blocks, const QList<LeftOutSpan> &spans, LeftOutReason reason)
{
    // The separator has to be two characters long, as in the offsets the spans carry. With a lone
    // LF each block after the first would shift the cut by one more character.
    const QString text = blocks.join(QStringLiteral("\r\n"));
    QStringList covered;
    for (const LeftOutSpan &s : spans) {
        // These checks don't stop the loop, so the text is still cut and compared after a failure.
        // They are needed because mid() quietly shortens a range that runs past the end: a span
        // with too large an end could still give the expected words.
        EXPECT_EQ(s.reason, reason);
        EXPECT_LE(0, s.start);
        // A span that covers nothing counts as an error, so "nothing left out" has to be an empty
        // list and not a span of length zero.
        EXPECT_LT(s.start, s.end);
        EXPECT_LE(s.end, text.size());
        covered.append(text.mid(s.start, s.end - s.start));
    }
    return covered;
}

// Gives the quoted pieces in the order of the returned spans. Comparing the result with a list
// therefore checks their number and order as well as their text. Tests that leave out the layout
// let the code under test decide whether the blocks are lines or paragraphs.
QStringList Quoted(const QStringList &blocks, TextBlocks layout = TextBlocks::Guess)
{
    return Covered(blocks, QuotationSpans(blocks, layout), LeftOutReason::Quotation);
}

// One list of sources comes back as one string, its heading, sub-headings and inner line breaks
// included, so a test can compare it with a run of blocks from Joined.
QStringList Listed(const QStringList &blocks)
{
    return Covered(blocks, BibliographySpans(blocks), LeftOutReason::Bibliography);
}

// Blocks first..last as they stand in the joined text.
QString Joined(const QStringList &blocks, qsizetype first, qsizetype last)
{
    // Both ends are included, hence the + 1: first 7 and last 14 take eight blocks. The separator
    // is the one Covered uses, otherwise the two strings could not be equal.
    return blocks.mid(first, last - first + 1).join(QStringLiteral("\r\n"));
}

// ---- quotations ----------------------------------------------------------------------

struct QuoteCase
{
    // Printed when the case fails, as the loops run through all the cases in a table and the
    // failing line alone would not tell which one it was.
    const char *name;
    QStringList blocks;
    // The expected pieces with their marks, in text order. An empty list means that nothing in the
    // blocks is a quotation.
    QStringList quoted;
};

// No language is passed in, so the same mark has to work in different roles: „ closes with ” or “,
// » opens in German and Danish but closes in French, and ” both opens and closes in Swedish.
// Blanks inside the marks matter too: « … » is accepted with typed blanks, while “ … ” is accepted
// only with no-break ones.
TEST(QuotationSpans, MarksOfEveryLanguageInEveryText)
{
    const QuoteCase cases[] = {
        {"Polish „…”",
         Blocks({"Jak pisał autor, „nauka to proces” i nic więcej."}),
         {S("„nauka to proces”")}},
        {"Polish «…»", Blocks({"Mówił wtedy «tak» i wyszedł."}), {S("«tak»")}},
        {"English “…”", Blocks({"He said “stop right there” and left."}), {S("“stop right there”")}},
        {"English \"…\"", Blocks({"He said \"stop right there\" and left."}), {S("\"stop right there\"")}},
        {"German „…“", Blocks({"Er sagte „Halt“ und ging."}), {S("„Halt“")}},
        {"German »…«", Blocks({"Er sagte »Halt« und ging."}), {S("»Halt«")}},
        {"French « … » with no-break spaces",
         Blocks({"Il a dit «\u00A0non\u00A0» hier."}),
         {S("«\u00A0non\u00A0»")}},
        {"French with narrow no-break spaces",
         Blocks({"Il a dit «\u202Fnon\u202F» hier."}),
         {S("«\u202Fnon\u202F»")}},
        {"French with typed blanks", Blocks({"Il a dit « non merci » hier."}), {S("« non merci »")}},
        {"French “…”", Blocks({"Le mot “liberté” revient."}), {S("“liberté”")}},
        {"French “ … ” with no-break spaces",
         Blocks({"Il dit “\u00A0oui\u00A0” alors."}),
         {S("“\u00A0oui\u00A0”")}},
        {"“ … ” with typed blanks is no pair", Blocks({"Il dit “ oui ” alors."}), {}},
        {"Italian «…»", Blocks({"Disse «basta così» e uscì."}), {S("«basta così»")}},
        {"Spanish «…» and “…”", Blocks({"Dijo «no» y luego “sí”."}), {S("«no»"), S("“sí”")}},
        {"Japanese 「…」 and 『…』",
         Blocks({"彼は「こんにちは」と言い、『雪国』を読んだ。"}),
         {S("「こんにちは」"), S("『雪国』")}},
        {"Swedish ”…”", Blocks({"Han sa ”nej tack” igen."}), {S("”nej tack”")}},
        {"sloppy Polish ”…”", Blocks({"Autor pisze ”to nieprawda” w artykule."}), {S("”to nieprawda”")}},
        {"Danish »…»", Blocks({"Han sagde »nej tak» igen."}), {S("»nej tak»")}},
        {"a quotation that takes the whole sentence",
         Blocks({"„Cały cytat jest tutaj, z kropką.” Potem zwykły tekst."}),
         {S("„Cały cytat jest tutaj, z kropką.”")}},
        {"a quotation that takes the whole paragraph",
         Blocks({"“To be or not to be.”"}),
         {S("“To be or not to be.”")}},
        {"two quotations in one paragraph",
         Blocks({"Raz „pierwszy”, potem \"drugi\" cytat."}),
         {S("„pierwszy”"), S("\"drugi\"")}},
        {"a sentence cut by its speaker",
         Blocks({"“Yes,” he said, “we will.”"}),
         {S("“Yes,”"), S("“we will.”")}},
        {"a quotation right after a bracket", Blocks({"(\"quoted\") text"}), {S("\"quoted\"")}},
    };
    for (const QuoteCase &c : cases)
        EXPECT_EQ(Quoted(c.blocks), c.quoted) << c.name;
}

// Only the outermost closed pair is reported, so spans don't overlap. In „mówił «nie» i poszedł”
// the inner pair gives no span of its own. When the outer mark is never closed it is dropped and
// the inner pair counts: „zewnętrzny «wewnętrzny» dalej gives just «wewnętrzny». Straight quotes
// look the same on both sides, so the text around them has to tell an opening mark from a closing
// one.
TEST(QuotationSpans, NestedAndUnclosedMarks)
{
    const QuoteCase cases[] = {
        {"Polish nesting", Blocks({"On: „mówił «nie» i poszedł” koniec."}), {S("„mówił «nie» i poszedł”")}},
        {"English nesting with straight quotes",
         Blocks({"She wrote “he said \"no\" twice” then."}),
         {S("“he said \"no\" twice”")}},
        {"French nesting", Blocks({"Il écrit « le mot “fin” reste » ici."}), {S("« le mot “fin” reste »")}},
        {"German nesting", Blocks({"Er schrieb „das »Ende« naht“ dann."}), {S("„das »Ende« naht“")}},
        {"straight quotes inside straight quotes",
         Blocks({"He wrote \"the word \"end\" stays\" here."}),
         {S("\"the word \"end\" stays\"")}},
        {"an opening mark never closed", Blocks({"Zaczyna „cytat, który się nie kończy."}), {}},
        {"a straight quote never closed",
         Blocks({"\"Hello,\" he said. \"Goodbye for now."}),
         {S("\"Hello,\"")}},
        {"an inner mark never closed is part of the outer",
         Blocks({"Tekst „zewnętrzny «urwany cytat” dalej."}),
         {S("„zewnętrzny «urwany cytat”")}},
        {"a quotation closed inside a mark that never closes stands on its own",
         Blocks({"Tekst „zewnętrzny «wewnętrzny» dalej bez końca."}),
         {S("«wewnętrzny»")}},
        {"a closing mark with nothing open", Blocks({"koniec” tekstu» i 」 tu"}), {}},
    };
    for (const QuoteCase &c : cases)
        EXPECT_EQ(Quoted(c.blocks), c.quoted) << c.name;
}

// A straight mark after a digit opens nothing, so 12\" and 15\" in one sentence don't pair up. It
// can still close a quotation that is open: in \"buy the 12\" one\" the span ends right after 12,
// and the mark after \"one\" is left with nothing to close. A mark with blanks on both sides
// neither opens nor closes.
TEST(QuotationSpans, ApostrophesSingleQuotesAndInchesQuoteNothing)
{
    const QuoteCase cases[] = {
        {"apostrophes", Blocks({"It's Tom's book, isn't it? L'école d'été."}), {}},
        {"single quotes of every kind",
         Blocks({"The ‘single’ and 'single' and ‚einfach‘ and ‹simple›."}),
         {}},
        {"an apostrophe inside a quotation", Blocks({"He said “it's Tom's” then."}), {S("“it's Tom's”")}},
        {"inch marks", Blocks({"A 12\" screen and a 15\" one."}), {}},
        {"feet and inches", Blocks({"He is 5'10\" tall and 6'2\" wide."}), {}},
        {"a lone straight quote between blanks", Blocks({"The \" sign and the ” sign stand alone."}), {}},
        {"an inch mark inside a quotation",
         Blocks({"He said \"buy the 12\" one\" today."}),
         {S("\"buy the 12\"")}},
    };
    for (const QuoteCase &c : cases)
        EXPECT_EQ(Quoted(c.blocks), c.quoted) << c.name;
}

TEST(QuotationSpans, OffsetsCountBlocksJoinedByCrLf)
{
    // The second mark follows from the same count: block 1 is 12 characters long and ends at 18,
    // CR LF takes it to 20, and the empty block adds only its own CR LF, which gives 22. \"I \"
    // puts the mark at 24, and «nie» with its marks is five characters, so the span ends at 29.
    const QStringList blocks = Blocks({"Ala.", "Rzekł „tak”.", "", "I «nie»."});
    // "Ala." 4 + CR LF, "Rzekł " 6: the mark at 12; block 3 starts at 4+2+12+2+0+2 = 22.
    const QList<LeftOutSpan> expected = {{12, 17, LeftOutReason::Quotation},
                                         {24, 29, LeftOutReason::Quotation}};
    // Compares the spans themselves, so a shift in the offsets shows up as numbers and not only as
    // wrongly cut text.
    EXPECT_EQ(QuotationSpans(blocks), expected);
    // Each quotation here closes in the block where it opens, so the layout makes no difference to
    // the result.
    EXPECT_EQ(QuotationSpans(blocks, TextBlocks::Paragraphs), expected);
}

TEST(QuotationSpans, AcrossALineBreakOnlyInsideAParagraphOfLines)
{
    // A pasted text: lines, paragraphs parted by blank lines.
    const QStringList pasted =
        Blocks({"Wstęp.", "", "Autor pisze: „to jest", "cytat przez dwie linie” i dalej.", "", "Koniec."});
    // The expected text holds the CR LF, as a quotation over two lines is one span that includes
    // the break between them.
    EXPECT_EQ(Quoted(pasted), QStringList{S("„to jest\r\ncytat przez dwie linie”")});
    // \"Wstęp.\" with its break is 8 and the blank line adds 2, so the third block starts at 10.
    // \"Autor pisze: \" is 13 characters, which puts the mark at 23. „to jest ends at 31, the
    // break at 33, and the 23 characters up to and including ” end at 56.
    const QList<LeftOutSpan> across = {{23, 56, LeftOutReason::Quotation}};
    EXPECT_EQ(QuotationSpans(pasted), across);
    // The same blocks read as paragraphs: each is searched by itself, so the mark opened in one
    // finds no partner in the next.
    EXPECT_EQ(QuotationSpans(pasted, TextBlocks::Paragraphs), QList<LeftOutSpan>{});

    // A blank line ends the paragraph: the mark before it is never closed.
    EXPECT_EQ(Quoted(Blocks({"Raz „otwarty", "", "zamknięty” tu.", "", "Koniec."})), QStringList{});

    // A document's paragraphs (no blank block between them) never join.
    EXPECT_EQ(Quoted(Blocks({"Pierwszy akapit „otwiera", "drugi akapit zamyka” cytat."})), QStringList{});
    // With no blank block the guess keeps two blocks apart, as above. A caller that states the
    // blocks are lines gets them joined, and the quotation runs across the break.
    EXPECT_EQ(Quoted(Blocks({"Pierwszy „otwiera", "drugi zamyka” cytat."}), TextBlocks::Lines),
              QStringList{S("„otwiera\r\ndrugi zamyka”")});

    // A document with blank paragraphs as spacing, taken for lines: its long paragraphs
    // stay apart, so a mark left open by mistake takes in nothing of the next one.
    const QString longOpen =
        S("Akapit dokumentu, w którym autor otworzył „cudzysłów i zapomniał go zamknąć, ") +
        QString(120, u'x');
    const QString longClose =
        S("Następny akapit, w którym pojawia się zamknięcie” bez związku z poprzednim, ") +
        QString(120, u'y');
    // Guards the setup. The sentence is 77 characters long and the padding brings it to 197, which
    // has to be over the limit for a wrapped line. If the limit were raised past that, the blocks
    // would no longer stand for long paragraphs and the check below would test something else, so
    // the test stops here.
    ASSERT_GT(longOpen.size(), kWrappedLineMax);
    EXPECT_EQ(Quoted({longOpen, longClose, S(""), S("Rozdział 2")}), QStringList{});

    // What the guess cannot tell: the short items of a list in such a document read as
    // the lines of one paragraph, and a mark left open in one item closes in the next.
    // Only a caller that knows the text came from a document keeps them apart.
    const QStringList list =
        Blocks({"Wnioski:", "– pierwszy „punkt listy", "– drugi punkt” listy", "", "Dalej tekst."});
    EXPECT_EQ(Quoted(list), QStringList{S("„punkt listy\r\n– drugi punkt”")});
    // Told that the blocks are paragraphs, the search keeps the two items apart: the mark in the
    // first stays open, the one in the second has nothing to close, and no span comes out.
    EXPECT_EQ(Quoted(list, TextBlocks::Paragraphs), QStringList{});
}

// ---- the bibliography -------------------------------------------------------------------

TEST(IsBibliographyHeading, NamesOfTheListInSixLanguages)
{
    // clang-format off
    const char *headings[] = {
        "Bibliografia", "Literatura", "Wykaz literatury", "Spis literatury", "Źródła", "Netografia", "Piśmiennictwo",
        "Bibliografia i netografia", "References", "Reference list", "Bibliography", "Works cited", "Literature cited",
        "Sources", "Literaturverzeichnis", "Literatur", "Quellen", "Quellenverzeichnis",
        "Literatur- und Quellenverzeichnis", "Bibliographie", "Références", "Références bibliographiques",
        "Bibliografía", "Referencias", "Bibliografía consultada", "Riferimenti bibliografici", "Riferimenti", "Fonti",
        "Sitografia", "Bibliografia e sitografia",
        // numbered, with a colon or a stop, in capitals, with stray blanks
        "7. Bibliografia", "7.2 References", "7) Literatura", "VII. Bibliografia", "Bibliografia:", "Bibliografia.", "BIBLIOGRAPHY",
        "RÉFÉRENCES", "  Works\u00A0cited  "};
    // clang-format on
    for (const char *h : headings)
        EXPECT_TRUE(IsBibliographyHeading(S(h))) << h;
}

// The name has to make up the whole line, apart from numbering and end punctuation. One more word
// turns it into another title: \"Sources\" is a heading, \"Sources of error\" is not. Treating
// such a line as a heading could start a list in the middle of the prose.
TEST(IsBibliographyHeading, TheWordInASentenceOrAnotherTitleIsNone)
{
    // The last item is one string, not three, as adjacent literals are joined: nine names in a
    // row, 116 characters. It holds nothing but heading words and still has to be refused.
    const char *notHeadings[] = {
        "The references below show that the method works.",
        "W literaturze przedmiotu brak zgody co do definicji.",
        "Literatura przedmiotu jest bogata.",
        "Die Literatur zeigt ein anderes Bild.",
        "Les références sont données en fin de chapitre.",
        "Przegląd literatury",
        "Literature review",
        "Źródła finansowania",
        "Sources of error",
        "Bibliografia i wnioski",
        "References to earlier work",
        "bibliografia", // a lower-case line is a piece of wrapped prose
        "",
        "Bibliografia Bibliografia Bibliografia Bibliografia Bibliografia Bibliografia Bibliografia "
        "Bibliografia "
        "Bibliografia",
    };
    for (const char *h : notHeadings)
        EXPECT_FALSE(IsBibliographyHeading(S(h))) << h;
}

// What follows the word decides. \"Załącznik nr 1\" may stand alone or take a title after a stop,
// but \"Załącznik nr 1 do rozporządzenia…\" runs on as the name of a legal act, which can itself
// be listed as a source. \"Akty prawne\", \"Books\" and \"Netografia\" must not count as an end,
// because they stand as sub-headings inside a list and would cut it short.
TEST(EndsBibliography, AppendicesListsIndexAcknowledgementsGlossary)
{
    // clang-format off
    const char *ends[] = {
        "Aneks", "Załącznik", "Załączniki", "Załącznik nr 1", "Załącznik nr 1. Kwestionariusz ankiety", "8. Aneks",
        "Appendix", "Appendix A", "Appendix A: Interview guide", "Appendices", "Annex I", "Anhang", "Anhang 2: Leitfaden",
        "Annexe", "Annexes", "Anexo", "Anexo 1", "Appendice", "Appendice A",
        "Spis tabel", "Spis rysunków", "Wykaz skrótów", "List of figures", "List of tables", "Abbildungsverzeichnis",
        "Tabellenverzeichnis", "Liste des tableaux", "Table des figures", "Índice de figuras", "Lista de tablas",
        "Elenco delle figure",
        "Index", "Indeks", "Register", "Índice", "Indice",
        "Podziękowania", "Acknowledgements", "Acknowledgments", "Danksagung", "Remerciements", "Agradecimientos",
        "Ringraziamenti",
        "Glossary", "Słowniczek", "Glossar", "Glossaire", "Glosario", "Glossario",
        "Oświadczenie", "Declaration of authorship", "Eidesstattliche Erklärung",
        "Spis treści", "Streszczenie", "Summary", "Abstract", "Zusammenfassung", "Résumé", "Resumen", "Riassunto",
        "APPENDIX B",
    };
    // clang-format on
    for (const char *e : ends)
        EXPECT_TRUE(EndsBibliography(S(e))) << e;

    // clang-format off
    const char *notEnds[] = {
        "Bibliografia", "Netografia", "Akty prawne", "Books", "Wykaz literatury",
        "Appendix A shows the questionnaire.", "W załączniku znajduje się ankieta.",
        "Załącznik nr 1 do rozporządzenia Ministra Zdrowia", "The index of prices rose.",
        "aneks",
    };
    // clang-format on
    for (const char *e : notEnds)
        EXPECT_FALSE(EndsBibliography(S(e))) << e;
}

// The author may come before or after the initials, and a number may lead the line as \"1.\",
// \"[3]\" or a bare \"12\". The year has no fixed place: it can follow the author, close the entry
// or sit inside a volume reference. With a web address \"(n.d.)\" is enough, and in the entry
// titled \"Raport o stanie edukacji\" the only year is that of the access date.
TEST(LooksLikeReferenceEntry, TheUsualStyles)
{
    const char *entries[] = {
        "Smith, J. A., & Doe, R. (2010). Memory and learning. Journal of Psychology, 12(3), 45–67. "
        "https://doi.org/10.1000/xyz123",
        "Smith, John. The Art of Memory. Penguin, 2010.",
        "Smith, John. 2010. The Art of Memory. New York: Penguin.",
        "Smith, J. (2010) The art of memory. London: Routledge.",
        "1. Smith J, Doe A. Memory in old age. Lancet. 2010;375(9718):1234-40.",
        "Kowalski J., Metody badań pedagogicznych, Wydawnictwo Naukowe PWN, Warszawa 2010, s. 15–20.",
        "Kowalska-Nowak A.M., Szkoła w społeczeństwie, Kraków 2015.",
        "J. Kowalski, Metody badań pedagogicznych, Warszawa 2010.",
        "Sz. Nowak, Metodologia badań społecznych, Warszawa 2007, s. 44.",
        "Nowak A. (red.), Szkoła i rodzina, Oficyna Wydawnicza Impuls, Kraków 2012.",
        "Müller, H. (2005): Einführung in die Soziologie. Berlin: Springer.",
        "Müller, Hans (2005): Einführung in die Soziologie. Berlin: Springer.",
        "Kowalski J., Nowak A., Pedagogika społeczna, Wyd. UJ, Kraków 2012.",
        "Brown, T. et al. (2015). Learning at school. Education Review, 12, 33–40.",
        "[3] A. Smith and B. Jones, \"Deep learning,\" Nature, vol. 521, pp. 436–444, 2015.",
        "[12] Nowak A., Szkoła i rodzina, Kraków 2015, s. 44.",
        "Dupont, J. (2012). La mémoire collective. Paris : Gallimard.",
        "García, M. (2018). La educación en España. Madrid: Alianza Editorial.",
        "Rossi, M. (2015). Storia della scuola. Bologna: Il Mulino.",
        "van der Berg, K. (2019). Learning in groups. Amsterdam University Press.",
        "Kowalski J., Raport o stanie edukacji, https://example.org/raport (dostęp: 12.05.2021).",
        "Smith, J. (n.d.). Title of the page. Retrieved from https://example.org/page",
        "KOWALSKI J., Metody badań, Warszawa 2010, s. 5.",
        "García Márquez, G. (1967). Cien años de soledad. Buenos Aires: Editorial Sudamericana.",
        "12 Kowalski J., Metody badań, Warszawa 2010, s. 5.", // a footnote
    };
    for (const char *e : entries)
        EXPECT_TRUE(LooksLikeReferenceEntry(S(e))) << e;
}

// These lines carry names, years, page numbers and places, so no single sign can be enough.
// \"Smith, J. (2010) argued that…\" opens just like the entry \"Smith, J. (2010) The art of
// memory…\" and differs only in what comes after the year. The last three lines each lack one part
// that an entry needs.
TEST(LooksLikeReferenceEntry, ProseThatCitesIsNone)
{
    const char *prose[] = {
        "According to Smith (2010), memory is a process of reconstruction, as shown on pp. 12–14.",
        "J. Kowalski (2010, s. 15) twierdzi, że metody badań należy dobierać do problemu, Warszawa 2010.",
        "A. Nowak wskazuje, że w latach 2010–2015 liczba uczniów spadła (Nowak 2016, s. 20).",
        "Smith, J. (2010) argued that the press was free, pp. 3–5.",
        "Nowak A., Kowalski J. i Wiśniewski M. przeprowadzili badania w 2015 roku w Krakowie, s. 4.",
        "Selon Bourdieu, P. (1979), la distinction est sociale, p. 12.",
        "Dr. Smith argued in 2010 that the press was free, pp. 3–5.",
        "Kowalski (2010) twierdzi, że szkoła się zmienia, s. 12.",
        "1. W 2019 r. 45% badanych (n = 120) korzystało z sieci codziennie, s. 12.",
        "Smith, J. (2010).",                                      // no title
        "Smith, J. A new approach to memory. London: Routledge.", // no year
        "Smith, J. The art of memory, 2010.",                     // no publisher, pages, address
    };
    for (const char *p : prose)
        EXPECT_FALSE(LooksLikeReferenceEntry(S(p))) << p;

    // It opens with an author and ends with a place, a year and a page, as accepted entries do,
    // but it is 636 characters long (13 + 600 + 23). Length alone can thus rule a line out.
    const QString tooLong = S("Kowalski J., ") + QString(600, u'a') + S(", Warszawa 2010, s. 15.");
    EXPECT_FALSE(LooksLikeReferenceEntry(tooLong));
}

// A Polish thesis as the text box holds a loaded document: a block per paragraph.
QStringList Thesis()
{
    // The numbers at the right are block indices, and the tests use them as such. Literals with no
    // comma between them form one block: a comma added inside block 2 would move each later index
    // by one. Blocks 3 and 4 hold a title with a word for literature and prose that cites authors,
    // so they also check that the list doesn't start too early.
    return Blocks({
        "Metody aktywizujące w edukacji wczesnoszkolnej", // 0
        "1. Wstęp",                                       // 1
        "Jak pisał Kowalski, „szkoła jest miejscem spotkania”, a nauczyciel jego gospodarzem. Praca ta "
        "opisuje metody aktywizujące stosowane w klasach pierwszych i drugich.", // 2
        "2. Przegląd literatury",                                                // 3
        "W literaturze przedmiotu metody aktywizujące opisuje się od lat siedemdziesiątych. J. Kowalski "
        "(2010, s. 15) zwraca uwagę na ich wpływ na motywację, a A. Nowak (2015) na współpracę w grupie.", // 4
        "3. Zakończenie", // 5
        "Badanie pokazało, że uczniowie chętniej pracują w grupach, gdy nauczyciel jasno określa zadania.", // 6
        "Bibliografia",                                                                                // 7
        "Kowalski J., Metody badań pedagogicznych, Wydawnictwo Naukowe PWN, Warszawa 2010, s. 15–20.", // 8
        "Nowak A., Szkoła i rodzina, Oficyna Wydawnicza Impuls, Kraków 2015.",                         // 9
        "Smith, J. A. (2012). Active learning in primary school. Journal of Education, 4(2), 11–29.",  // 10
        "Akty prawne",                                                                                 // 11
        "Ustawa z dnia 14 grudnia 2016 r. – Prawo oświatowe (Dz. U. z 2021 r. poz. 1082).",            // 12
        "Netografia",                                                                                  // 13
        "https://www.gov.pl/web/edukacja (dostęp: 12.05.2021)",                                        // 14
        "Aneks",                                                                                       // 15
        "Załącznik nr 1. Kwestionariusz ankiety",                                                      // 16
        "Ankieta jest anonimowa, a jej wyniki posłużą wyłącznie do celów naukowych tej pracy dyplomowej.", // 17
    });
}

TEST(BibliographySpans, FromItsHeadingToTheAppendix)
{
    const QStringList thesis = Thesis();
    // Blocks 11 to 14 are not entries by author and year, but they belong to the list: a
    // sub-heading, a legal act, a second sub-heading and a bare address. \"Netografia\" can also
    // open a list by itself, yet here it has to stay inside the one already open, so a single span
    // is expected. From block 15 on the text is searched again.
    EXPECT_EQ(Listed(thesis), QStringList{Joined(thesis, 7, 14)});

    // The same thesis pasted as text: blank lines between the paragraphs, the span still
    // ends at the last entry, not at the blank before the appendix.
    QStringList pasted;
    // Puts a blank block after each paragraph, the last one included, so the paragraph at index i
    // moves to 2 * i and the offsets change while the list stays the same.
    for (const QString &p : thesis)
        pasted << p << QString();
    const QList<LeftOutSpan> spans = BibliographySpans(pasted);
    // Has to stop the test on failure, as the lines below index spans[0], which an empty list
    // doesn't have.
    ASSERT_EQ(spans.size(), 1);
    const QString text = pasted.join(QStringLiteral("\r\n"));
    // indexOf gives the first match, and no block before the heading contains this word, so the
    // match is the heading itself.
    EXPECT_EQ(spans[0].start, text.indexOf(S("Bibliografia")));
    // The searched text is 20 characters long and closes the last entry, so the sum is the offset
    // just after its bracket. A span that also took in the CR LF or the blank block would end
    // later and fail.
    EXPECT_EQ(spans[0].end, text.indexOf(S("(dostęp: 12.05.2021)")) + 20);
}

TEST(BibliographySpans, EveryEndHeadingEndsIt)
{
    // clang-format off
    const char *ends[] = {"Aneks", "Załącznik nr 2", "Appendix A", "Anhang", "Annexe", "Anexo", "Appendice",
                          "Spis tabel", "List of figures", "Abbildungsverzeichnis", "Index", "Podziękowania",
                          "Acknowledgements", "Danksagung", "Remerciements", "Agradecimientos", "Ringraziamenti",
                          "Glossary"};
    // clang-format on
    for (const char *e : ends) {
        // The heading under test is block 3, so the span has to stop at block 2. Two entries are
        // enough for a list under a heading. The prose at the end is not part of the result, which
        // shows that the list doesn't start again after an end heading.
        const QStringList blocks = {
            S("References"), S("Smith, J. (2010). The art of memory. London: Routledge."),
            S("Doe, R. (2012). Learning in groups. Journal of Education, 4(2), 11–29."), S(e),
            S("Copied text after the list is searched again, as it may come from the web.")};
        EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 0, 2)}) << e;
    }
}

TEST(BibliographySpans, ToTheEndOfTheTextPastItsSubHeadings)
{
    const QStringList blocks = Blocks({
        "Wnioski końcowe zamykają pracę, a ich treść wynika z badań przeprowadzonych w dwóch szkołach.",
        "7. Bibliografia:",
        "Books",
        "Smith, J. (2010). The art of memory. London: Routledge.",
        "Journal articles",
        "Doe, R. (2012). Learning in groups. Journal of Education, 4(2), 11–29.",
        "Online sources",
        "World Health Organization, Mental health report, https://www.who.int/report",
        "",
        "",
    });
    // The span starts at the heading, not at the first entry, and stops at block 7, before the two
    // blank blocks at the end. Block 7 has no personal author and no year, but it stands under a
    // sub-heading of the list and gives an address, so it is kept.
    EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 1, 7)});
}

TEST(BibliographySpans, AChapterOfProseAfterTheListEndsIt)
{
    // A list of sources after each chapter, the next chapter with no heading of the kinds
    // that end a list: its prose is searched. A note on one entry stays in the list.
    const QStringList blocks = Blocks({
        "References",
        "Smith, J. (2010). The art of memory. London: Routledge.",
        "A classic account of how memory shapes the way a pupil learns to read and write at school.",
        "Doe, R. (2012). Learning in groups. Journal of Education, 4(2), 11–29.",
        "Chapter 3. Methods",
        "The study was carried out in two primary schools, with pupils of the first and second forms.",
        "Each pupil was observed during four lessons, and the teachers kept a diary of what they saw.",
    });
    // The note in block 2 is prose as well, but an entry follows it, so it is kept. No entry
    // follows block 4, so the chapter title is left outside together with the prose below it, even
    // though it is as short as a sub-heading.
    EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 0, 3)});
}

TEST(BibliographySpans, ShortParagraphsWithYearsAfterTheListEndIt)
{
    // Sentences with years, page ranges and an address are no entries of a list that went
    // before them, short as they are.
    const QStringList blocks = Blocks({
        "Literatura",
        "Kowalski J., Metody badań pedagogicznych, Warszawa 2010, s. 15–20.",
        "Nowak A., Szkoła i rodzina, Kraków 2015.",
        "Rozdział 4",
        "Badania trwały od 2019 do 2021 roku.",
        "W latach 2010–2015 liczba uczniów w badanych szkołach spadła o jedną piątą, s. 4–5.",
        "Dane pochodzą ze strony https://stat.gov.pl, gdzie są uzupełniane co roku.",
        "Wyniki z 2020 roku opisuje tabela 2 na stronach 40–41 tej pracy.",
    });
    // Here the blocks after the list carry the signs of an entry one at a time: years in block 4,
    // page numbers in 5 and 7, an address in 6. The span has to stop at block 2, and the chapter
    // title in block 3 goes with the text it opens.
    EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 0, 2)});
}

TEST(BibliographySpans, TheNameInATableOfContentsIsNone)
{
    const QStringList blocks = Blocks({
        "Spis treści",
        "1. Wstęp",
        "2. Przegląd literatury",
        "Bibliografia",
        "1. Wstęp",
        "Praca opisuje metody aktywizujące, które nauczyciele stosują w klasach pierwszych i drugich.",
        "Jak pokazały badania, uczniowie chętniej pracują w grupach, gdy zadania są jasno określone.",
    });
    // The name in block 3 is followed by the title of the first chapter and then by prose. With no
    // entries after it, it opens no list, and the whole text stays searched.
    EXPECT_EQ(Listed(blocks), QStringList{});
    QStringList endsAtOnce = blocks;
    // Index 4 is the place right after \"Bibliografia\", so an end heading follows the name at
    // once. The list would hold nothing but its heading, and no span may come out of that.
    endsAtOnce.insert(4, S("Aneks"));
    EXPECT_EQ(Listed(endsAtOnce), QStringList{});
}

TEST(BibliographySpans, ANoteStaysButAParagraphAfterTheLastEntryDoesNot)
{
    // One paragraph of prose after the last entry, then a short line: the text of a
    // declaration and its signature, or the start of a chapter; neither is listed.
    const QStringList blocks = Blocks({
        "Bibliografia",
        "Kowalski J., Metody badań pedagogicznych, Warszawa 2010, s. 15–20.",
        "Nowak A., Szkoła i rodzina, Kraków 2015.",
        "Praca dyplomowa została napisana przeze mnie samodzielnie i nie narusza praw autorskich innych "
        "osób.",
        "(podpis autora)",
    });
    // In the test with the chapter after the list, a line of prose was kept because another entry
    // came after it. Here none does, so the span closes at block 2 and both the declaration and
    // the short line under it are searched.
    EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 0, 2)});
}

TEST(BibliographySpans, AHeadingNotFollowedByAListIsNone)
{
    // A thesis on literature with a chapter "Literatura" of prose, however many years and
    // names it holds.
    const QStringList chapter = Blocks({
        "2. Literatura",
        "Literatura polska po 1989 roku przeszła wielką przemianę, o której pisał J. Kowalski (Warszawa "
        "2010, s. 15).",
        "J. Kowalski (2010) twierdzi, że powieść lat dziewięćdziesiątych odeszła od tematów politycznych.",
        "A. Nowak (2015, s. 20) wskazuje, że poezja zachowała wtedy swój dawny, krytyczny ton wobec władzy.",
        "Sz. Wiśniewski (2012) dodaje, że proza reportażowa zyskała w tych latach nowych czytelników.",
        "M. Zając (2018, s. 7) zauważa, że w latach 2000–2010 rynek książki urósł o połowę.",
        "K. Lis (2019) podsumowuje, że przemiany literatury szły za przemianami społecznymi.",
    });
    // The heading is a valid one, number included, and the paragraphs below it open with initials
    // and a surname as some entries do. They go on as sentences, though, so none of them may count
    // towards a list.
    EXPECT_EQ(Listed(chapter), QStringList{});

    // One entry among prose is not enough either.
    const QStringList mixed = Blocks({
        "Sources",
        "The archive of the school holds letters, diaries and registers from the years before the war.",
        "Smith, J. (2010). The art of memory. London: Routledge.",
        "The letters were read in the reading room, where copying them by hand was the only way allowed.",
        "Most of the diaries were written by teachers, and a few by the pupils of the last forms.",
    });
    // Entries are weighed against the prose around them: one entry among four blocks has to leave
    // the archive chapter searched.
    EXPECT_EQ(Listed(mixed), QStringList{});

    // A heading in the last block has nothing after it to confirm a list.
    EXPECT_EQ(Listed(Blocks({"Prose before.", "Bibliografia"})), QStringList{});
    // A single entry makes no list.
    EXPECT_EQ(Listed(Blocks({"Źródła", "Nowak A., Szkoła i rodzina, Kraków 2015.", "Aneks"})), QStringList{});
    // The only entry comes after the end heading, so it must not count for the list before it. The
    // blank block between the two headings doesn't change that.
    EXPECT_EQ(
        Listed(Blocks({"Bibliografia", "", "Aneks", "Kowalski J., Metody badań, Warszawa 2010, s. 5."})),
        QStringList{});
}

TEST(BibliographySpans, FiveEntriesWithoutAHeading)
{
    const QStringList blocks = Blocks({
        "Zakończenie pracy podsumowuje wyniki badań przeprowadzonych w szkołach podstawowych w Krakowie.",
        "1. Kowalski J., Metody badań pedagogicznych, Wydawnictwo Naukowe PWN, Warszawa 2010, s. 15–20.",
        "",
        "2. Nowak A., Szkoła i rodzina, Oficyna Wydawnicza Impuls, Kraków 2015.",
        "3. Smith, J. A. (2012). Active learning. Journal of Education, 4(2), 11–29.",
        "",
        "4. Müller, H. (2005): Einführung in die Soziologie. Berlin: Springer.",
        "5. Smith J, Doe A. Memory in old age. Lancet. 2010;375(9718):1234-40.",
        "Tekst po liście jest sprawdzany.",
    });
    // Without a heading the span starts at the first entry and ends at the last. The blank blocks
    // 2 and 5 don't break the run and lie inside the span, while the prose in blocks 0 and 8 stays
    // out.
    EXPECT_EQ(Listed(blocks), QStringList{Joined(blocks, 1, 7)});

    // Footnotes gathered at the end of a converted document read the same way.
    QStringList footnotes;
    // Builds \"1 Kowalski J., … s. 10.\" up to \"5 Kowalski J., … s. 50.\", with a bare number in
    // front as footnotes have it.
    for (int i = 1; i <= 5; ++i)
        footnotes << QString::number(i) + S(" Kowalski J., Metody badań pedagogicznych, Warszawa 2010, s. ") +
                         QString::number(10 * i) + S(".");
    EXPECT_EQ(Listed(footnotes), QStringList{Joined(footnotes, 0, 4)});

    // Four are not enough.
    QStringList four = blocks;
    // Index 7 is the fifth entry. Taking it out leaves four with the same text around them, so the
    // number of entries is the only thing that can change the result.
    four.removeAt(7);
    EXPECT_EQ(Listed(four), QStringList{});
}

TEST(BibliographySpans, ListsAndProseThatLookLikeEntriesAreNone)
{
    // A numbered list of findings with years and pages in it.
    const QStringList findings = Blocks({
        "1. W 2019 r. 45% badanych (n = 120) korzystało z sieci codziennie, s. 12.",
        "2. W 2020 r. odsetek ten wzrósł do 60%, co pokazuje tabela 3, s. 14.",
        "3. Kowalski J. (2010) wykazał, że uczniowie z Krakowa czytają więcej, s. 20.",
        "4. Nowak A. zauważyła w 2015 r., że czytelnictwo spada, s. 22–23.",
        "5. W latach 2010–2015 liczba bibliotek szkolnych spadła o 10%, s. 30.",
        "6. Smith, J. (2012) found that pupils read less in Warszawa 2012, pp. 4–5.",
    });
    // Six items, one more than a run without a heading needs. If five in a row were taken for
    // entries, a span would come back, and the findings would go unsearched.
    EXPECT_EQ(Listed(findings), QStringList{});

    // Paragraphs of prose citing their sources in brackets.
    QStringList citing;
    // The same paragraph six times, again over the limit of five. It has a year, page numbers, a
    // place and a publisher, but it opens as a sentence and not with an author.
    for (int i = 0; i < 6; ++i)
        citing << S(
            "Memory is a process of reconstruction (Smith, 2010, pp. 12–14), as later studies confirmed "
            "in London: Routledge published them in 2012.");
    EXPECT_EQ(Listed(citing), QStringList{});
}

} // namespace
