#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QWidget;

// What the window needs of an embedded web browser: load an address, and hear back
// the visible text of the top document each time one completes.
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
    // whose text could be read; text is then empty.
    void DocumentComplete(quint64 navigation, bool bodyRead, const QString &text);
};

// The message boxes of the program. Kept behind an interface so that tests never
// meet a modal box.
class IMessages
{
public:
    virtual ~IMessages() = default;
    // Plain box with one OK button and the application title as caption.
    virtual void Inform(QWidget *parent, const QString &text) = 0;
    // Yes/No box with a question icon; true for Yes.
    virtual bool Ask(QWidget *parent, const QString &caption, const QString &text) = 0;
    // The default error report: stop icon, OK button, application title.
    virtual void ReportError(QWidget *parent, const QString &text) = 0;
};

// What became of a document's conversion.
struct Conversion
{
    enum class Outcome {
        Converted, // html holds the document
        Missing,   // no converter program on this machine
        Failed,    // the converter ran and gave nothing usable (an error, a crash, its time limit)
    };
    Outcome outcome = Outcome::Failed;
    QString html;
};

// Turns a document file into HTML that a rich-text box can show. A conversion can take
// long (a converter starting, a big document), so it runs while the window goes on.
class IDocumentConverter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IDocumentConverter() override = default;
    // Starts converting; Finished follows once, from the event loop, unless Cancel comes
    // first. One conversion at a time: a Start during another one cancels it.
    virtual void Start(const QString &path) = 0;
    // Ends the conversion under way at once, with everything it started; nothing follows.
    virtual void Cancel() = 0;
    virtual bool Busy() const = 0;

signals:
    void Finished(const Conversion &conversion);
};

// The open-file dialog.
class IFileChooser
{
public:
    virtual ~IFileChooser() = default;
    // Returns the chosen file, or an empty text when the user cancelled.
    virtual QString ChooseFile(QWidget *parent, const QString &filter) = 0;
};

// The desktop's own "open" action on a file.
class IDesktop
{
public:
    virtual ~IDesktop() = default;
    virtual void OpenFile(const QString &path) = 0;
};

// Everything from outside that the window uses. Unset members get the real services.
struct KorvexServices
{
    IBrowser *browser = nullptr; // owned by the window once passed in
    std::shared_ptr<IMessages> messages;
    std::shared_ptr<IDocumentConverter> converter;
    std::shared_ptr<IFileChooser> fileChooser;
    std::shared_ptr<IDesktop> desktop;
};
