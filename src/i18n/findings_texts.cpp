#include "i18n/findings_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

// French keeps its no-break space before ":".
constexpr FindingsTexts kPolish = {
    "Otwórz stronę źródła", "Otwórz wyniki wyszukiwania", "Kopiuj adres", "Zapisz raport…",
    "Raport ze sprawdzenia tekstu", "Sporządzono", "Wiersze", "Słowa", "Sprawdzone zdania",
    "Zdania znalezione w sieci", "Plagiat", "Sprawdzony tekst", "Zdania znalezione w sieci", "Źródła",
    "Strona wyników nie wskazała źródeł.", "Wyniki wyszukiwania",
    "Nie udało się zapisać raportu w pliku %1: %2",
    "Zaoszczędzone wyszukiwania", "Czas sprawdzania", "Zapisano raport: %1", "raport.html",
};

constexpr FindingsTexts kEnglish = {
    "Open source page", "Open search results", "Copy address", "Save report…",
    "Plagiarism check report", "Made on", "Lines", "Words", "Sentences checked", "Sentences found on the web",
    "Plagiarized", "Checked text", "Sentences found on the web", "Sources",
    "The results page named no sources.", "Search results",
    "The report could not be saved to %1: %2",
    "Searches saved", "Duration of the check", "Saved the report: %1", "report.html",
};

constexpr FindingsTexts kGerman = {
    "Quellseite öffnen", "Suchergebnisse öffnen", "Adresse kopieren", "Bericht speichern…",
    "Prüfbericht", "Erstellt am", "Zeilen", "Wörter", "Geprüfte Sätze", "Im Web gefundene Sätze",
    "Plagiatsanteil", "Geprüfter Text", "Im Web gefundene Sätze", "Quellen",
    "Die Ergebnisseite nannte keine Quellen.", "Suchergebnisse",
    "Der Bericht konnte nicht in %1 gespeichert werden: %2",
    "Eingesparte Suchen", "Dauer der Prüfung", "Bericht gespeichert: %1", "bericht.html",
};

constexpr FindingsTexts kItalian = {
    "Apri la pagina della fonte", "Apri i risultati della ricerca", "Copia l'indirizzo", "Salva il rapporto…",
    "Rapporto di verifica", "Creato il", "Righe", "Parole", "Frasi controllate", "Frasi trovate sul web",
    "Plagio", "Testo controllato", "Frasi trovate sul web", "Fonti",
    "La pagina dei risultati non indicava fonti.", "Risultati della ricerca",
    "Impossibile salvare il rapporto in %1: %2",
    "Ricerche risparmiate", "Durata del controllo", "Rapporto salvato: %1", "rapporto.html",
};

constexpr FindingsTexts kFrench = {
    "Ouvrir la page source", "Ouvrir les résultats de recherche", "Copier l'adresse",
    "Enregistrer le rapport…", "Rapport de vérification", "Établi le", "Lignes", "Mots",
    "Phrases vérifiées", "Phrases trouvées sur le Web", "Plagiat", "Texte vérifié",
    "Phrases trouvées sur le Web", "Sources", "La page de résultats n'indiquait aucune source.",
    "Résultats de recherche", "Impossible d'enregistrer le rapport dans %1\u00a0: %2",
    "Recherches économisées", "Durée de la vérification", "Rapport enregistré\u00a0: %1", "rapport.html",
};

constexpr FindingsTexts kSpanish = {
    "Abrir la página de origen", "Abrir los resultados de búsqueda", "Copiar la dirección",
    "Guardar el informe…", "Informe de comprobación", "Elaborado el", "Líneas", "Palabras",
    "Frases comprobadas", "Frases encontradas en la web", "Plagio", "Texto comprobado",
    "Frases encontradas en la web", "Fuentes", "La página de resultados no indicaba fuentes.",
    "Resultados de búsqueda", "No se ha podido guardar el informe en %1: %2",
    "Búsquedas ahorradas", "Duración de la comprobación", "Informe guardado: %1", "informe.html",
};

const FindingsTexts *const kTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                  &kEnglish, &kFrench,  &kSpanish};

} // namespace

const FindingsTexts &FindingsTextsFor(int index)
{
    return *kTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace i18n
