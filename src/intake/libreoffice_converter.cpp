#include "intake/libreoffice_converter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

LibreOfficeConverter::LibreOfficeConverter() : LibreOfficeConverter(Options{})
{
}

LibreOfficeConverter::LibreOfficeConverter(Options options) : m_options(std::move(options))
{
}

QString LibreOfficeConverter::FindProgram()
{
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    for (const QString &path : {QStringLiteral("/usr/lib/libreoffice/program/soffice"),
                                QStringLiteral("/opt/libreoffice/program/soffice")}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

QStringList LibreOfficeConverter::Arguments(const QString &profileDir, const QString &outDir,
                                            const QString &input)
{
    return {
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(profileDir).toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"),
        QStringLiteral("html"),
        QStringLiteral("--outdir"),
        outDir,
        QFileInfo(input).absoluteFilePath(),
    };
}

QString HtmlWithoutImages(const QString &html)
{
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString result = html;
    result.remove(image);
    return result;
}

QString HtmlWithoutNoteMarkers(const QString &html)
{
    // The anchor in the text and the number opening the note itself, for footnotes and
    // endnotes alike, whatever the version puts around the number.
    static const QRegularExpression marker(
        QStringLiteral("<a\\b[^>]*\\bhref=\"#sd(?:foot|end)note\\d+(?:sym|anc)\"[^>]*>.*?</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString result = html;
    result.remove(marker);
    return result;
}

namespace {

// Kills the whole process group: soffice is a launcher that starts the office itself as
// a child, and killing only the launcher would leave the office running.
void KillGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
}

QString DecodeHtml(const QByteArray &bytes)
{
    const auto encoding = QStringConverter::encodingForHtml(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

} // namespace

LibreOfficeConverter::~LibreOfficeConverter()
{
    Cancel();
}

std::optional<QString> LibreOfficeConverter::ToHtml(const QString &path)
{
    Conversion conversion = Convert(path);
    if (conversion.outcome != Conversion::Outcome::Converted)
        return std::nullopt;
    return std::move(conversion.html);
}

Conversion LibreOfficeConverter::Convert(const QString &path)
{
    Conversion result;
    QEventLoop loop;
    const QMetaObject::Connection done = connect(this, &IDocumentConverter::Finished, &loop,
                                                 [&](const Conversion &c) {
                                                     result = c;
                                                     loop.quit();
                                                 });
    Start(path);
    if (Busy())
        loop.exec();
    disconnect(done);
    return result;
}

bool LibreOfficeConverter::Busy() const
{
    return m_process != nullptr || m_work != nullptr || m_deferred;
}

void LibreOfficeConverter::Start(const QString &path)
{
    Cancel();
    const quint64 run = ++m_run;
    // An answer known at once still comes from the event loop, as the others do.
    const auto answerLater = [this, run](Conversion::Outcome outcome) {
        m_deferred = true;
        QTimer::singleShot(0, this, [this, run, outcome] {
            if (run != m_run)
                return;
            m_deferred = false;
            emit Finished({outcome, {}});
        });
    };

    const QString program = m_options.program.isEmpty() ? FindProgram() : m_options.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return answerLater(Conversion::Outcome::Missing);
    if (!QFileInfo(path).isFile())
        return answerLater(Conversion::Outcome::Failed);
    m_work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvex-convert-XXXXXX"));
    const QString profileDir = m_work->filePath(QStringLiteral("profile"));
    const QString outDir = m_work->filePath(QStringLiteral("out"));
    if (!m_work->isValid() || !QDir().mkpath(outDir)) {
        m_work.reset();
        return answerLater(Conversion::Outcome::Failed);
    }

    m_process = new QProcess(this);
    m_process->setProgram(program);
    m_process->setArguments(Arguments(profileDir, outDir, path));
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->setWorkingDirectory(m_work->path());
    m_process->setChildProcessModifier([] {
        // A group of its own, so that the office it starts can be ended with it; and should
        // this program be killed outright, the launcher goes too.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    connect(m_process, &QProcess::finished, this, &LibreOfficeConverter::OnProcessFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        // Not from inside the process's own signal, which may come from start() itself.
        QTimer::singleShot(0, this, [this, run] {
            if (run != m_run)
                return;
            EndProcess();
            Finish({Conversion::Outcome::Failed, {}});
        });
    });
    if (!m_timeout) {
        m_timeout = new QTimer(this);
        m_timeout->setSingleShot(true);
        connect(m_timeout, &QTimer::timeout, this, [this] {
            EndProcess();
            Finish({Conversion::Outcome::Failed, {}});
        });
    }
    m_timeout->start(m_options.timeoutMs);
    m_process->start();
    m_group = m_process->processId();
}

void LibreOfficeConverter::EndProcess()
{
    if (m_timeout)
        m_timeout->stop();
    if (!m_process)
        return;
    QProcess *process = std::exchange(m_process, nullptr);
    process->disconnect(this);
    KillGroup(m_group);
    m_group = 0;
    if (process->state() != QProcess::NotRunning)
        process->waitForFinished(5'000); // reaps the launcher; it was killed, so this is quick
    // This may run inside one of the process's own signals: it goes once they are over.
    process->deleteLater();
}

void LibreOfficeConverter::OnProcessFinished()
{
    const bool ok = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    // The launcher has returned; anything it left running in its group goes too.
    EndProcess();
    if (!ok)
        return Finish({Conversion::Outcome::Failed, {}});

    const QFileInfoList outputs = QDir(m_work->filePath(QStringLiteral("out")))
                                      .entryInfoList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                     QDir::Files, QDir::Name);
    QString html;
    if (!outputs.isEmpty()) {
        QFile file(outputs.first().absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            html = DecodeHtml(file.readAll());
    }
    if (html.trimmed().isEmpty())
        return Finish({Conversion::Outcome::Failed, {}});
    Finish({Conversion::Outcome::Converted, HtmlWithoutNoteMarkers(HtmlWithoutImages(html))});
}

void LibreOfficeConverter::Finish(Conversion conversion)
{
    m_work.reset(); // the profile and the output go with it
    emit Finished(conversion);
}

void LibreOfficeConverter::Cancel()
{
    ++m_run;
    m_deferred = false;
    EndProcess();
    m_work.reset();
}
