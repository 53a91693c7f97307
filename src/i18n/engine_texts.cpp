#include "i18n/engine_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

struct EngineTexts
{
    const char *googleAlone;
    const char *googleAndBing; // the same sign in every language: the strip has little room
    // %1 the engine that waits, %2 the one that goes on
    const char *challenge; // its robot check, or its block
    const char *other;     // an error, no page, a page of no kind the run reads
};

// French keeps its no-break spaces before ":" and ";".
constexpr EngineTexts kPolish = {
    "Tylko Google",
    "Google + Bing",
    "%1 chce się upewnić, że nie jesteś robotem: odpowiedz na jego stronę w przeglądarce. Sprawdzanie trwa "
    "dalej w %2. Gdy %1 znów pokaże wyniki albo po Stop i Start, zdanie, przy którym się zatrzymał, zostanie "
    "w nim wyszukane ponownie.",
    "%1 nie dał strony, którą Korvex umie odczytać (błąd, strona, która się nie wczytała, albo inna); jest "
    "widoczna w przeglądarce. Sprawdzanie trwa dalej w %2. Po Stop i Start zdanie, przy którym %1 się "
    "zatrzymał, zostanie w nim wyszukane ponownie.",
};
constexpr EngineTexts kEnglish = {
    "Google alone",
    "Google + Bing",
    "%1 wants to make sure you are not a robot: answer its page in the browser. The check goes on with %2 "
    "meanwhile. Once %1 shows its results again, or after Stop and Start, the sentence it stopped on is "
    "searched on it again.",
    "%1 gave no page Korvex can read (an error, a page that did not load, or one of another kind); it is "
    "shown "
    "in the browser. The check goes on with %2 meanwhile. After Stop and Start, the sentence %1 stopped on "
    "is "
    "searched on it again.",
};
constexpr EngineTexts kGerman = {
    "Nur Google",
    "Google + Bing",
    "%1 möchte sicherstellen, dass Sie kein Roboter sind: Beantworten Sie seine Seite im Browser. Die "
    "Prüfung "
    "geht solange mit %2 weiter. Sobald %1 wieder Ergebnisse zeigt, oder nach Stopp und Start, wird der "
    "Satz, "
    "bei dem es anhielt, dort erneut gesucht.",
    "%1 lieferte keine Seite, die Korvex lesen kann (ein Fehler, eine nicht geladene Seite oder eine "
    "andere); "
    "sie wird im Browser gezeigt. Die Prüfung geht solange mit %2 weiter. Nach Stopp und Start wird der "
    "Satz, "
    "bei dem %1 anhielt, dort erneut gesucht.",
};
constexpr EngineTexts kItalian = {
    "Solo Google",
    "Google + Bing",
    "%1 vuole verificare che tu non sia un robot: rispondi alla sua pagina nel browser. Il controllo intanto "
    "continua con %2. Quando %1 mostra di nuovo i risultati, o dopo Stop e Avvio, la frase su cui si è "
    "fermato "
    "viene cercata di nuovo su di esso.",
    "%1 non ha dato una pagina che Korvex sappia leggere (un errore, una pagina non caricata o di altro "
    "tipo); "
    "è mostrata nel browser. Il controllo intanto continua con %2. Dopo Stop e Avvio, la frase su cui %1 si "
    "è "
    "fermato viene cercata di nuovo su di esso.",
};
constexpr EngineTexts kFrench = {
    "Google seul",
    "Google + Bing",
    "%1 veut s'assurer que vous n'êtes pas un robot\u00a0: répondez à sa page dans le navigateur. La "
    "vérification continue entre-temps avec %2. Dès que %1 affiche de nouveau des résultats, ou après Stop "
    "et "
    "Démarrer, la phrase sur laquelle il s'est arrêté y est recherchée à nouveau.",
    "%1 n'a donné aucune page que Korvex sache lire (une erreur, une page qui ne s'est pas chargée ou d'une "
    "autre sorte)\u00a0; elle est affichée dans le navigateur. La vérification continue entre-temps avec %2. "
    "Après Stop et Démarrer, la phrase sur laquelle %1 s'est arrêté y est recherchée à nouveau.",
};
constexpr EngineTexts kSpanish = {
    "Solo Google",
    "Google + Bing",
    "%1 quiere asegurarse de que no eres un robot: responde a su página en el navegador. Mientras tanto, la "
    "comprobación sigue con %2. Cuando %1 vuelva a mostrar resultados, o tras Detener y Comenzar, la frase "
    "en "
    "la que se detuvo se buscará de nuevo en él.",
    "%1 no dio ninguna página que Korvex sepa leer (un error, una página que no cargó u otra distinta); se "
    "muestra en el navegador. Mientras tanto, la comprobación sigue con %2. Tras Detener y Comenzar, la "
    "frase "
    "en la que %1 se detuvo se buscará de nuevo en él.",
};

const EngineTexts *const kEngineTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                      &kEnglish, &kFrench,  &kSpanish};

const EngineTexts &TextsFor(int index)
{
    return *kEngineTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace

QString EngineChoiceText(int index, EngineChoice choice)
{
    const EngineTexts &t = TextsFor(index);
    return Text(choice == EngineChoice::GoogleAndBing ? t.googleAndBing : t.googleAlone);
}

QString EnginePausedMessage(int index, Engine paused, Engine goesOn, bool challenge)
{
    const EngineTexts &t = TextsFor(index);
    return Text(challenge ? t.challenge : t.other).arg(EngineName(paused), EngineName(goesOn));
}

} // namespace i18n
