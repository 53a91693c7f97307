#include "i18n/check_texts.h"

#include "i18n/run_messages.h"
#include "i18n/texts.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace i18n {

namespace {

struct CheckTexts
{
    const char *finished; // %1 found, %2 sentences, %3 percent, %4 duration
    const char *nothingToSearch;
    const char *replaceQuestion; // %1 the file, %2 findings it would lose
    const char *replaceCaption;
    const char *saveWhere; // %1 the folder that cannot be written
    const char *certificateFound;    // %1 sentences found
    const char *certificatePossible; // %1 possible matches
    const char *certificateSite;     // %1 the search site's domain
};

// French keeps its no-break spaces before ":" and "?" and before "%".
constexpr CheckTexts kPolish = {
    "Sprawdzanie zakończone: znaleziono %1 z %2 zdań (%3%) w %4",
    "Nie ma czego szukać: żadne zdanie tekstu nie jest dość długie.",
    "Plik %1 zawiera %2 wyników, których nie ma w obecnych. Czy zastąpić go mimo to?",
    "Zapisz wyniki",
    "Nie można zapisać w folderze %1: gdzie zapisać wyniki?",
    "znaleziono: %1",
    "Możliwe dopasowania (nieliczone): %1",
    "Wyszukiwarka: %1",
};
constexpr CheckTexts kEnglish = {
    "Check finished: %1 of %2 sentences found (%3%) in %4",
    "Nothing to search: no sentence of the text is long enough.",
    "%1 holds %2 findings that these results do not. Replace it all the same?",
    "Save results",
    "Cannot write in %1: where should the results go?",
    "found: %1",
    "Possible matches (not counted): %1",
    "Searched on: %1",
};
constexpr CheckTexts kGerman = {
    "Prüfung beendet: %1 von %2 Sätzen gefunden (%3 %) in %4",
    "Nichts zu suchen: Kein Satz des Textes ist lang genug.",
    "%1 enthält %2 Funde, die in diesen Ergebnissen fehlen. Trotzdem ersetzen?",
    "Ergebnisse speichern",
    "In %1 kann nicht geschrieben werden: Wohin sollen die Ergebnisse?",
    "gefunden: %1",
    "Mögliche Übereinstimmungen (nicht gezählt): %1",
    "Gesucht auf: %1",
};
constexpr CheckTexts kItalian = {
    "Controllo terminato: trovate %1 frasi su %2 (%3%) in %4",
    "Niente da cercare: nessuna frase del testo è abbastanza lunga.",
    "%1 contiene %2 risultati che questi non hanno. Sostituirlo comunque?",
    "Salva risultati",
    "Impossibile scrivere in %1: dove salvare i risultati?",
    "trovate: %1",
    "Possibili corrispondenze (non conteggiate): %1",
    "Cercato su: %1",
};
constexpr CheckTexts kFrench = {
    "Vérification terminée\u00a0: %1 phrases sur %2 trouvées (%3\u00a0%) en %4",
    "Rien à rechercher\u00a0: aucune phrase du texte n'est assez longue.",
    "%1 contient %2 résultats absents de ceux-ci. Le remplacer quand même\u00a0?",
    "Enregistrer les résultats",
    "Impossible d'écrire dans %1\u00a0: où enregistrer les résultats\u00a0?",
    "trouvées\u00a0: %1",
    "Correspondances possibles (non comptées)\u00a0: %1",
    "Recherché sur\u00a0: %1",
};
constexpr CheckTexts kSpanish = {
    "Comprobación terminada: %1 de %2 frases halladas (%3 %) en %4",
    "Nada que buscar: ninguna frase del texto es lo bastante larga.",
    "%1 contiene %2 resultados que estos no tienen. ¿Reemplazarlo de todos modos?",
    "Guardar resultados",
    "No se puede escribir en %1: ¿dónde guardar los resultados?",
    "halladas: %1",
    "Posibles coincidencias (no contadas): %1",
    "Buscado en: %1",
};

const CheckTexts *const kCheckTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                    &kEnglish, &kFrench,  &kSpanish};

const CheckTexts &TextsFor(int index)
{
    return *kCheckTexts[std::clamp(index, 0, kIndexCount - 1)];
}

// Languages by site index: 1 and 4 share the English names.
constexpr int kLanguageOfSite[kIndexCount] = {0, 1, 2, 3, 1, 4, 5};
constexpr int kLanguages = 6;

// What the open dialog offers, one row a kind Korvex reads: its name in each language
// (Polish, English, German, Italian, French, Spanish) and its file name patterns. A kind
// added here appears in the dialog, and among the documents of the first filter.
struct FileKind
{
    const char *names[kLanguages];
    const char *patterns;
};

constexpr FileKind kFileKinds[] = {
    {{"Tekst sformatowany RTF", "Rich Text", "Rich Text", "Rich Text", "Texte enrichi RTF",
      "Texto enriquecido RTF"},
     "*.rtf"},
    {{"Pliki tekstowe", "Text files", "Textdateien", "File di testo", "Fichiers texte", "Archivos de texto"},
     "*.txt *.text"},
    {{"Dokumenty Word", "Word documents", "Word-Dokumente", "Documenti Word", "Documents Word",
      "Documentos de Word"},
     "*.doc *.docx *.docm *.dot *.dotx *.dotm"},
    {{"Dokumenty OpenDocument", "OpenDocument text", "OpenDocument-Text", "Testo OpenDocument",
      "Texte OpenDocument", "Texto OpenDocument"},
     "*.odt *.ott *.fodt"},
    {{"Dokumenty PDF", "PDF documents", "PDF-Dokumente", "Documenti PDF", "Documents PDF", "Documentos PDF"},
     "*.pdf"},
};

constexpr const char *kDocuments[kLanguages] = {"Dokumenty", "Documents", "Dokumente",
                                                "Documenti", "Documents", "Documentos"};
constexpr const char *kAllFiles[kLanguages] = {"Wszystkie pliki", "All files",         "Alle Dateien",
                                               "Tutti i file",    "Tous les fichiers", "Todos los archivos"};

} // namespace

QString CheckFinished(int index, int found, int sentences, int percent, qint64 seconds)
{
    return Text(TextsFor(index).finished)
        .arg(QString::number(found), QString::number(sentences), QString::number(percent), Duration(seconds));
}

QString NothingToSearch(int index)
{
    return Text(TextsFor(index).nothingToSearch);
}

QString CertificateFound(int index, int found)
{
    return Text(TextsFor(index).certificateFound).arg(found);
}

QString CertificatePossible(int index, int possible)
{
    return Text(TextsFor(index).certificatePossible).arg(possible);
}

QString CertificateSite(int index, const QString &site)
{
    return Text(TextsFor(index).certificateSite).arg(site);
}

QString ResultsWritten(int index, const QString &path)
{
    // The confirmation the program always gave, naming the whole path where it named the file.
    return SaveConfirmation(index).replace(QLatin1String("plagiat.csv"), QDir::toNativeSeparators(path));
}

QString ResultsReplaceQuestion(int index, const QString &path, int lost)
{
    return Text(TextsFor(index).replaceQuestion).arg(QDir::toNativeSeparators(path), QString::number(lost));
}

QString ResultsReplaceCaption(int index)
{
    return Text(TextsFor(index).replaceCaption);
}

QString ResultsSaveWhere(int index, const QString &folder)
{
    return Text(TextsFor(index).saveWhere).arg(QDir::toNativeSeparators(folder));
}

QString OpenFileFilters(int index)
{
    const int language = kLanguageOfSite[std::clamp(index, 0, kIndexCount - 1)];
    QStringList every;
    QStringList filters;
    for (const FileKind &kind : kFileKinds) {
        every.append(QString::fromLatin1(kind.patterns));
        filters.append(
            QStringLiteral("%1 (%2)").arg(Text(kind.names[language]), QString::fromLatin1(kind.patterns)));
    }
    filters.prepend(QStringLiteral("%1 (%2)").arg(Text(kDocuments[language]), every.join(QLatin1Char(' '))));
    filters.append(QStringLiteral("%1 (*)").arg(Text(kAllFiles[language])));
    return filters.join(QStringLiteral(";;"));
}

} // namespace i18n
