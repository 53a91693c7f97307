#include "search/page_analysis.h"

#include "app/korvex_window.h"
#include "app/widgets.h"

#include <QLabel>
#include <QRadioButton>
#include <QTimer>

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
         U("Zatrzymano program, Zabezpieczenie Google - Aby kontynuowac przepisz obrazek i kliknij ponowanie START")},
        {U("Geben Sie die folgenden Zeichen ein, um fortzufahren:"),
         U("Gestoppt Programm, Sichern Google - Geben Sie die folgenden Zeichen ein, um fortzufahren: und klicken "
           "Sie auf Wiederholen START")},
        {U("To continue, please type the characters below:"),
         U("Stopped program, Securing Google - To continue, please type the characters below and click Retry START")},
        {U("Per continuare, digita i caratteri nell"),
         U("Programma arrestato, Protezione Google - Per continuare immagine riscrittura e fare clic su Riprova AVVIO")},
        {U("Pour continuer, saisissez les caracte`res ci-dessous"),
         U("Programme arreté, Sécurisation Google - Pour continuer, saisissez les caracte`res ci-dessous et cliquez "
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
        {{U(" wyników"), U(" wynik"), U("Wyników:")}, {U("Nie znaleziono żadnych wyników"), U("Podana fraza -")}},
        {{U("SearchAbout"), U(" result"), U(" results")}, {U("No results found for"), U("did not match any")}},
        {{U("Ungefähr"), U(" Ergebnis"), U(" Ergebnisse")}, {U("Keine Ergebnisse für"), U("Es wurden keine mit")}},
        {{U("Circa"), U(" risultato"), U(" risultati")}, {U("Nessun risultato trovato per"), U("La ricerca di")}},
        {{U("SearchAbout"), U(" result"), U(" results")}, {U("No results found for"), U("did not match any")}},
        {{U("Environ"), U(" résultat"), U(" résultats")},
         {U("Aucun résultat contenant"), U("Aucun document ne correspond")}},
        {{U("Aproximadamente"), U(" resultado"), U(" resultados")}, {U("La búsqueda de")}},
    };
    return rows[std::clamp(index, 0, 6)];
}

bool IsHit(int index, const QString &pageText)
{
    const PhraseRow &row = PhrasesFor(index);
    const auto occurs = [&](const QString &p) { return pageText.contains(p, Qt::CaseSensitive); };
    return std::any_of(row.results.begin(), row.results.end(), occurs) &&
           std::none_of(row.noResults.begin(), row.noResults.end(), occurs);
}

void TKorvex1::WebBrowser1DocumentComplete(quint64 navigation, bool bodyRead, const QString &text)
{
    const bool isSearchPage = navigation != 0 && navigation == m_searchNavigation;
    if (!bodyRead) {
        // Nothing to store; the search's page still counts as arrived, with no text to
        // find the phrase in, so it is not left waiting for another page.
        if (isSearchPage) {
            m_searchPageArrived = true;
            m_searchPageRead = false;
            if (m_analysisDue)
                AnalysePage();
        }
        Messages().ReportError(this, QStringLiteral("The page has no body text to read."));
        return;
    }
    ListBoxPlagiat.SetText(text);
    const QStringList messages = ChallengeMessages(ListBoxPlagiat.Text());
    if (!messages.isEmpty()) {
        // The sentence behind this page was never really searched: forget its analysis and
        // leave it at the head, so the first tick after the user answers searches it again.
        Timer1->stop();
        m_searchNavigation = 0;
        m_searchPageArrived = false;
        m_analysisDue = false;
    }
    for (const QString &message : messages) {
        BitBtn1Click();
        ShowBrowserPane();
        RadioButton2->setChecked(true); // runs RadioButton2Click when it was not selected
        Labelodliczanie->setText(QStringLiteral("30"));
        RadioButton1->setVisible(true);
        RadioButton2->setVisible(true);
        RadioButton3->setVisible(true);
        Label31->setVisible(true);
        Messages().Inform(this, message);
    }
    if (!messages.isEmpty())
        return;
    if (isSearchPage) {
        m_searchPageArrived = true;
        m_searchPageRead = true;
        if (m_analysisDue)
            AnalysePage();
    }
}

void TKorvex1::Timer1Timer()
{
    Timer1->stop();
    // Classify only the page the current search produced: if it has not completed yet,
    // the analysis runs when it does.
    if (m_searchNavigation != 0 && !m_searchPageArrived) {
        m_analysisDue = true;
        return;
    }
    AnalysePage();
}

void TKorvex1::AnalysePage()
{
    const bool pageRead = m_searchNavigation == 0 || m_searchPageRead;
    m_searchNavigation = 0;
    m_searchPageArrived = false;
    m_searchPageRead = false;
    m_analysisDue = false;

    const int index = SiteIndex();
    if (pageRead && IsHit(index, ListBoxPlagiat.Text())) {
        if (!Label1zdanie.contains(QLatin1Char('"'))) {
            Button6Click();
            Button7Click();
        } else {
            Button16Click();
        }
    }
    if (!memoplagiat.IsEmpty()) {
        Memoplagiat2.Append(memoplagiat.Line(0));
        memoplagiat.Delete(0);
    }
    Labellinijki->setText(QString::number(memoplagiat.Count()));
}
