#include "i18n/run_messages.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

struct RunTexts
{
    // Stop messages; httpError holds %1 for the status.
    const char *challenge, *consent, *httpError, *unknown, *noAnswer;
    const char *question, *questionCaption;
};

// Each message names the Start button by its caption in the same language. French keeps its
// no-break spaces before ":" and "?" and inside the guillemets.
constexpr RunTexts kPolish = {
    "Sprawdzanie zostało zatrzymane: wyszukiwarka chce się upewnić, że nie jesteś robotem. "
    "Przejdź jej weryfikację w przeglądarce, a potem ponownie naciśnij Start.",
    "Sprawdzanie zostało zatrzymane: wyszukiwarka pyta o zgodę na pliki cookie. "
    "Zaakceptuj je lub odrzuć w przeglądarce, a potem ponownie naciśnij Start.",
    "Sprawdzanie zostało zatrzymane: wyszukiwarka odpowiedziała błędem HTTP %1. "
    "Odczekaj kilka minut, a potem ponownie naciśnij Start.",
    "Sprawdzanie zostało zatrzymane: wyszukiwarka pokazała stronę, której Korvex nie umie odczytać. "
    "Obejrzyj ją w przeglądarce, a potem ponownie naciśnij Start.",
    "Sprawdzanie zostało zatrzymane: nie udało się połączyć z wyszukiwarką. "
    "Sprawdź połączenie z internetem, a potem ponownie naciśnij Start.",
    "Tekst zmienił się od rozpoczęcia tego sprawdzania. Czy sprawdzić nowy tekst od początku?\n"
    "(Nie: kontynuuj wcześniejsze sprawdzanie)",
    "Tekst został zmieniony",
};

constexpr RunTexts kEnglish = {
    "The check has stopped: the search site wants to make sure you are not a robot. "
    "Answer its check in the browser, then press Start again.",
    "The check has stopped: the search site is asking about cookies. "
    "Accept or refuse them in the browser, then press Start again.",
    "The check has stopped: the search site answered with HTTP error %1. "
    "Wait a few minutes, then press Start again.",
    "The check has stopped: the search site showed a page that Korvex cannot read. "
    "Look at the page in the browser, then press Start again.",
    "The check has stopped: the search site could not be reached. "
    "Check your Internet connection, then press Start again.",
    "The text has changed since this check began. Check the new text from the beginning?\n"
    "(No: go on with the earlier check)",
    "Text changed",
};

constexpr RunTexts kGerman = {
    "Die Prüfung wurde angehalten: Die Suchmaschine möchte sicherstellen, dass Sie kein Roboter sind. "
    "Bestätigen Sie das im Browser und klicken Sie dann erneut auf „Starten“.",
    "Die Prüfung wurde angehalten: Die Suchmaschine fragt nach Ihrer Einwilligung zu Cookies. "
    "Akzeptieren oder lehnen Sie die Cookies im Browser ab und klicken Sie dann erneut auf „Starten“.",
    "Die Prüfung wurde angehalten: Die Suchmaschine hat mit dem HTTP-Fehler %1 geantwortet. "
    "Warten Sie einige Minuten und klicken Sie dann erneut auf „Starten“.",
    "Die Prüfung wurde angehalten: Die Suchmaschine hat eine Seite angezeigt, die Korvex nicht lesen kann. "
    "Sehen Sie sich die Seite im Browser an und klicken Sie dann erneut auf „Starten“.",
    "Die Prüfung wurde angehalten: Die Suchmaschine ist nicht erreichbar. "
    "Prüfen Sie Ihre Internetverbindung und klicken Sie dann erneut auf „Starten“.",
    "Der Text wurde geändert, seit diese Prüfung begonnen hat. Soll der neue Text von Anfang an geprüft "
    "werden?\n(Nein: die bisherige Prüfung fortsetzen)",
    "Text geändert",
};

constexpr RunTexts kItalian = {
    "Controllo interrotto: il motore di ricerca vuole verificare che tu non sia un robot. "
    "Completa la verifica nel browser, poi premi di nuovo «Inizio».",
    "Controllo interrotto: il motore di ricerca chiede il consenso ai cookie. "
    "Accetta o rifiuta i cookie nel browser, poi premi di nuovo «Inizio».",
    "Controllo interrotto: il motore di ricerca ha risposto con l'errore HTTP %1. "
    "Attendi qualche minuto, poi premi di nuovo «Inizio».",
    "Controllo interrotto: il motore di ricerca ha mostrato una pagina che Korvex non riesce a leggere. "
    "Guarda la pagina nel browser, poi premi di nuovo «Inizio».",
    "Controllo interrotto: impossibile raggiungere il motore di ricerca. "
    "Verifica la connessione a Internet, poi premi di nuovo «Inizio».",
    "Il testo è cambiato dall'inizio di questo controllo. Vuoi controllare il nuovo testo dall'inizio?\n"
    "(No: continua il controllo precedente)",
    "Testo modificato",
};

constexpr RunTexts kFrench = {
    "Vérification interrompue\u00a0: le moteur de recherche veut s'assurer que vous n'êtes pas un robot. "
    "Effectuez sa vérification dans le navigateur, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Vérification interrompue\u00a0: le moteur de recherche demande votre accord pour les cookies. "
    "Acceptez-les ou refusez-les dans le navigateur, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Vérification interrompue\u00a0: le moteur de recherche a répondu par l'erreur HTTP %1. "
    "Patientez quelques minutes, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Vérification interrompue\u00a0: le moteur de recherche a affiché une page que Korvex ne sait pas lire. "
    "Consultez-la dans le navigateur, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Vérification interrompue\u00a0: impossible de joindre le moteur de recherche. "
    "Vérifiez votre connexion Internet, puis cliquez à nouveau sur «\u00a0Commencer\u00a0».",
    "Le texte a changé depuis le début de cette vérification. Faut-il vérifier le nouveau texte depuis le "
    "début\u00a0?\n(Non\u00a0: poursuivre la vérification précédente)",
    "Texte modifié",
};

constexpr RunTexts kSpanish = {
    "Comprobación detenida: el buscador quiere asegurarse de que no eres un robot. "
    "Completa su verificación en el navegador y vuelve a pulsar «Comenzar».",
    "Comprobación detenida: el buscador pide tu consentimiento para las cookies. "
    "Acéptalas o recházalas en el navegador y vuelve a pulsar «Comenzar».",
    "Comprobación detenida: el buscador ha respondido con el error HTTP %1. "
    "Espera unos minutos y vuelve a pulsar «Comenzar».",
    "Comprobación detenida: el buscador ha mostrado una página que Korvex no sabe leer. "
    "Revísala en el navegador y vuelve a pulsar «Comenzar».",
    "Comprobación detenida: no se ha podido conectar con el buscador. "
    "Comprueba tu conexión a Internet y vuelve a pulsar «Comenzar».",
    "El texto ha cambiado desde que empezó esta comprobación. ¿Quieres comprobar el nuevo texto desde el "
    "principio?\n(No: seguir con la comprobación anterior)",
    "Texto modificado",
};

const RunTexts *const kRunTexts[kIndexCount] = {&kPolish,  &kEnglish, &kGerman, &kItalian,
                                                &kEnglish, &kFrench,  &kSpanish};

const RunTexts &TextsFor(int index)
{
    return *kRunTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace

QString RunStopMessage(int index, StopReason reason, int httpStatus)
{
    const RunTexts &t = TextsFor(index);
    switch (reason) {
    case StopReason::Challenge:
        return Text(t.challenge);
    case StopReason::Consent:
        return Text(t.consent);
    case StopReason::HttpError:
        return Text(t.httpError).arg(httpStatus);
    case StopReason::Unknown:
        return Text(t.unknown);
    case StopReason::NoAnswer:
        return Text(t.noAnswer);
    }
    return Text(t.unknown);
}

QString TextChangedQuestion(int index)
{
    return Text(TextsFor(index).question);
}

QString TextChangedCaption(int index)
{
    return Text(TextsFor(index).questionCaption);
}

} // namespace i18n
