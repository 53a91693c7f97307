#include "i18n/evidence_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

// Each stop message names the Start button by its caption in the same language. French
// keeps its no-break spaces before ":" and inside the guillemets.
constexpr EvidenceTexts kPolish = {
    "Możliwe: %1",
    "Możliwe dopasowanie, nieliczone: żaden wynik nie pokazuje tego zdania.",
    "Dowód",
    "Możliwe dopasowania (nieliczone)",
    "Wyszukiwarka pokazała wyniki, ale żaden z nich nie pokazuje zdania: mogła pominąć cudzysłów albo "
    "poprawić słowa. Te zdania nie liczą się jako znalezione.",
    "Pierwsze wyniki",
    "Sprawdzanie zostało zatrzymane: strona wyszukiwarki nie wczytała się na czas. "
    "Obejrzyj ją w przeglądarce, a potem ponownie naciśnij Start.",
    "Zaoszczędzone wyszukiwania: %1",
    "Znalezione na stronie źródła otwartej przez Korvex, bez osobnego wyszukiwania.",
};

constexpr EvidenceTexts kEnglish = {
    "Possible: %1",
    "Possible match, not counted: no result shows this sentence.",
    "Evidence",
    "Possible matches (not counted)",
    "The search site listed results, but none of them shows the sentence: it may have dropped the quotes "
    "or corrected the words. These sentences are not counted as found.",
    "First results",
    "The check has stopped: the search site's page did not finish loading in time. "
    "Look at the page in the browser, then press Start again.",
    "Searches saved: %1",
    "Found on a source page that Korvex opened, without a search of its own.",
};

constexpr EvidenceTexts kGerman = {
    "Möglich: %1",
    "Mögliche Übereinstimmung, nicht gezählt: Kein Ergebnis zeigt diesen Satz.",
    "Beleg",
    "Mögliche Übereinstimmungen (nicht gezählt)",
    "Die Suchmaschine hat Ergebnisse angezeigt, aber keines zeigt den Satz: Sie hat vielleicht die "
    "Anführungszeichen weggelassen oder die Wörter korrigiert. Diese Sätze zählen nicht als gefunden.",
    "Erste Ergebnisse",
    "Die Prüfung wurde angehalten: Die Seite der Suchmaschine wurde nicht rechtzeitig geladen. "
    "Sehen Sie sich die Seite im Browser an und klicken Sie dann erneut auf „Starten“.",
    "Eingesparte Suchen: %1",
    "Auf einer Quellseite gefunden, die Korvex geöffnet hat, ohne eigene Suche.",
};

constexpr EvidenceTexts kItalian = {
    "Possibili: %1",
    "Possibile corrispondenza, non conteggiata: nessun risultato mostra questa frase.",
    "Prova",
    "Possibili corrispondenze (non conteggiate)",
    "Il motore di ricerca ha elencato dei risultati, ma nessuno mostra la frase: potrebbe aver ignorato le "
    "virgolette o corretto le parole. Queste frasi non sono conteggiate come trovate.",
    "Primi risultati",
    "Controllo interrotto: la pagina del motore di ricerca non si è caricata in tempo. "
    "Guarda la pagina nel browser, poi premi di nuovo «Inizio».",
    "Ricerche risparmiate: %1",
    "Trovata su una pagina fonte aperta da Korvex, senza una ricerca propria.",
};

constexpr EvidenceTexts kFrench = {
    "Possibles\u00a0: %1",
    "Correspondance possible, non comptée\u00a0: aucun résultat ne montre cette phrase.",
    "Preuve",
    "Correspondances possibles (non comptées)",
    "Le moteur de recherche a listé des résultats, mais aucun ne montre la phrase\u00a0: il a pu ignorer les "
    "guillemets ou corriger les mots. Ces phrases ne comptent pas comme trouvées.",
    "Premiers résultats",
    "Vérification interrompue\u00a0: la page du moteur de recherche ne s'est pas chargée à temps. "
    "Consultez-la dans le navigateur, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Recherches évitées\u00a0: %1",
    "Trouvée sur une page source ouverte par Korvex, sans recherche propre.",
};

constexpr EvidenceTexts kSpanish = {
    "Posibles: %1",
    "Posible coincidencia, no contada: ningún resultado muestra esta frase.",
    "Prueba",
    "Posibles coincidencias (no contadas)",
    "El buscador mostró resultados, pero ninguno muestra la frase: pudo omitir las comillas o corregir las "
    "palabras. Estas frases no cuentan como encontradas.",
    "Primeros resultados",
    "Comprobación detenida: la página del buscador no se ha cargado a tiempo. "
    "Revísala en el navegador y vuelve a pulsar «Comenzar».",
    "Búsquedas ahorradas: %1",
    "Encontrada en una página de origen que abrió Korvex, sin una búsqueda propia.",
};

const EvidenceTexts *const kTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                  &kEnglish, &kFrench,  &kSpanish};

} // namespace

const EvidenceTexts &EvidenceTextsFor(int index)
{
    return *kTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace i18n
