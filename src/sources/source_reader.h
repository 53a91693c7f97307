#pragma once

#include "sources/source_text.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// How source pages are read, as the settings file's group "sources" sets it.
struct SourceReading
{
    // Pages on the machine itself or a private network may be read (the tests' fake site on
    // loopback); never for a user.
    bool allowLocalAddresses = false;
    int timeoutMs = 20000;        // a page not read by then is skipped
    int maxTextChars = 2'000'000; // a page whose text is longer is skipped
    int maxHtmlBytes = 2'000'000; // a web page that is larger is skipped
    int maxPdfBytes = 20'000'000; // a PDF that is larger is skipped
    // A PDF is read by this program in a reading mode of its own (see pdf_source_child.h),
    // in a child process held to pdfMemoryBytes of address space and the page's time.
    QString pdfReaderProgram;
    qint64 pdfMemoryBytes = 1'536LL * 1024 * 1024;
};

// What a check needs of a reader of web pages other than the search site's: the text of a
// finding's source page, read once in the background, away from the browser the user sees.
class ISourceReader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ISourceReader() override = default;

    // Starts reading the page at address and returns at once; PageRead or PageFailed
    // follows, once, for this address. The page is matched against the phrases where it is
    // read, away from the window's thread.
    virtual void Read(const QString &address, const QStringList &phrases) = 0;

signals:
    // The page's visible text and its title, and what it shows of the phrases (MatchOnSource).
    void PageRead(const QString &address, const QString &title, const QString &text,
                  const QList<SourceMatch> &matches);
    // Nothing to read: refused, unreachable, too slow, too large, not a web page.
    void PageFailed(const QString &address);
};
