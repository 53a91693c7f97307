#pragma once

#include "intake/document_converter.h"

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

// Turns documents into HTML by running LibreOffice headless, one process per document,
// driven by the process's signals so the caller's event loop goes on meanwhile. Each run
// gets its own throw-away user profile and work folder, so it neither waits for nor
// disturbs a LibreOffice the user has open. A run that overstays the time limit, is
// cancelled, or outlives the converter is killed together with every process it started,
// and its folder is removed.
class LibreOfficeConverter final : public IDocumentConverter
{
    Q_OBJECT
public:
    struct Options
    {
        QString program; // empty: look for soffice on the PATH and in the usual places
        int timeoutMs = 60'000;
    };

    LibreOfficeConverter();
    explicit LibreOfficeConverter(Options options);
    ~LibreOfficeConverter() override;

    void Start(const QString &path) override;
    void Cancel() override;
    bool Busy() const override;

    // One conversion, waited for in an event loop of its own: for tests and benchmarks;
    // the window never waits.
    Conversion Convert(const QString &path);
    // The HTML alone, or nothing whatever went wrong.
    std::optional<QString> ToHtml(const QString &path);

    // The soffice found on this machine, or an empty text.
    static QString FindProgram();
    // The arguments of one conversion; the input is made absolute so that no file name
    // can pass for an option.
    static QStringList Arguments(const QString &profileDir, const QString &outDir, const QString &input);

private:
    void OnProcessFinished();
    void Finish(Conversion conversion);
    void EndProcess();

    Options m_options;
    QProcess *m_process = nullptr; // a child of the converter while it runs
    std::unique_ptr<QTemporaryDir> m_work;
    QTimer *m_timeout = nullptr;
    qint64 m_group = 0;
    quint64 m_run = 0;       // which Start a deferred answer belongs to
    bool m_deferred = false; // an answer known at Start waits for the event loop
};

// The HTML LibreOffice wrote, without its pictures: they sit in files beside it that are
// gone once the conversion's folder is removed, and in the text box each would become an
// object character in the middle of the text.
QString HtmlWithoutImages(const QString &html);

// The HTML without the markers of footnotes and endnotes: in the text box a marker is glued
// to the word before it ("word1"), and a sentence holding it could never be found on the
// web. The notes' text stays, each note a paragraph of its own at the end.
QString HtmlWithoutNoteMarkers(const QString &html);
