#include "sentences/left_out.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

bool IsBlank(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

// The offset of every block in the text the run model receives: blocks joined by CR LF.
std::vector<int> BlockOffsets(const QStringList &blocks)
{
    std::vector<int> offsets;
    offsets.reserve(size_t(blocks.size()));
    int at = 0;
    for (const QString &b : blocks) {
        offsets.push_back(at);
        at += int(b.size()) + 2;
    }
    return offsets;
}

// ---- quotations ----------------------------------------------------------------------

// French typesetting puts a no-break space inside « »; such a space does not part a mark
// from its text the way a typed blank does.
bool IsBreakingSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x00A0 || u == 0x202F || u == 0x2007)
        return false;
    return c.isSpace();
}

// Marks that open a quotation wherever they stand.
bool AlwaysOpens(char16_t c)
{
    return c == u'\u201E' || c == u'\u00AB' || c == u'\u300C' || c == u'\u300E';
}

// Marks that open a quotation only where they stand before its text.
bool MayOpen(char16_t c)
{
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u00BB';
}

bool MayClose(char16_t c)
{
    return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u00BB' || c == u'\u00AB' ||
           c == u'\u300D' || c == u'\u300F';
}

bool Closes(char16_t open, char16_t c)
{
    switch (open) {
    case u'\u201E': // „ closes with ” (Polish) or “ (German)
        return c == u'\u201D' || c == u'\u201C';
    case u'\u201C': // “…”
        return c == u'\u201D';
    case u'\u201D': // ”…”, Swedish and Finnish, and sloppy typing
        return c == u'\u201D';
    case u'\u00AB': // «…»
        return c == u'\u00BB';
    case u'\u00BB': // »…« (German) or »…» (Swedish, Danish)
        return c == u'\u00AB' || c == u'\u00BB';
    case u'"':
        return c == u'"';
    case u'\u300C':
        return c == u'\u300D';
    case u'\u300E':
        return c == u'\u300F';
    default:
        return false;
    }
}

// The straight and curly double marks close only against the text they end (or a no-break
// space); guillemets and the CJK brackets close after a blank too.
bool MayCloseAfter(char16_t c, QChar previous)
{
    if (c == u'"' || c == u'\u201C' || c == u'\u201D')
        return !IsBreakingSpace(previous);
    return true;
}

struct OpenQuote
{
    int at = 0; // offset of the opening mark in the text
    char16_t mark = 0;
    QList<LeftOutSpan> inner; // quotations closed inside it, dropped if it closes
};

// The quotations of one paragraph, its text starting at `base` in the whole text.
void ScanParagraph(QStringView text, int base, QList<LeftOutSpan> &out)
{
    std::vector<OpenQuote> open;
    // A quotation that closes (or whose own opener never closed) is handed to the quotation
    // around it, or to the result when there is none.
    auto hand = [&](const LeftOutSpan &span, size_t depth) {
        if (depth == 0)
            out.append(span);
        else
            open[depth - 1].inner.append(span);
    };
    auto drop = [&](size_t depth) { // the quotation at depth never closes
        for (const LeftOutSpan &s : open[depth].inner)
            hand(s, depth);
        open.pop_back();
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const bool closer = MayClose(c);
        if (!closer && !AlwaysOpens(c))
            continue;
        const QChar previous = i > 0 ? text[i - 1] : QChar(u' ');
        const QChar next = i + 1 < n ? text[i + 1] : QChar(u' ');

        if (closer && MayCloseAfter(c, previous)) {
            size_t fits = open.size();
            while (fits > 0 && !Closes(open[fits - 1].mark, c))
                --fits;
            if (fits > 0) {
                while (open.size() > fits)
                    drop(open.size() - 1);
                const LeftOutSpan span{base + open.back().at, base + int(i) + 1, LeftOutReason::Quotation};
                open.pop_back();
                hand(span, open.size());
                continue;
            }
        }
        const bool opens = AlwaysOpens(c) || (MayOpen(c) && i + 1 < n && !IsBreakingSpace(next) &&
                                              !previous.isLetterOrNumber());
        if (opens)
            open.push_back(OpenQuote{int(i), c, {}});
    }
    while (!open.empty())
        drop(open.size() - 1);
}

// The paragraphs of the blocks, as [first, last] block ranges.
std::vector<std::pair<int, int>> Paragraphs(const QStringList &blocks, TextBlocks layout)
{
    const int n = int(blocks.size());
    std::vector<bool> blank(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        blank[size_t(i)] = IsBlank(blocks[i]);

    if (layout == TextBlocks::Guess) {
        layout = TextBlocks::Paragraphs;
        bool seenText = false;
        bool blankAfterText = false;
        for (int i = 0; i < n && layout == TextBlocks::Paragraphs; ++i) {
            if (!blank[size_t(i)]) {
                if (blankAfterText)
                    layout = TextBlocks::Lines;
                seenText = true;
            } else if (seenText) {
                blankAfterText = true;
            }
        }
    }

    std::vector<std::pair<int, int>> paragraphs;
    for (int i = 0; i < n; ++i) {
        if (blank[size_t(i)])
            continue;
        int last = i;
        if (layout == TextBlocks::Lines) {
            while (last + 1 < n && !blank[size_t(last + 1)] && blocks[last].size() <= kWrappedLineMax &&
                   blocks[last + 1].size() <= kWrappedLineMax)
                ++last;
        }
        paragraphs.emplace_back(i, last);
        i = last;
    }
    return paragraphs;
}

// ---- the bibliography -------------------------------------------------------------------

constexpr int kMaxHeadingLength = 100;
constexpr int kMaxEndHeadingLength = 120;
constexpr int kMaxEntryLength = 600;
constexpr int kMaxSubHeadingLength = 60;
constexpr int kLongProse = 300;
constexpr int kMinHeadlessEntries = 5;
constexpr int kEvidenceParagraphs = 4;
constexpr int kMinListedEntries = 2;

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// The heading's words: without a number before it ("7.", "7.1", "7)", "VII."), a colon or
// a stop after it, blanks collapsed, case folded. Empty when it is no short line starting with a
// capital letter.
QString HeadingWords(const QString &paragraph, int maxLength)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^(?:\d{1,2}(?:\.\d{1,2})*[.)]?|[IVXLC]{1,6}[.)]?)\s+)"), kUnicode);
    if (paragraph.size() > 2 * maxLength) // not worth collapsing its blanks to know
        return {};
    QString t = paragraph.simplified();
    if (t.isEmpty() || t.size() > maxLength)
        return {};
    t.remove(number);
    while (!t.isEmpty() && (t.back() == u':' || t.back() == u'.'))
        t.chop(1);
    t = t.trimmed();
    if (t.isEmpty() || !t.front().isUpper())
        return {};
    return t.toCaseFolded();
}

// Names are kept case folded, as HeadingWords gives them.
QSet<QString> FoldedSet(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set.insert(QString::fromUtf8(name).toCaseFolded());
    return set;
}

const QSet<QString> &BibliographyNames()
{
    // clang-format off
    static const QSet<QString> names = FoldedSet({
        // Polish
        "bibliografia", "literatura", "wykaz literatury", "spis literatury", "literatura przedmiotu",
        "literatura cytowana", "wykaz cytowanej literatury", "wykaz wykorzystanej literatury",
        "wykorzystana literatura", "literatura wykorzystana", "wykaz bibliografii", "spis bibliografii",
        "bibliografia załącznikowa", "źródła", "wykaz źródeł", "spis źródeł", "źródła internetowe",
        "netografia", "piśmiennictwo", "wykaz piśmiennictwa", "literatura źródłowa",
        // English
        "references", "reference list", "list of references", "references cited", "bibliography",
        "selected bibliography", "works cited", "works consulted", "literature cited", "cited literature",
        "literature", "sources", "list of sources", "sources cited", "online sources", "internet sources",
        "further reading",
        // German
        "literaturverzeichnis", "literatur", "quellen", "quellenverzeichnis", "bibliographie", "bibliografie",
        "verwendete literatur", "zitierte literatur", "internetquellen", "literaturangaben", "quellenangaben",
        "literatur- und quellenverzeichnis", "quellen- und literaturverzeichnis",
        // French
        "références", "références bibliographiques", "liste des références", "ouvrages cités",
        "bibliographie sélective", "sitographie", "webographie",
        // Spanish
        "bibliografía", "referencias", "referencias bibliográficas", "bibliografía consultada",
        "bibliografía citada", "fuentes", "fuentes consultadas", "obras citadas", "lista de referencias",
        "webgrafía",
        // Italian
        "riferimenti bibliografici", "riferimenti", "fonti", "fonti bibliografiche", "sitografia",
        "webgrafia", "opere citate", "bibliografia essenziale", "bibliografia di riferimento",
    });
    // clang-format on
    return names;
}

bool IsBibliographyName(const QString &words)
{
    const QSet<QString> &names = BibliographyNames();
    if (names.contains(words))
        return true;
    // "Bibliografia i netografia", "Sources and bibliography", "Bibliografia e sitografia"
    static const QRegularExpression joint(QStringLiteral(R"(\s*(?:,|/|&|\s(?:i|oraz|and|und|et|y|e)\s)\s*)"),
                                          kUnicode);
    const QStringList parts = words.split(joint, Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return false;
    return std::all_of(parts.begin(), parts.end(), [&](const QString &p) { return names.contains(p); });
}

const QSet<QString> &EndNames()
{
    // clang-format off
    static const QSet<QString> names = FoldedSet({
        // acknowledgements
        "podziękowania", "podziękowanie", "acknowledgements", "acknowledgments", "acknowledgement",
        "acknowledgment", "danksagung", "dank", "remerciements", "agradecimientos", "ringraziamenti",
        // glossary
        "słowniczek", "słownik", "słownik pojęć", "słownik terminów", "glosariusz", "glossary", "glossar",
        "glossaire", "glosario", "glossario",
        // index
        "indeks", "indeks nazwisk", "indeks rzeczowy", "indeks osobowy", "skorowidz", "index", "subject index",
        "author index", "name index", "register", "sachregister", "personenregister", "stichwortverzeichnis",
        "index des noms", "índice", "índice analítico", "índice alfabético", "índice onomástico", "indice",
        "indice analitico", "indice dei nomi",
        // lists whose names are one word
        "tabellenverzeichnis", "abbildungsverzeichnis", "abkürzungsverzeichnis", "anhangsverzeichnis",
        "symbolverzeichnis", "tabellen- und abbildungsverzeichnis", "abbildungs- und tabellenverzeichnis",
        // contents
        "spis treści", "contents", "table of contents", "inhaltsverzeichnis", "inhalt", "table des matières",
        "sommaire", "índice general", "indice generale", "sommario",
        // the author's declaration
        "oświadczenie", "oświadczenie autora", "oświadczenie autora pracy", "declaration",
        "declaration of authorship", "statement of authorship", "erklärung", "eidesstattliche erklärung",
        "selbstständigkeitserklärung", "ehrenwörtliche erklärung", "déclaration sur l'honneur",
        "declaración de autoría", "dichiarazione", "dichiarazione di originalità",
        // abstract, summary
        "streszczenie", "abstrakt", "summary", "abstract", "zusammenfassung", "kurzfassung", "résumé",
        "resumen", "riassunto", "sintesi",
    });
    // clang-format on
    return names;
}

} // namespace

QList<LeftOutSpan> QuotationSpans(const QStringList &blocks, TextBlocks layout)
{
    QList<LeftOutSpan> spans;
    const std::vector<int> offsets = BlockOffsets(blocks);
    for (const auto &[first, last] : Paragraphs(blocks, layout)) {
        if (first == last) {
            ScanParagraph(blocks[first], offsets[size_t(first)], spans);
            continue;
        }
        QString joined = blocks[first];
        for (int i = first + 1; i <= last; ++i)
            joined += QStringLiteral("\r\n") + blocks[i];
        ScanParagraph(joined, offsets[size_t(first)], spans);
    }
    std::sort(spans.begin(), spans.end(),
              [](const LeftOutSpan &a, const LeftOutSpan &b) { return a.start < b.start; });
    return spans;
}

QList<LeftOutSpan> QuotationSpans(const QStringList &blocks)
{
    return QuotationSpans(blocks, TextBlocks::Guess);
}

bool IsBibliographyHeading(const QString &paragraph)
{
    const QString words = HeadingWords(paragraph, kMaxHeadingLength);
    return !words.isEmpty() && IsBibliographyName(words);
}

bool EndsBibliography(const QString &paragraph)
{
    const QString words = HeadingWords(paragraph, kMaxEndHeadingLength);
    if (words.isEmpty())
        return false;
    if (EndNames().contains(words))
        return true;
    // Appendices, with a number or a letter and a title after a stop, a colon or a dash:
    // "Appendix A", "Załącznik nr 1. Kwestionariusz ankiety", "Anhang 2: Interviewleitfaden".
    static const QRegularExpression appendix(
        QStringLiteral(
            R"(^(?:aneks|aneksy|załącznik|załączniki|appendix|appendices|annex|annexes|anhang|anhänge|)"
            R"(annexe|annexes|anexo|anexos|apéndice|apéndices|appendice|appendici|allegato|allegati))"
            R"((?:\s+(?:nr\.?\s*|no\.?\s*|n\.\s*)?(?:\d{1,3}|[ivxlc]{1,6}|\p{Ll}))?)"
            R"((?:\s*[:.–—-]\s*\S.*)?$)"),
        kUnicode);
    if (appendix.match(words).hasMatch())
        return true;
    // Lists of tables, figures, abbreviations, appendices: "Spis rysunków", "List of figures",
    // "Liste des tableaux", "Índice de tablas", "Elenco delle figure".
    static const QRegularExpression list(
        QStringLiteral(
            R"(^(?:spis|wykaz|list of|liste des|table des|índice de|lista de|elenco delle|elenco dei|)"
            R"(indice delle|indice dei)\s+(?:tabel|rysunków|wykresów|ilustracji|fotografii|zdjęć|)"
            R"(schematów|map|skrótów|załączników|aneksów|symboli|oznaczeń|tables|figures|illustrations|)"
            R"(abbreviations|appendices|charts|graphs|maps|symbols|photographs|tableaux|abréviations|)"
            R"(annexes|tablas|figuras|cuadros|gráficos|ilustraciones|abreviaturas|anexos|tabelle|figure|)"
            R"(grafici|illustrazioni|abbreviazioni|allegati)\b)"),
        kUnicode);
    return list.match(words).hasMatch();
}

namespace {

// The forms of an author's name in a reference: "Smith, J. A.", "Kowalski J.", "Smith JA,"
// (Vancouver), "J. Kowalski", "Smith, John." (the given name written out).
QString AuthorForms()
{
    const QString surname =
        QStringLiteral(R"((?:(?:van|von|de|der|den|di|da|del|della|du|dos|le|la|ten|ter|zu)\s+){0,2})"
                       R"(\p{Lu}[\p{L}'’]+(?:[-‐]\p{Lu}[\p{L}'’]+)?)");
    const QString surnames = surname + QStringLiteral(R"((?:\s\p{Lu}[\p{L}'’]+)?)"); // García Márquez
    const QString initial = QStringLiteral(R"(\p{Lu}\p{Ll}?\.(?:\s?-\s?\p{Lu}\p{Ll}?\.)?)");
    const QString initials = initial + QStringLiteral(R"((?:\s?)") + initial + QStringLiteral("){0,3}");
    const QString given =
        QStringLiteral(R"(\p{Lu}\p{Ll}+(?:-\p{Lu}\p{Ll}+)?(?:\s\p{Lu}\p{Ll}+)?(?:\s\p{Lu}\.)?)");
    return QStringList{
        surnames + QStringLiteral(R"(,\s*)") + initials,        // Smith, J. A.
        surname + QStringLiteral(R"(\s+)") + initials,          // Kowalski J.
        surname + QStringLiteral(R"(\s+\p{Lu}{1,3}(?=[,.;]))"), // Smith JA,
        initials + QStringLiteral(R"(\s*)") + surname,          // J. Kowalski
        surname + QStringLiteral(R"(,\s*)") + given +           // Smith, John.
            QStringLiteral(R"((?=\s*[.,(:]|\s+(?:and|&|i|und|et|y|e)\s))"),
    }
        .join(u'|');
}

// The first author at the start of an entry, after its number if it has one ("12.",
// "[12]", "12)", a footnote's bare "12"). The captured group ends where the author does.
const QRegularExpression &AuthorStart()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:(?:\[\d{1,4}\]|\(\d{1,4}\)|\d{1,4}[.)]?|[•·▪*–—-])\s*)?()") + AuthorForms() +
            QStringLiteral(")"),
        kUnicode);
    return re;
}

// One more author, where the one before ends.
const QRegularExpression &Author()
{
    static const QRegularExpression re(QStringLiteral("(?:") + AuthorForms() + QStringLiteral(")"), kUnicode);
    return re;
}

const QRegularExpression &Year()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"((?<!\d)(?:1[5-9]\d\d|20\d\d)(?!\d)|\b(?:n\.\s?d|b\.\s?r|b\.\s?d|o\.\s?J|s\.\s?f)\.)"),
        kUnicode);
    return re;
}

const QRegularExpression &WebAddress()
{
    static const QRegularExpression re(QStringLiteral(R"(https?://|\bwww\.|\bdoi\b|\bDOI\b|\b10\.\d{4,9}/)"),
                                       kUnicode);
    return re;
}

const QRegularExpression &LegalAct()
{
    static const QRegularExpression re(QStringLiteral(R"(Dz\.\s?U\.|\bBGBl\b|Journal of Laws|\bOJ L\b)"),
                                       kUnicode);
    return re;
}

// A publisher, pages, a volume or issue, a place with its year.
const QRegularExpression &SourceCue()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(\b(?:pp?|ss?|str|S|pág|págs|pag|pagg|art|poz)\.\s?\d)"
            R"(|\d\s?(?:s|ss|pp|S|p|str)\.(?=\s|$|[,;]))"
            R"(|\b(?:vol|Vol|VOL|no|No|t|T|Bd|Jg|H|z|Iss)\.\s?\d|\b(?:nr|Nr|Heft|tom|Tom)\s?\d)"
            R"(|\d+\s?\(\d+\)\s?[:,]\s?\d|\d{4}\s?;\s?\d|\b(?:ed|éd|Aufl)\.)"
            R"(|(?<!\d)\d{1,5}\s?[–—-]\s?\d{1,5}(?!\d))"
            R"(|(?i:\b(?:wydawnictwo|wydawnictwa|wyd|oficyna|press|publishing|publishers?|verlag|)"
            R"(éditions|editions|editorial|ediciones|editore|edizioni|university|uniwersytet|)"
            R"(universität|université|universidad|università|pwn|springer|elsevier|wiley|routledge|sage)\b))"
            R"(|\p{Lu}\p{Ll}+(?:\s\p{Lu}\p{Ll}+)?\s?:\s?\p{Lu})"
            R"(|\p{Lu}\p{Ll}{2,},?\s(?:1[5-9]\d\d|20\d\d)\b)"),
        kUnicode);
    return re;
}

// Words that may stand among the authors: those that join them, "et al.", "u. a.", and the
// editor's or translator's mark.
bool JoinsAuthors(QStringView word)
{
    static const QSet<QString> words = {
        QStringLiteral("and"),   QStringLiteral("i"),    QStringLiteral("oraz"),  QStringLiteral("und"),
        QStringLiteral("et"),    QStringLiteral("al"),   QStringLiteral("y"),     QStringLiteral("e"),
        QStringLiteral("u"),     QStringLiteral("a"),    QStringLiteral("with"),  QStringLiteral("red"),
        QStringLiteral("ed"),    QStringLiteral("eds"),  QStringLiteral("hrsg"),  QStringLiteral("dir"),
        QStringLiteral("coord"), QStringLiteral("tłum"), QStringLiteral("oprac"), QStringLiteral("trad"),
    };
    return words.contains(word.toString());
}

// What follows the first author reads as prose: past the other authors, the words that join
// them, a year or an editor's mark in brackets, comes a word in lower case, as in "J.
// Kowalski (2010) twierdzi" or "Nowak A., Kowalski J. i Wiśniewski M. przeprowadzili".
bool ProseAfterAuthor(const QString &p, qsizetype i)
{
    const qsizetype n = p.size();
    for (int step = 0; step < 40 && i < n; ++step) {
        const QChar c = p[i];
        if (c.isSpace() || c == u',' || c == u';' || c == u'&' || c == u'/') {
            ++i;
            continue;
        }
        if (c == u'(') {
            const qsizetype close = p.indexOf(u')', i);
            if (close < 0)
                return false;
            i = close + 1;
            continue;
        }
        const QRegularExpressionMatch more = Author().match(p, i, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (more.hasMatch() && more.capturedEnd() > i) {
            i = more.capturedEnd();
            continue;
        }
        if (!c.isLower())
            return false;
        qsizetype end = i;
        while (end < n && p[end].isLetter())
            ++end;
        if (end < n && p[end] == u':') // "w:", "in:", "en:"
            return false;
        if (!JoinsAuthors(QStringView(p).sliced(i, end - i)))
            return true;
        i = end < n && p[end] == u'.' ? end + 1 : end;
    }
    return false;
}

int WordsOfThreeLetters(QStringView s)
{
    int words = 0;
    int run = 0;
    for (QChar c : s) {
        if (c.isLetter()) {
            if (++run == 3)
                ++words;
        } else {
            run = 0;
        }
    }
    return words;
}

// A paragraph of a bibliography that names a source without an author: a web page or a
// legal act.
// The share of a paragraph's words that start in lower case, web addresses aside; words
// that start with a digit count as not lower case. A sentence runs on in lower-case words,
// a reference is made of names, titles, places and numbers: 0.55 for the legal act and
// the statistics office's page below, 0.8 and more for prose.
double LowerCaseShare(QStringView p)
{
    int words = 0;
    int lower = 0;
    for (const QStringView token : p.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (token.contains(u"://") || token.startsWith(u"www."))
            continue;
        const auto first =
            std::find_if(token.begin(), token.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (first == token.end())
            continue;
        ++words;
        if (first->isLower())
            ++lower;
    }
    return words == 0 ? 0.0 : double(lower) / words;
}

constexpr double kProseLowerCaseShare = 0.7;

// A paragraph of a bibliography that names a source without an author: a web page ("Główny
// Urząd Statystyczny, Oświata i wychowanie, https://stat.gov.pl/… (dostęp: 12.05.2021)")
// or a legal act ("Ustawa z dnia 14 grudnia 2016 r. – Prawo oświatowe (Dz. U. z 2021 r.
// poz. 1082)"). A sentence that gives an address is none.
bool LooksLikeAuthorlessEntry(const QString &p)
{
    const qsizetype length = p.trimmed().size();
    if (length > kMaxEntryLength)
        return false;
    if (LegalAct().match(p).hasMatch() && Year().match(p).hasMatch())
        return true;
    return length <= 400 && WebAddress().match(p).hasMatch() && LowerCaseShare(p) < kProseLowerCaseShare;
}

// A publisher, pages, a place, a volume, an address: a year alone is in many a sentence.
bool HasSourceCue(const QString &p)
{
    return SourceCue().match(p).hasMatch() || WebAddress().match(p).hasMatch() ||
           LegalAct().match(p).hasMatch();
}

enum class Kind : quint8 {
    Blank,
    Entry,      // a reference entry, or a web page or legal act
    SubHeading, // a short line: a heading inside the list, or a heading of what follows it
    Prose,      // a paragraph that no list of sources holds
    Other,      // neither for sure: a line that continues an entry, an entry of an odd form
};

Kind Classify(const QString &p, bool entry)
{
    if (IsBlank(p))
        return Kind::Blank;
    if (entry || LooksLikeAuthorlessEntry(p))
        return Kind::Entry;
    const QString t = p.trimmed();
    const QChar last = t.back();
    const bool endsSentence = last == u'.' || last == u'!' || last == u'?';
    if (t.size() <= kMaxSubHeadingLength && !endsSentence && !WebAddress().match(t).hasMatch())
        return Kind::SubHeading;
    if (t.size() > kLongProse || !HasSourceCue(t) || LowerCaseShare(t) >= kProseLowerCaseShare)
        return Kind::Prose;
    return Kind::Other;
}

} // namespace

bool LooksLikeReferenceEntry(const QString &paragraph)
{
    if (paragraph.size() > 2 * kMaxEntryLength)
        return false;
    const QString p = paragraph.trimmed();
    if (p.size() < 15 || p.size() > kMaxEntryLength)
        return false;
    const QRegularExpressionMatch author = AuthorStart().match(p);
    if (!author.hasMatch())
        return false;
    if (ProseAfterAuthor(p, author.capturedEnd(1)))
        return false;
    const QStringView rest = QStringView(p).sliced(author.capturedEnd(1));
    if (WordsOfThreeLetters(rest) < 2)
        return false;
    if (!Year().match(p).hasMatch())
        return false;
    return SourceCue().match(p).hasMatch() || WebAddress().match(p).hasMatch() ||
           LegalAct().match(p).hasMatch();
}

QList<LeftOutSpan> BibliographySpans(const QStringList &paragraphs)
{
    const int n = int(paragraphs.size());
    const std::vector<int> offsets = BlockOffsets(paragraphs);
    std::vector<bool> entry(static_cast<size_t>(n));
    std::vector<Kind> kind(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        entry[size_t(i)] = LooksLikeReferenceEntry(paragraphs[i]);
        kind[size_t(i)] = Classify(paragraphs[i], entry[size_t(i)]);
    }

    auto span = [&](int first, int last) {
        const int end = offsets[size_t(last)] + int(paragraphs[last].size());
        return LeftOutSpan{offsets[size_t(first)], end, LeftOutReason::Bibliography};
    };

    // The last paragraph (blank ones aside) of a list that would start at the heading: up
    // to a heading that ends it, the end of the text, or two paragraphs of prose.
    auto extent = [&](int heading) {
        int last = heading;
        int lastSolid = heading;  // the same, sub-headings aside
        bool proseBefore = false; // the paragraph before (sub-headings aside) was prose
        for (int j = heading + 1; j < n; ++j) {
            switch (kind[size_t(j)]) {
            case Kind::Blank:
                continue;
            case Kind::Prose:
                if (EndsBibliography(paragraphs[j]))
                    return last;
                if (proseBefore)
                    return lastSolid;
                proseBefore = true;
                continue;
            case Kind::SubHeading:
                if (EndsBibliography(paragraphs[j]))
                    return last;
                // After prose it may be the heading of what follows, or a signature.
                if (!proseBefore)
                    last = j;
                continue;
            case Kind::Other:
                if (EndsBibliography(paragraphs[j]))
                    return last;
                [[fallthrough]];
            case Kind::Entry:
                // A single paragraph of prose between entries, a note on one, stays in.
                proseBefore = false;
                last = lastSolid = j;
                continue;
            }
        }
        return last;
    };

    // The list's first paragraphs read as a list of sources.
    auto listed = [&](int heading, int last) {
        int seen = 0;
        int entries = 0;
        for (int j = heading + 1; j <= last && seen < kEvidenceParagraphs; ++j) {
            const Kind k = kind[size_t(j)];
            if (k == Kind::Blank || k == Kind::SubHeading)
                continue;
            ++seen;
            if (k == Kind::Entry)
                ++entries;
            else if (seen == 1)
                return false;
        }
        return entries >= kMinListedEntries && entries >= seen - 1;
    };

    QList<LeftOutSpan> spans;
    int i = 0;
    while (i < n) {
        if (IsBibliographyHeading(paragraphs[i])) {
            const int last = extent(i);
            if (listed(i, last)) {
                spans.append(span(i, last));
                // What follows the end is looked at again: the end heading is no part of
                // the list, and the prose that ended it may hold another list further on.
                i = last + 1;
                continue;
            }
        }
        if (entry[size_t(i)]) {
            int count = 0;
            int last = i;
            int j = i;
            for (; j < n; ++j) {
                if (kind[size_t(j)] == Kind::Blank)
                    continue;
                if (!entry[size_t(j)])
                    break;
                ++count;
                last = j;
            }
            if (count >= kMinHeadlessEntries)
                spans.append(span(i, last));
            i = last + 1;
            continue;
        }
        ++i;
    }
    return spans;
}
