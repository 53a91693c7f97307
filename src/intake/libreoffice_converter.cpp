#include "intake/libreoffice_converter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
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

std::optional<QString> LibreOfficeConverter::ToHtml(const QString &path)
{
    Conversion conversion = Convert(path);
    if (conversion.outcome != Conversion::Outcome::Converted)
        return std::nullopt;
    return std::move(conversion.html);
}

Conversion LibreOfficeConverter::Convert(const QString &path)
{
    const QString program = m_options.program.isEmpty() ? FindProgram() : m_options.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return {Conversion::Outcome::Missing, {}};
    const Conversion failed{Conversion::Outcome::Failed, {}};
    if (!QFileInfo(path).isFile())
        return failed;
    QTemporaryDir work;
    if (!work.isValid())
        return failed;
    const QString profileDir = work.filePath(QStringLiteral("profile"));
    const QString outDir = work.filePath(QStringLiteral("out"));
    if (!QDir().mkpath(outDir))
        return failed;

    QProcess process;
    process.setProgram(program);
    process.setArguments(Arguments(profileDir, outDir, path));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(work.path());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(m_options.timeoutMs))
        return failed;
    const qint64 group = process.processId();
    const bool finished = process.waitForFinished(m_options.timeoutMs);
    if (!finished || process.exitStatus() != QProcess::NormalExit) {
        KillGroup(group);
        process.waitForFinished(5'000);
        return failed;
    }
    // The launcher has returned; anything it left running in its group goes too.
    KillGroup(group);
    if (process.exitCode() != 0)
        return failed;

    const QFileInfoList outputs = QDir(outDir).entryInfoList(
        {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    if (outputs.isEmpty())
        return failed;
    QFile file(outputs.first().absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return failed;
    const QString html = DecodeHtml(file.readAll());
    if (html.trimmed().isEmpty())
        return failed;
    return {Conversion::Outcome::Converted, HtmlWithoutImages(html)};
}
