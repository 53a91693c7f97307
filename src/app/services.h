#pragma once

#include "intake/document_converter.h"
#include "search/browser.h"
#include "search/check_run.h"
#include "sources/source_reader.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QWidget;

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
    // The same box where only the two buttons answer: Escape, closing the box or the program
    // ending while it asks is no answer at all.
    enum class Answer { Yes, No, None };
    virtual Answer AskYesNo(QWidget *parent, const QString &caption, const QString &text)
    {
        return Ask(parent, caption, text) ? Answer::Yes : Answer::No;
    }
    // The default error report: stop icon, OK button, application title.
    virtual void ReportError(QWidget *parent, const QString &text) = 0;
};

// The open-file dialog.
class IFileChooser
{
public:
    virtual ~IFileChooser() = default;
    // Returns the chosen file, or an empty text when the user cancelled.
    virtual QString ChooseFile(QWidget *parent, const QString &filter) = 0;
};

// The save-file dialog.
class ISaveChooser
{
public:
    virtual ~ISaveChooser() = default;
    // Returns the file to write, or an empty text when the user cancelled. suggestedName is
    // the file name the dialog offers first.
    virtual QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName,
                                   const QString &filter) = 0;
};

// The desktop's own "open" action on a file or a web address.
class IDesktop
{
public:
    virtual ~IDesktop() = default;
    virtual void OpenFile(const QString &path) = 0;
    // Shows the address in the user's web browser; the callers pass only web addresses.
    virtual void OpenUrl(const QUrl &url) = 0;
};

// Everything from outside that the window uses. Unset members get the real services.
struct KorvexServices
{
    IBrowser *browser = nullptr; // owned by the window once passed in
    // Bing's searches, in a browser of their own so that a page shown to the user for one
    // engine is never navigated away by the other's searches. Without one, with a stand-in
    // browser given, Bing shares it; with the program's own browser the window makes one.
    IBrowser *bingBrowser = nullptr; // owned by the window once passed in
    std::shared_ptr<IMessages> messages;
    std::shared_ptr<IDocumentConverter> converter;
    std::shared_ptr<IFileChooser> fileChooser;
    std::shared_ptr<IDesktop> desktop;
    std::shared_ptr<ISaveChooser> saveChooser;
    RunTiming timing;         // the pace and the delays of a check run
    QString runStatePath;     // where an unfinished check is kept; empty: the user's data folder
    QString resultsFolder;    // where plagiat.csv goes; empty: the folder of the executable
    QString preferencesPath;  // the user's choices kept between sessions; empty: the settings file
    int leftOutDelayMs = 300; // from the last change of the text to its grey marks
    // Reads the pages findings name. With the program's own browser and none given, the
    // window makes one that reads as sourceReading says; with a stand-in browser and none
    // given, no source page is read.
    ISourceReader *sources = nullptr; // owned by the window once passed in
    SourceReading sourceReading;
};
