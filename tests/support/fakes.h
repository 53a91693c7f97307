#pragma once

#include "app/korvex_window.h"
#include "app/services.h"
#include "support/fake_browser.h"
#include "app/form2.h"
#include "support/qt_printers.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// Message boxes that return at once and remember what they were asked to show.
class FakeMessages final : public IMessages
{
public:
    void Inform(QWidget *, const QString &text) override { informed.append(text); }
    bool Ask(QWidget *, const QString &caption, const QString &text) override
    {
        asked.append(caption + QLatin1Char('|') + text);
        return answer;
    }
    void ReportError(QWidget *, const QString &text) override { errors.append(text); }

    QStringList informed, asked, errors;
    bool answer = false;
};

class FakeDesktop final : public IDesktop
{
public:
    void OpenFile(const QString &path) override { opened.append(path); }
    QStringList opened;
};

// A converter that has nothing to offer unless a test gives it HTML, so no test starts the
// real one by accident.
class NoConverter final : public IDocumentConverter
{
public:
    std::optional<QString> ToHtml(const QString &path) override
    {
        asked.append(path);
        return html;
    }
    std::optional<QString> html;
    QStringList asked;
};

class FakeChooser final : public IFileChooser
{
public:
    QString ChooseFile(QWidget *, const QString &) override { return next; }
    QString next;
};

// The main window with every outside service stood in for, plus its dialog, as main()
// puts them together.
struct TestWindow
{
    TestWindow();
    ~TestWindow();
    FakeBrowser *browser;
    std::shared_ptr<FakeMessages> messages;
    std::shared_ptr<FakeDesktop> desktop;
    std::shared_ptr<FakeChooser> chooser;
    std::shared_ptr<NoConverter> converter;
    std::unique_ptr<TKorvex1> window;
    TForm2 *form2;
};

// A results page and a no-results page in the words of every site's language, so that
// they read the same whichever site is selected.
inline const QString kResultsPage = QString::fromUtf8(
    "Około 1 230 wyników. About 1,230 results. Ungefähr 12 Ergebnisse. Circa 7 risultati. "
    "Environ 4 résultats. Aproximadamente 5 resultados.");
inline const QString kNoResultsPage = QString::fromUtf8(
    "Nie znaleziono żadnych wyników. No results found for it. Keine Ergebnisse für. "
    "Nessun risultato trovato per. Aucun résultat contenant. La búsqueda de nada.");

// Sentences long enough to survive the preparation, one per line.
QString Sentences(int lines);

// One sentence of a started run through the stand-in browser: the pacing tick sends the
// head's search, its page answers with pageText, and the analysis judges it.
void CheckHead(TestWindow &t, const QString &pageText);
