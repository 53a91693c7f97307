#include "i18n/close_texts.h"

#include "i18n/texts.h"

#include <algorithm>

namespace i18n {

namespace {

struct CloseTexts
{
    const char *caption;
    const char *running;
    const char *unsaved;
    const char *both;
};

constexpr CloseTexts kPolish = {
    "Zamykanie programu",
    "Sprawdzanie tekstu wciąż trwa. Czy na pewno zamknąć program i przerwać sprawdzanie?",
    "Znalezione plagiaty nie zostały zapisane. Czy na pewno zamknąć program bez zapisania wyników?",
    "Sprawdzanie tekstu wciąż trwa, a znalezione plagiaty nie zostały zapisane. "
    "Czy na pewno zamknąć program?",
};

constexpr CloseTexts kEnglish = {
    "Close Korvex",
    "A check is still running. Do you really want to close Korvex and stop it?",
    "The plagiarism found has not been saved. Do you really want to close Korvex without saving the results?",
    "A check is still running and the plagiarism found has not been saved. Do you really want to close Korvex?",
};

constexpr CloseTexts kGerman = {
    "Korvex beenden",
    "Die Prüfung läuft noch. Möchten Sie Korvex wirklich beenden und die Prüfung abbrechen?",
    "Die gefundenen Plagiate wurden nicht gespeichert. Möchten Sie Korvex wirklich beenden, ohne die "
    "Ergebnisse zu speichern?",
    "Die Prüfung läuft noch, und die gefundenen Plagiate wurden nicht gespeichert. Möchten Sie Korvex "
    "wirklich beenden?",
};

constexpr CloseTexts kItalian = {
    "Chiudi Korvex",
    "Il controllo è ancora in corso. Vuoi davvero chiudere Korvex e interrompere il controllo?",
    "I plagi trovati non sono stati salvati. Vuoi davvero chiudere Korvex senza salvare i risultati?",
    "Il controllo è ancora in corso e i plagi trovati non sono stati salvati. Vuoi davvero chiudere Korvex?",
};

constexpr CloseTexts kFrench = {
    "Fermer Korvex",
    "La vérification est toujours en cours. Voulez-vous vraiment fermer Korvex et l'interrompre ?",
    "Les plagiats trouvés n'ont pas été enregistrés. Voulez-vous vraiment fermer Korvex sans enregistrer "
    "les résultats ?",
    "La vérification est toujours en cours et les plagiats trouvés n'ont pas été enregistrés. "
    "Voulez-vous vraiment fermer Korvex ?",
};

constexpr CloseTexts kSpanish = {
    "Cerrar Korvex",
    "La comprobación sigue en curso. ¿Seguro que quiere cerrar Korvex y detenerla?",
    "Los plagios encontrados no se han guardado. ¿Seguro que quiere cerrar Korvex sin guardar los resultados?",
    "La comprobación sigue en curso y los plagios encontrados no se han guardado. ¿Seguro que quiere cerrar "
    "Korvex?",
};

const CloseTexts *const kTexts[kIndexCount] = {&kPolish, &kEnglish, &kGerman, &kItalian,
                                               &kEnglish, &kFrench, &kSpanish};

const CloseTexts &For(int index)
{
    return *kTexts[std::clamp(index, 0, kIndexCount - 1)];
}

} // namespace

QString CloseCaption(int index)
{
    return Text(For(index).caption);
}

QString CloseQuestion(int index, bool running, bool unsaved)
{
    const CloseTexts &t = For(index);
    if (running && unsaved)
        return Text(t.both);
    return Text(running ? t.running : t.unsaved);
}

} // namespace i18n
