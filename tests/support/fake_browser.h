#pragma once

#include "search/browser.h"
#include "support/qt_printers.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

// Completed as a page's text, this stands for the results page of that navigation's search
// whose first web result shows the searched phrase in its snippet (FoundPage).
inline const QString kFoundPage = QStringLiteral("<results page: a web result shows the phrase>");
// Completed as a page's text: a results page that lists web results, none showing the phrase.
inline const QString kPossiblePage = QStringLiteral("<results page: no web result shows the phrase>");

// A browser that loads nothing: it records the addresses it is sent to, and a test
// completes pages by hand, in any order (late, twice, never, another navigation's page).
class FakeBrowser final : public IBrowser
{
    Q_OBJECT
public:
    FakeBrowser();
    ~FakeBrowser() override;
    quint64 Navigate(const QString &url) override;
    QWidget *Widget() override { return m_widget; }

    bool Reread(quint64 navigation) override;
    bool IsLoading(quint64 navigation) const override { return loading && navigation == m_lastId; }

    // Reports the latest navigation as complete with this body text.
    void Complete(const QString &text) { CompleteFor(m_lastId, text); }
    void CompleteFor(quint64 navigation, const QString &text)
    {
        if (navigation == m_lastId)
            loading = false;
        const QString phrase = PhraseOf(navigation);
        emit DocumentComplete(navigation, text == kFoundPage      ? FoundPage(phrase)
                                          : text == kPossiblePage ? PossiblePage()
                                                                  : Page(text));
    }
    void CompleteWithoutBody() { emit DocumentComplete(m_lastId, PageSnapshot()); }
    void CompletePage(quint64 navigation, const PageSnapshot &page)
    {
        emit DocumentComplete(navigation, page);
    }
    // The load of the latest navigation failed without a page (refused, closed, no answer).
    void Fail()
    {
        PageSnapshot page;
        page.loadFailed = true;
        emit DocumentComplete(m_lastId, page);
    }
    static PageSnapshot Page(const QString &text)
    {
        PageSnapshot page;
        page.bodyRead = true;
        page.text = text;
        return page;
    }
    // A results page whose first result (at https://example.org/source) shows the phrase.
    static PageSnapshot FoundPage(const QString &phrase);
    static PageSnapshot PossiblePage();
    // The phrase a navigation searched (its address's q, without the quotes); empty for one
    // that was no search.
    QString PhraseOf(quint64 navigation) const;

    // What the latest navigation's page shows when it is read again (a page that draws
    // its results late); unset, the page is not read again.
    std::optional<PageSnapshot> showsNow;
    int rereads = 0;
    // The latest navigation's load is still on its way (until a test completes it).
    bool loading = false;
    bool loadsHang = false; // every new navigation stays loading until completed

    QStringList urls;
    quint64 LastId() const { return m_lastId; }
    // The searches among the addresses, in order.
    int SearchCount() const;

private:
    QPointer<QWidget> m_widget; // the window reparents it and may delete it first
    quint64 m_lastId = 0;
};
