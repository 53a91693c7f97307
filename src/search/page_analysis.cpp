#include "search/page_analysis.h"

#include <algorithm>

namespace {
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

const QList<ChallengeRow> &ChallengeTable()
{
    static const QList<ChallengeRow> table = {
        {U("Aby kontynuować, wpisz widoczne poniżej znaki:"),
         U("Zatrzymano program, Zabezpieczenie Google - Aby kontynuowac przepisz obrazek i kliknij ponowanie "
           "START")},
        {U("Geben Sie die folgenden Zeichen ein, um fortzufahren:"),
         U("Gestoppt Programm, Sichern Google - Geben Sie die folgenden Zeichen ein, um fortzufahren: und "
           "klicken "
           "Sie auf Wiederholen START")},
        {U("To continue, please type the characters below:"),
         U("Stopped program, Securing Google - To continue, please type the characters below and click Retry "
           "START")},
        {U("Per continuare, digita i caratteri nell"),
         U("Programma arrestato, Protezione Google - Per continuare immagine riscrittura e fare clic su "
           "Riprova AVVIO")},
        {U("Pour continuer, saisissez les caracte`res ci-dessous"),
         U("Programme arreté, Sécurisation Google - Pour continuer, saisissez les caracte`res ci-dessous et "
           "cliquez "
           "sur Recommencer DÉBUT")},
        {U("Para continuar, introduce los caracteres que aparecen a continuación:"),
         U("Programa Detenido, Asegurar Google - Para continuar, introduce los caracteres que aparecen a "
           "continuación: y haga clic en Reintentar START")},
    };
    return table;
}

QStringList ChallengeMessages(const QString &pageText)
{
    QStringList out;
    for (const ChallengeRow &row : ChallengeTable())
        if (pageText.contains(row.trigger, Qt::CaseSensitive))
            out.append(row.message);
    return out;
}

const PhraseRow &PhrasesFor(int index)
{
    static const PhraseRow rows[7] = {
        {{U(" wyników"), U(" wynik"), U("Wyników:")},
         {U("Nie znaleziono żadnych wyników"), U("Podana fraza -")}},
        {{U("SearchAbout"), U(" result"), U(" results")},
         {U("No results found for"), U("did not match any")}},
        {{U("Ungefähr"), U(" Ergebnis"), U(" Ergebnisse")},
         {U("Keine Ergebnisse für"), U("Es wurden keine mit")}},
        {{U("Circa"), U(" risultato"), U(" risultati")},
         {U("Nessun risultato trovato per"), U("La ricerca di")}},
        {{U("SearchAbout"), U(" result"), U(" results")},
         {U("No results found for"), U("did not match any")}},
        {{U("Environ"), U(" résultat"), U(" résultats")},
         {U("Aucun résultat contenant"), U("Aucun document ne correspond")}},
        {{U("Aproximadamente"), U(" resultado"), U(" resultados")}, {U("La búsqueda de")}},
    };
    return rows[std::clamp(index, 0, 6)];
}
