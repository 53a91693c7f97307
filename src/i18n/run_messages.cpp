#include "i18n/run_messages.h"

#include "i18n/evidence_texts.h"
#include "i18n/texts.h"

#include <algorithm>
#include <iterator>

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

// Taking up a check that an earlier session left unfinished, and the run's clock.
struct ResumeTexts
{
    const char *question; // %1 sentences checked of %2, %3 found on the web
    const char *caption;
    const char *clock;       // %1 time left, %2 time the check has run
    const char *paceChanged; // %1 the pace before the stop, %2 the pace after it, in seconds
    const char *timeLeft;    // %1 time left, as the clock says it
    const char *unreadable;  // %1 the file the kept check has been put aside as
};

constexpr ResumeTexts kResumeTexts[] = {
    {"Znaleziono niedokończone sprawdzanie: sprawdzono %1 z %2 zdań, %3 znaleziono w sieci. "
     "Czy wznowić je?\n(Tak: tekst i wyniki wrócą, a Start będzie kontynuował sprawdzanie. "
     "Nie: zostanie ono porzucone)",
     "Niedokończone sprawdzanie", "Pozostało: %1  Trwa: %2", "Tempo %1 → %2 s po zatrzymaniu",
     "Pozostało: %1",
     "Niedokończonego sprawdzania z poprzedniej sesji nie da się odczytać, więc nie można go wznowić. "
     "Jego plik zachowano jako %1."},
    {"An unfinished check was found: %1 of %2 sentences checked, %3 found on the web. "
     "Resume it?\n(Yes: the text and the findings come back, and Start goes on with the check. "
     "No: the check is discarded)",
     "Unfinished check", "Time left: %1  Elapsed: %2", "Pace %1 → %2 s after the stop", "Time left: %1",
     "The unfinished check of an earlier session cannot be read, so it cannot be resumed. "
     "Its file has been kept as %1."},
    {"Es gibt eine nicht abgeschlossene Prüfung: %1 von %2 Sätzen geprüft, %3 im Internet gefunden. "
     "Soll sie fortgesetzt werden?\n(Ja: Text und Funde werden wiederhergestellt, „Starten“ setzt die "
     "Prüfung fort. Nein: Die Prüfung wird verworfen)",
     "Nicht abgeschlossene Prüfung", "Restzeit: %1  Bisher: %2", "Tempo %1 → %2 s nach dem Halt",
     "Restzeit: %1",
     "Die nicht abgeschlossene Prüfung einer früheren Sitzung kann nicht gelesen und daher nicht "
     "fortgesetzt werden. Ihre Datei wurde als %1 aufbewahrt."},
    {"È stato trovato un controllo non terminato: %1 frasi su %2 controllate, %3 trovate sul web. "
     "Vuoi riprenderlo?\n(Sì: il testo e i risultati tornano e «Inizio» prosegue il controllo. "
     "No: il controllo viene scartato)",
     "Controllo non terminato", "Tempo rimanente: %1  Trascorso: %2", "Ritmo %1 → %2 s dopo l'arresto",
     "Tempo rimanente: %1",
     "Il controllo non terminato di una sessione precedente non si può leggere, quindi non può essere "
     "ripreso. Il suo file è stato conservato come %1."},
    {"An unfinished check was found: %1 of %2 sentences checked, %3 found on the web. "
     "Resume it?\n(Yes: the text and the findings come back, and Start goes on with the check. "
     "No: the check is discarded)",
     "Unfinished check", "Time left: %1  Elapsed: %2", "Pace %1 → %2 s after the stop", "Time left: %1",
     "The unfinished check of an earlier session cannot be read, so it cannot be resumed. "
     "Its file has been kept as %1."},
    {"Une vérification inachevée a été trouvée\u00a0: %1 phrases vérifiées sur %2, %3 trouvées sur le web. "
     "Faut-il la reprendre\u00a0?\n(Oui\u00a0: le texte et les résultats reviennent, et "
     "«\u00a0Commencer\u00a0» "
     "poursuit la vérification. Non\u00a0: la vérification est abandonnée)",
     "Vérification inachevée", "Temps restant\u00a0: %1  Écoulé\u00a0: %2",
     "Rythme %1 → %2\u00a0s après l'arrêt", "Temps restant\u00a0: %1",
     "La vérification inachevée d'une session précédente ne peut pas être lue\u00a0; elle ne peut donc pas "
     "être reprise. Son fichier a été conservé sous le nom %1."},
    {"Se ha encontrado una comprobación sin terminar: %1 de %2 frases comprobadas, %3 encontradas en la web. "
     "¿Quieres reanudarla?\n(Sí: el texto y los resultados vuelven y «Comenzar» sigue con la comprobación. "
     "No: la comprobación se descarta)",
     "Comprobación sin terminar", "Tiempo restante: %1  Transcurrido: %2", "Ritmo %1 → %2 s tras la parada",
     "Tiempo restante: %1",
     "La comprobación sin terminar de una sesión anterior no se puede leer, así que no se puede reanudar. "
     "Su archivo se ha guardado como %1."},
};
static_assert(std::size(kResumeTexts) == kIndexCount);

const ResumeTexts &ResumeFor(int index)
{
    return kResumeTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace

QString ResumeQuestion(int index, int checked, int total, int found)
{
    return Text(ResumeFor(index).question).arg(checked).arg(total).arg(found);
}

QString ResumeCaption(int index)
{
    return Text(ResumeFor(index).caption);
}

QString Duration(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PaceChanged(int index, int before, int after)
{
    return Text(ResumeFor(index).paceChanged).arg(before).arg(after);
}

QString RunClockPaceChanged(int index, qint64 secondsLeft, int before, int after)
{
    return Text(ResumeFor(index).timeLeft).arg(Duration(secondsLeft)) + QLatin1String("  ") +
           PaceChanged(index, before, after);
}

QString RunClock(int index, qint64 secondsLeft, qint64 secondsElapsed)
{
    return Text(ResumeFor(index).clock).arg(Duration(secondsLeft), Duration(secondsElapsed));
}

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
    case StopReason::TooSlow:
        return Text(EvidenceTextsFor(index).tooSlow);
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

QString KeptCheckUnreadable(int index, const QString &keptAs)
{
    return Text(ResumeFor(index).unreadable).arg(keptAs);
}

} // namespace i18n
