#pragma once

#include <QObject>
#include <QString>

class QWidget;

// What a check run needs of an embedded web browser: load an address, and hear back the
// visible text of the top document each time one completes.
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

signals:
    // A document finished loading (successfully or as an error page). navigation is the id
    // Navigate returned for the load this document belongs to (0 when it belongs to none,
    // such as a link the user followed). bodyRead is false when the document had no body
    // whose text could be read (or the renderer went away before it could be read); text
    // is then empty.
    void DocumentComplete(quint64 navigation, bool bodyRead, const QString &text);
};
