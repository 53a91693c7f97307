#pragma once

#include "intake/document_converter.h"
#include "intake/plain_reading.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <memory>

class QTextDocument;
class QThread;

// What became of a document's loading.
struct DocumentLoad
{
    enum class Outcome {
        Loaded,           // document holds the new content
        Unreadable,       // the file could not be read; error names it and says why
        ConverterMissing, // a document that needs LibreOffice, which is not there
        ConversionFailed, // LibreOffice could not convert it
        PdfEncrypted,     // a PDF that opens only with a password
        PdfWithoutText,   // a PDF of pictures of pages
        PdfDamaged,       // a PDF that cannot be read
        PdfNotWords,      // a PDF whose text cannot be read as words
        Cancelled,        // the user called it off
    };
    Outcome outcome = Outcome::Cancelled;
    std::unique_ptr<QTextDocument> document;
    QString error;
    QList<int> pagesLeftOut; // of a PDF loaded, from 1: those whose text was not words
    // Each block of the document is a paragraph of its own (a converted document, RTF, a
    // PDF's paragraphs); a plain text's blocks are its lines.
    bool paragraphs = false;
};

// Loads a document file into a new text document without holding up the event loop: a
// document that needs converting goes to the converter, and the reading and building of
// the text (seconds for a file of tens of megabytes, or a PDF of hundreds of pages) is done
// on a thread of its own. One load at a time.
class DocumentLoader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentLoader)

public:
    enum class Stage { Idle, Converting, Reading };

    DocumentLoader(std::shared_ptr<IDocumentConverter> converter, QObject *parent = nullptr);
    // Calls off a load under way and waits for its reading thread, if any, to stop.
    ~DocumentLoader() override;

    // Starts loading; false (and nothing happens) while another load is under way. The new
    // document gets the settings given. Finished follows from the event loop.
    bool Start(const QString &path, const DocumentSettings &settings);
    // Calls off the load under way: Finished follows at once with Cancelled.
    void Cancel();
    Stage CurrentStage() const { return m_stage; }
    QString Path() const { return m_path; }
    // The outcome of the load that just finished, for the receiver of Finished to take.
    DocumentLoad TakeResult() { return std::move(m_result); }

    // Characters of plain text put into the new document at a time, between which a
    // reading can be called off.
    void SetPieceChars(qsizetype chars) { m_pieceChars = chars; }
    // Reading threads still running, those of called-off loads included.
    int ThreadsRunning() const;

signals:
    void StageChanged(DocumentLoader::Stage stage);
    // A PDF being read: pages done of all its pages, after each page.
    void PagesRead(int done, int total);
    void Finished();

private:
    struct Job;
    void OnConverted(const Conversion &conversion);
    void StartReading(std::shared_ptr<Job> job);
    void OnPagesRead(const std::shared_ptr<Job> &job, int done, int total);
    void Deliver(DocumentLoad result);

    std::shared_ptr<IDocumentConverter> m_converter;
    Stage m_stage = Stage::Idle;
    QString m_path;
    DocumentSettings m_settings;
    std::shared_ptr<Job> m_job; // the reading under way
    QList<QPointer<QThread>> m_threads;
    qsizetype m_pieceChars = kDocumentPieceChars;
    DocumentLoad m_result;
};
