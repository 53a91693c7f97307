#include "i18n/engine_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

struct EngineTexts
{
    const char *googleAlone;
    const char *googleAndBing; // the same sign in every language: the strip has little room
    const char *paused; // %1 the engine that waits, %2 the one that goes on
};

// French keeps its no-break spaces before ":".
constexpr EngineTexts kPolish = {
    "Tylko Google",
    "Google + Bing",
    "%1 czeka, aż odpowiesz na stronę w przeglądarce; sprawdzanie trwa dalej w %2. Zdanie, przy którym "
    "%1 się zatrzymał, zostanie w nim wyszukane ponownie.",
};
constexpr EngineTexts kEnglish = {
    "Google alone",
    "Google + Bing",
    "%1 waits until you answer its page in the browser; the check goes on with %2. The sentence %1 stopped "
    "on will be searched on it again.",
};
constexpr EngineTexts kGerman = {
    "Nur Google",
    "Google + Bing",
    "%1 wartet, bis Sie seine Seite im Browser beantworten; die Prüfung geht mit %2 weiter. Der Satz, bei dem "
    "%1 anhielt, wird dort erneut gesucht.",
};
constexpr EngineTexts kItalian = {
    "Solo Google",
    "Google + Bing",
    "%1 attende che tu risponda alla sua pagina nel browser; il controllo continua con %2. La frase su cui "
    "%1 si è fermato verrà cercata di nuovo su di esso.",
};
constexpr EngineTexts kFrench = {
    "Google seul",
    "Google + Bing",
    "%1 attend que vous répondiez à sa page dans le navigateur\u00a0; la vérification continue avec %2. La "
    "phrase sur laquelle %1 s'est arrêté y sera recherchée à nouveau.",
};
constexpr EngineTexts kSpanish = {
    "Solo Google",
    "Google + Bing",
    "%1 espera a que respondas a su página en el navegador; la comprobación sigue con %2. La frase en la que "
    "%1 se detuvo se buscará de nuevo en él.",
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

QString EnginePausedNote(int index, Engine paused, Engine goesOn)
{
    return Text(TextsFor(index).paused).arg(EngineName(paused), EngineName(goesOn));
}

} // namespace i18n
