#pragma once

#include "search/page_snapshot.h"

#include <QObject>
#include <QString>

class QWidget;

// What a check run needs of an embedded web browser: load an address, and hear back what the
// top document shows each time one completes (or the load fails).
class IBrowser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IBrowser() override = default;

    // Starts loading and returns at once; returns the id of this navigation.
    virtual quint64 Navigate(const QString &url) = 0;
    // The widget that shows the page (sized by the window, never hidden).
    virtual QWidget *Widget() = 0;
    // Reads the page of this navigation again, as it stands now (a page may draw its
    // results by script after loading). True when a new DocumentComplete for it will follow;
    // false when the browser no longer shows that navigation's page.
    virtual bool Reread(quint64 navigation) = 0;
    // True while this navigation's page is still on its way: loading, or being read.
    virtual bool IsLoading(quint64 navigation) const = 0;

signals:
    // A document finished loading, or its load failed (page.loadFailed, page.httpStatus).
    // navigation is the id Navigate returned for the load this document belongs to (0 when
    // it belongs to none, such as a link the user followed or the blank page after a
    // renderer crash). page.bodyRead is false when the document had no body that could be
    // read.
    void DocumentComplete(quint64 navigation, const PageSnapshot &page);
};
