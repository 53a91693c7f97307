#pragma once

#include "search/browser.h"
#include "support/qt_printers.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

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

    // Reports the latest navigation as complete with this body text.
    void Complete(const QString &text) { emit DocumentComplete(m_lastId, true, text); }
    void CompleteFor(quint64 navigation, const QString &text) { emit DocumentComplete(navigation, true, text); }
    void CompleteWithoutBody() { emit DocumentComplete(m_lastId, false, QString()); }

    QStringList urls;
    quint64 LastId() const { return m_lastId; }
    // The searches among the addresses, in order.
    int SearchCount() const;

private:
    QPointer<QWidget> m_widget; // the window reparents it and may delete it first
    quint64 m_lastId = 0;
};
