#include "intake/document_loader.h"

#include "intake/converted_html.h"
#include "intake/document_kind.h"
#include "intake/pdf_reader.h"
#include "intake/rtf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <cmath>

#include <atomic>
#include <optional>

// What a reading thread works from and leaves behind. Shared with the thread, so that a
// called-off reading can run out on its own.
struct DocumentLoader::Job
{
    QString path;
    std::optional<QString> html; // converted content; otherwise the file is read
    bool pdf = false;
    DocumentSettings settings;
    qsizetype pieceChars = kDocumentPieceChars;
    QThread *home = nullptr; // where the finished document is to live
    std::atomic_bool stop = false;
    DocumentLoad result;
};

namespace {

std::optional<QByteArray> FileHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kDocumentSniffBytes);
}

DocumentLoad::Outcome PdfFailure(PdfReading::Outcome outcome)
{
    switch (outcome) {
    case PdfReading::Outcome::Encrypted:
        return DocumentLoad::Outcome::PdfEncrypted;
    case PdfReading::Outcome::NoText:
        return DocumentLoad::Outcome::PdfWithoutText;
    case PdfReading::Outcome::Damaged:
        return DocumentLoad::Outcome::PdfDamaged;
    case PdfReading::Outcome::NotWords:
        return DocumentLoad::Outcome::PdfNotWords;
    case PdfReading::Outcome::Read:
    case PdfReading::Outcome::Cancelled:
        break;
    }
    return DocumentLoad::Outcome::Cancelled;
}

// A PDF's paragraphs set in or smaller than its body, set so in the document (a paragraph
// a block), so that its block quotations are told as a converted document's are: a left
// margin of as many pixels as the page has points, 96 to the inch against 72, and a size
// against the document's own.
void ShapePdfParagraphs(QTextDocument &document, const QList<PdfReading::Look> &looks)
{
    qreal size = document.defaultFont().pointSizeF();
    if (size <= 0)
        size = 12;
    QTextBlock block = document.begin();
    for (qsizetype i = 0; i < looks.size() && block.isValid(); ++i, block = block.next()) {
        const PdfReading::Look &look = looks[i];
        if (look.setIn <= 0 && look.size >= 1)
            continue;
        QTextCursor cursor(block);
        if (look.setIn > 0) {
            QTextBlockFormat format;
            format.setLeftMargin(look.setIn * 96 / 72);
            cursor.mergeBlockFormat(format);
        }
        if (look.size < 1) {
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontPointSize(std::round(2 * size * look.size) / 2);
            cursor.mergeCharFormat(format);
        }
    }
}

// Runs on the reading thread.
DocumentLoad Build(const QString &path, const std::optional<QString> &html, bool pdf,
                   const DocumentSettings &settings, qsizetype pieceChars, const std::atomic_bool &stop,
                   QThread *home, const std::function<void(int, int)> &pagesRead)
{
    DocumentLoad load;
    const std::function<bool()> stopped = [&stop] { return stop.load(); };
    std::unique_ptr<QTextDocument> document = NewDocument(settings);
    if (pdf) {
        const PdfReading reading = ReadPdf(path, stopped, pagesRead);
        if (reading.outcome != PdfReading::Outcome::Read) {
            load.outcome = PdfFailure(reading.outcome);
            return load;
        }
        if (!FillFromText(*document, reading.paragraphs.join(QLatin1Char('\n')), stopped, pieceChars))
            return load; // called off
        ShapePdfParagraphs(*document, reading.looks);
        load.pagesLeftOut = reading.leftOut;
        load.paragraphs = true;
    } else if (html) {
        FillFromConvertedHtml(*document, *html);
        load.paragraphs = true;
    } else {
        QFile file(path);
        QByteArray bytes;
        bool ok = file.open(QIODevice::ReadOnly);
        if (ok) {
            bytes = file.readAll();
            ok = file.error() == QFileDevice::NoError;
        }
        if (!ok) {
            load.outcome = DocumentLoad::Outcome::Unreadable;
            load.error = QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
            return load;
        }
        if (!FillFromFileBytes(*document, bytes, stopped, pieceChars))
            return load; // called off
        load.paragraphs = LooksLikeRtf(bytes);
    }
    if (stopped())
        return load;
    document->moveToThread(home);
    load.outcome = DocumentLoad::Outcome::Loaded;
    load.document = std::move(document);
    return load;
}

} // namespace

DocumentLoader::DocumentLoader(std::shared_ptr<IDocumentConverter> converter, QObject *parent)
    : QObject(parent), m_converter(std::move(converter))
{
    if (m_converter)
        connect(m_converter.get(), &IDocumentConverter::Finished, this, &DocumentLoader::OnConverted);
}

DocumentLoader::~DocumentLoader()
{
    if (m_converter) {
        m_converter->disconnect(this);
        if (m_stage == Stage::Converting)
            m_converter->Cancel();
    }
    if (m_job)
        m_job->stop = true;
    for (const QPointer<QThread> &thread : std::as_const(m_threads)) {
        if (!thread)
            continue;
        thread->wait();
        delete thread.data(); // its deleteLater may never come to run now
    }
}

int DocumentLoader::ThreadsRunning() const
{
    int running = 0;
    for (const QPointer<QThread> &thread : m_threads)
        running += thread && !thread->isFinished();
    return running;
}

bool DocumentLoader::Start(const QString &path, const DocumentSettings &settings)
{
    if (m_stage != Stage::Idle)
        return false;
    m_path = path;
    m_settings = settings;
    // Only a regular file is looked into here: opening a pipe or a device could block
    // until something writes to it, which the reading thread may wait for, not the window.
    const std::optional<QByteArray> head =
        QFileInfo(path).isFile() ? FileHead(path) : std::optional<QByteArray>();
    // A file that cannot be opened goes to the reading, which reports why.
    if (head && IsPdf(path, *head)) {
        auto job = std::make_shared<Job>();
        job->path = path;
        job->pdf = true;
        StartReading(std::move(job));
        return true;
    }
    if (m_converter && head && NeedsConverter(path, *head)) {
        m_stage = Stage::Converting;
        emit StageChanged(m_stage);
        m_converter->Start(path);
        return true;
    }
    auto job = std::make_shared<Job>();
    job->path = path;
    StartReading(std::move(job));
    return true;
}

void DocumentLoader::OnConverted(const Conversion &conversion)
{
    if (m_stage != Stage::Converting)
        return;
    switch (conversion.outcome) {
    case Conversion::Outcome::Converted: {
        auto job = std::make_shared<Job>();
        job->path = m_path;
        job->html = conversion.html;
        StartReading(std::move(job));
        return;
    }
    case Conversion::Outcome::Missing:
        Deliver({DocumentLoad::Outcome::ConverterMissing, nullptr, {}, {}});
        return;
    case Conversion::Outcome::Failed:
        Deliver({DocumentLoad::Outcome::ConversionFailed, nullptr, {}, {}});
        return;
    }
}

void DocumentLoader::StartReading(std::shared_ptr<Job> job)
{
    job->settings = m_settings;
    job->pieceChars = m_pieceChars;
    job->home = thread();
    m_job = job;
    m_stage = Stage::Reading;
    emit StageChanged(m_stage);

    // Pages read are told from the reading thread to this one; a called-off job's go unheard.
    // The loader outlives its threads (its destructor waits for them), and a call queued to
    // it is dropped with it.
    const std::weak_ptr<Job> weak = job;
    const auto pagesRead = [this, weak](int done, int total) {
        QMetaObject::invokeMethod(
            this,
            [this, weak, done, total] {
                if (const std::shared_ptr<Job> job = weak.lock())
                    OnPagesRead(job, done, total);
            },
            Qt::QueuedConnection);
    };
    QThread *worker = QThread::create([job, pagesRead] {
        job->result = Build(job->path, job->html, job->pdf, job->settings, job->pieceChars, job->stop,
                            job->home, pagesRead);
    });
    // The thread object stays until its thread has ended, whatever became of its load.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, job] {
        m_threads.removeAll(nullptr);
        if (job != m_job || job->stop)
            return; // called off: its document (if any) goes with the job
        m_job.reset();
        Deliver(std::move(job->result));
    });
    m_threads.append(worker);
    worker->start();
}

void DocumentLoader::OnPagesRead(const std::shared_ptr<Job> &job, int done, int total)
{
    if (job == m_job && !job->stop)
        emit PagesRead(done, total);
}

void DocumentLoader::Cancel()
{
    if (m_stage == Stage::Idle)
        return;
    if (m_stage == Stage::Converting && m_converter)
        m_converter->Cancel();
    if (m_job) {
        m_job->stop = true;
        m_job.reset();
    }
    Deliver({DocumentLoad::Outcome::Cancelled, nullptr, {}, {}});
}

void DocumentLoader::Deliver(DocumentLoad result)
{
    m_stage = Stage::Idle;
    m_result = std::move(result);
    emit StageChanged(m_stage);
    emit Finished();
}
