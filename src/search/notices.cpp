#include "search/notices.h"

#include "base/words.h"

#include <algorithm>

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The phrase's words stand at the start (echoAfter) or at the end of the words of text.
bool Echoes(const QStringList &phrase, const QStringList &text, bool atStart)
{
    if (phrase.isEmpty() || text.size() < phrase.size())
        return false;
    const qsizetype offset = atStart ? 0 : text.size() - phrase.size();
    for (qsizetype i = 0; i < phrase.size(); ++i)
        if (text.at(offset + i) != phrase.at(i))
            return false;
    return true;
}

// Marks that close a quoted echo: straight, curly and angle quotes of the six languages.
bool IsClosingQuote(QChar c)
{
    static const QString quotes =
        QString::fromUtf8("\"'\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u201F\u00AB\u00BB\u2039\u203A");
    return quotes.contains(c);
}

// The words of line, from its start, are exactly the phrase's, and nothing but blanks and
// punctuation follows them before the line's end or a quote that closes the echo (one that
// follows the last word without a blank: after a blank, a quote opens something else).
bool EchoesExactly(const QStringList &phrase, const QString &line)
{
    const QList<TextWord> words = TextWords(line);
    if (phrase.isEmpty() || words.size() < phrase.size())
        return false;
    for (qsizetype i = 0; i < phrase.size(); ++i)
        if (words.at(i).text != phrase.at(i))
            return false;
    const TextSpan last = words.at(phrase.size() - 1).span;
    bool blank = false;
    for (const QChar c : QStringView(line).sliced(last.start + last.length)) {
        if (c.isLetterOrNumber())
            return false;
        if (IsClosingQuote(c) && !blank)
            return true;
        blank = blank || c.isSpace();
    }
    return true;
}

} // namespace

const QList<NothingNotice> &NothingNotices()
{
    // The site's wordings as its pages show them: the notice above results for the words
    // without quotes, the line that names those results, and the no-results page.
    static const QList<NothingNotice> notices = {
        // English
        {U("No results found for"), true},
        {U("did not match any documents"), false},
        {U("(without quotes)"), false},
        // Polish
        {U("Nie znaleziono żadnych wyników dla"), true},
        {U("Nie znaleziono wyników dla"), true},
        {U("Brak wyników dla"), true},
        {U("nie została odnaleziona"), false},
        {U("nie pasuje do żadnego dokumentu"), false},
        {U("(bez cudzysłowów)"), false},
        // German
        {U("Keine Ergebnisse für"), true},
        {U("Keine Ergebnisse gefunden für"), true},
        {U("übereinstimmenden Dokumente gefunden"), false},
        {U("konnte kein Dokument gefunden werden"), false},
        {U("ergab keine Treffer"), false},
        {U("(ohne Anführungszeichen)"), false},
        // Italian
        {U("Nessun risultato trovato per"), true},
        {U("Nessun risultato per"), true},
        {U("non ha prodotto risultati in nessun documento"), false},
        {U("(senza virgolette)"), false},
        // French
        {U("Aucun résultat trouvé pour"), true},
        {U("Aucun résultat pour"), true},
        {U("Aucun résultat contenant"), true},
        {U("Aucun document ne correspond aux termes de recherche spécifiés"), true},
        {U("ne correspond à aucun document"), false},
        {U("(sans guillemets)"), false},
        // Spanish
        {U("No se han encontrado resultados para"), true},
        {U("No se ha encontrado ningún resultado para"), true},
        {U("No se encontraron resultados para"), true},
        {U("no obtuvo ningún resultado"), false},
        {U("no ha obtenido ningún resultado"), false},
        {U("no ha producido ningún documento"), false},
        {U("(sin comillas)"), false},
    };
    return notices;
}

bool SaysNothingFor(const QString &text, const QString &phrase)
{
    const QStringList words = ComparableWords(phrase);
    if (words.isEmpty())
        return false;
    // Room for the echo: the phrase, its quotes, dashes and blanks, and the page's line breaks.
    const qsizetype room = phrase.size() * 2 + 40;
    for (const NothingNotice &notice : NothingNotices()) {
        for (qsizetype at = text.indexOf(notice.wording, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(notice.wording, at + 1, Qt::CaseInsensitive)) {
            const QString beside =
                notice.echoAfter ? text.mid(at + notice.wording.size(), room)
                                 : text.mid(std::max<qsizetype>(0, at - room), std::min<qsizetype>(at, room));
            // Only up to the next line break away from the notice: the echo stands beside it.
            const QStringList lines = beside.split(QLatin1Char('\n'));
            const QString near = notice.echoAfter ? lines.first() : lines.last();
            if (Echoes(words, ComparableWords(near), notice.echoAfter))
                return true;
        }
    }
    return false;
}

const QStringList &BingNothingWordings()
{
    // The heading of the no-results page: in English and German as Bing's pages have
    // worded it over the years; in the other languages the same heading in the forms a
    // translation of it takes. Each stands only with the echo of the query after it, so a
    // wording no page of Bing's uses finds nothing.
    static const QStringList wordings = {
        // English
        U("There are no results for"),
        U("No results found for"),
        // Polish
        U("Brak wyników dla"),
        U("Nie ma wyników dla"),
        U("Nie znaleziono wyników dla"),
        // German
        U("Es gibt keine Ergebnisse für"),
        U("Keine Ergebnisse für"),
        U("Keine Ergebnisse gefunden für"),
        // Italian
        U("Non ci sono risultati per"),
        U("Nessun risultato trovato per"),
        U("Nessun risultato per"),
        // French
        U("Il n'y a aucun résultat pour"),
        U("Il n’y a aucun résultat pour"),
        U("Aucun résultat trouvé pour"),
        U("Aucun résultat pour"),
        // Spanish
        U("No hay resultados para"),
        U("No se encontraron resultados para"),
        U("No se han encontrado resultados para"),
    };
    return wordings;
}

bool BingSaysNothingFor(const QString &text, const QString &phrase)
{
    const QStringList words = ComparableWords(phrase);
    if (words.isEmpty())
        return false;
    for (const QString &wording : BingNothingWordings()) {
        for (qsizetype at = text.indexOf(wording, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(wording, at + 1, Qt::CaseInsensitive)) {
            const qsizetype from = at + wording.size();
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), from);
            const QString line = text.mid(from, lineEnd < 0 ? -1 : lineEnd - from);
            if (EchoesExactly(words, line))
                return true;
        }
    }
    return false;
}

const QStringList &SponsoredLabels()
{
    static const QStringList labels = {
        U("ad"),          U("ads"),        U("sponsored"),    U("sponsored result"), U("sponsored results"),
        U("reklama"),     U("reklamy"),    U("sponsorowane"), U("sponsorowany"),     U("anzeige"),
        U("anzeigen"),    U("gesponsert"), U("annuncio"),     U("annunci"),          U("sponsorizzato"),
        U("annonce"),     U("annonces"),   U("sponsorisé"),   U("anuncio"),          U("anuncios"),
        U("patrocinado"),
    };
    return labels;
}

bool IsSponsoredLabel(const QString &label)
{
    QString plain = label.simplified().toCaseFolded();
    while (!plain.isEmpty() &&
           (plain.back().isPunct() || plain.back().isSpace() || plain.back() == u'\u00B7'))
        plain.chop(1);
    return SponsoredLabels().contains(plain);
}
