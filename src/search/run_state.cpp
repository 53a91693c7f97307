#include "search/run_state.h"

#include "base/site_count.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

namespace {

constexpr int kFormat = 1;
const QLatin1String kKind("korvex-run");

QJsonArray ToArray(const QStringList &lines)
{
    QJsonArray array;
    for (const QString &line : lines)
        array.append(line);
    return array;
}

// The strings of a JSON array; nothing when any element is not a string.
std::optional<QStringList> Strings(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList lines;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        lines.append(item.toString());
    }
    return lines;
}

std::optional<int> Int(const QJsonObject &object, const char *key, int min, int max)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != double(qint64(number)) || number < min || number > max)
        return std::nullopt;
    return int(number);
}

} // namespace

QByteArray RunStateToJson(const RunState &state)
{
    QJsonObject root;
    root.insert(QStringLiteral("kind"), kKind);
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("text"), state.text);
    root.insert(QStringLiteral("lineCount"), state.lineCount);
    root.insert(QStringLiteral("queue"), ToArray(state.queue));
    root.insert(QStringLiteral("checked"), ToArray(state.checked));
    QJsonArray findings;
    for (const Finding &finding : state.findings) {
        QJsonArray sources;
        for (const Source &source : finding.sources)
            sources.append(QJsonObject{{QStringLiteral("title"), source.title},
                                       {QStringLiteral("address"), source.address}});
        findings.append(QJsonObject{{QStringLiteral("sentence"), finding.sentence},
                                    {QStringLiteral("address"), finding.address},
                                    {QStringLiteral("sources"), sources}});
    }
    root.insert(QStringLiteral("findings"), findings);
    root.insert(QStringLiteral("quotedHits"), ToArray(state.quotedHits));
    root.insert(QStringLiteral("site"), state.site);
    root.insert(QStringLiteral("speed"), state.speed);
    root.insert(QStringLiteral("queuedCount"), state.queuedCount);
    // Whole seconds fit a JSON number exactly for far longer than any check runs.
    root.insert(QStringLiteral("elapsedMs"), double(state.elapsedMs));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<RunState> RunStateFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("kind")).toString() != kKind || Int(root, "format", kFormat, kFormat) != kFormat)
        return std::nullopt;

    RunState state;
    const QJsonValue text = root.value(QStringLiteral("text"));
    const auto lineCount = Int(root, "lineCount", 0, std::numeric_limits<int>::max());
    const auto queue = Strings(root.value(QStringLiteral("queue")));
    const auto checked = Strings(root.value(QStringLiteral("checked")));
    const auto quotedHits = Strings(root.value(QStringLiteral("quotedHits")));
    const auto site = Int(root, "site", 0, kSiteCount - 1);
    const auto speed = Int(root, "speed", 1, 3600);
    const auto queuedCount = Int(root, "queuedCount", 0, std::numeric_limits<int>::max());
    const QJsonValue elapsed = root.value(QStringLiteral("elapsedMs"));
    const QJsonValue findings = root.value(QStringLiteral("findings"));
    if (!text.isString() || !lineCount || !queue || !checked || !quotedHits || !site || !speed || !queuedCount ||
        !elapsed.isDouble() || elapsed.toDouble() < 0 || !findings.isArray())
        return std::nullopt;
    // A finished check has nothing to take up; a queue and a checked list that are not the
    // cut queue's two halves were not written by a run.
    if (queue->isEmpty() || queue->size() + checked->size() != *queuedCount)
        return std::nullopt;

    for (const QJsonValue &item : findings.toArray()) {
        const QJsonObject object = item.toObject();
        const QJsonValue sentence = object.value(QStringLiteral("sentence"));
        const QJsonValue address = object.value(QStringLiteral("address"));
        const QJsonValue sources = object.value(QStringLiteral("sources"));
        if (!item.isObject() || !sentence.isString() || !address.isString() || !sources.isArray())
            return std::nullopt;
        Finding finding{sentence.toString(), address.toString(), {}};
        for (const QJsonValue &sourceItem : sources.toArray()) {
            const QJsonObject source = sourceItem.toObject();
            const QJsonValue title = source.value(QStringLiteral("title"));
            const QJsonValue sourceAddress = source.value(QStringLiteral("address"));
            if (!sourceItem.isObject() || !title.isString() || !sourceAddress.isString())
                return std::nullopt;
            finding.sources.append({title.toString(), sourceAddress.toString()});
        }
        state.findings.append(finding);
    }
    if (state.findings.size() > checked->size())
        return std::nullopt;

    state.text = text.toString();
    state.lineCount = *lineCount;
    state.queue = *queue;
    state.checked = *checked;
    state.quotedHits = *quotedHits;
    state.site = *site;
    state.speed = *speed;
    state.queuedCount = *queuedCount;
    state.elapsedMs = qint64(elapsed.toDouble());
    return state;
}

QString DefaultRunStatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/unfinished-check.json");
}

RunJournal::RunJournal(CheckRun *run, QString path, QObject *parent)
    : QObject(parent), m_run(run), m_path(std::move(path))
{
    connect(m_run, &CheckRun::Recorded, this, &RunJournal::Recorded);
    connect(m_run, &CheckRun::Reset, this, &RunJournal::Remove);
}

std::optional<RunState> RunJournal::Load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return RunStateFromJson(file.readAll());
}

void RunJournal::Recorded()
{
    if (m_run->Queue().IsEmpty())
        Remove(); // every sentence has its verdict: nothing is left to take up
    else
        Save();
}

bool RunJournal::Save()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        emit WriteFailed(m_path, file.errorString());
        return false;
    }
    file.write(RunStateToJson(m_run->State()));
    if (!file.commit()) {
        emit WriteFailed(m_path, file.errorString());
        return false;
    }
    return true;
}

void RunJournal::Remove()
{
    QFile::remove(m_path);
}
