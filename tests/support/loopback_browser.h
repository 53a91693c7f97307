#pragma once

#include "search/browser.h"

#include <QStringList>

class WebEngineBrowser;
class LoopbackGuard;

// The real browser for tests that must stay on this machine: every address on a search
// host (www.google.*) is sent to the fake site at origin instead, with its path and query
// untouched, and any request the engine makes to another place is blocked and recorded.
class LoopbackBrowser final : public IBrowser
{
    Q_OBJECT
public:
    explicit LoopbackBrowser(const QString &origin, QWidget *parentWidget = nullptr);
    ~LoopbackBrowser() override;

    quint64 Navigate(const QString &url) override;
    QWidget *Widget() override;
    bool Reread(quint64 navigation) override;
    bool IsLoading(quint64 navigation) const override;

    // Addresses the program asked for, before rewriting.
    QStringList asked;
    // Every address the engine requested, and those that were blocked for leaving the fake site.
    QStringList Requested() const;
    QStringList Blocked() const;

private:
    QString m_origin;
    WebEngineBrowser *m_inner;
    LoopbackGuard *m_guard;
};
