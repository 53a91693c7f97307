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

#include <cmath>
#include <limits>

namespace {

// 2 adds each finding's evidence and the possible matches; a file of format 1 still loads.
constexpr int kFormat = 2;
constexpr int kOldestFormat = 1;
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

// A whole number from min to max. The range is tried on the double itself: a number beyond
// what an integer holds has no conversion to one.
std::optional<qint64> Whole(const QJsonObject &object, const char *key, qint64 min, qint64 max)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= double(min) && number <= double(max)) || std::trunc(number) != number)
        return std::nullopt;
    return qint64(number);
}

std::optional<int> Int(const QJsonObject &object, const char *key, int min, int max)
{
    const std::optional<qint64> number = Whole(object, key, min, max);
    return number ? std::optional<int>(int(*number)) : std::nullopt;
}

// No check runs for a thousand years; below that a JSON number holds every millisecond, so
// a clock read back and saved again stays as it was.
constexpr qint64 kLongestCheckMs = 1000LL * 366 * 24 * 3600 * 1000;

// The lines of a text as a run counts them when it cuts it.
int LineCount(const QString &text)
{
    return text.isEmpty() ? 0 : int(text.count(QLatin1String("\r\n"))) + 1;
}

QJsonObject FindingToJson(const Finding &finding)
{
    QJsonArray sources;
    for (const Source &source : finding.sources)
        sources.append(QJsonObject{{QStringLiteral("title"), source.title},
                                   {QStringLiteral("address"), source.address}});
    QJsonObject object{{QStringLiteral("sentence"), finding.sentence},
                       {QStringLiteral("address"), finding.address},
                       {QStringLiteral("sources"), sources}};
    if (finding.fromSource)
        object.insert(QStringLiteral("fromSource"), true);
    const Evidence &evidence = finding.evidence;
    if (!evidence.address.isEmpty() || !evidence.title.isEmpty() || !evidence.snippet.isEmpty())
        object.insert(QStringLiteral("evidence"), QJsonObject{{QStringLiteral("title"), evidence.title},
                                                              {QStringLiteral("address"), evidence.address},
                                                              {QStringLiteral("snippet"), evidence.snippet}});
    return object;
}

// A finding as FindingToJson writes it; evidence is optional (format 1 had none).
std::optional<Finding> FindingFromJson(const QJsonValue &item)
{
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
    const QJsonValue evidence = object.value(QStringLiteral("evidence"));
    if (!evidence.isUndefined()) {
        const QJsonObject e = evidence.toObject();
        const QJsonValue title = e.value(QStringLiteral("title"));
        const QJsonValue evidenceAddress = e.value(QStringLiteral("address"));
        const QJsonValue snippet = e.value(QStringLiteral("snippet"));
        if (!evidence.isObject() || !title.isString() || !evidenceAddress.isString() || !snippet.isString())
            return std::nullopt;
        finding.evidence = {title.toString(), evidenceAddress.toString(), snippet.toString()};
    }
    const QJsonValue fromSource = object.value(QStringLiteral("fromSource"));
    if (!fromSource.isUndefined() && !fromSource.isBool())
        return std::nullopt;
    finding.fromSource = fromSource.toBool(false);
    return finding;
}

// The findings of a JSON array; nothing when any is not one.
std::optional<QList<Finding>> Findings(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Finding> findings;
    for (const QJsonValue &item : value.toArray()) {
        std::optional<Finding> finding = FindingFromJson(item);
        if (!finding)
            return std::nullopt;
        findings.append(*finding);
    }
    return findings;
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
    for (const Finding &finding : state.findings)
        findings.append(FindingToJson(finding));
    root.insert(QStringLiteral("findings"), findings);
    root.insert(QStringLiteral("quotedHits"), ToArray(state.quotedHits));
    QJsonArray possible;
    for (const Finding &match : state.possible)
        possible.append(FindingToJson(match));
    root.insert(QStringLiteral("possible"), possible);
    root.insert(QStringLiteral("searchesSaved"), state.searchesSaved);
    root.insert(QStringLiteral("sourcesOpened"), ToArray(state.sourcesOpened));
    root.insert(QStringLiteral("sourcesWaiting"), ToArray(state.sourcesWaiting));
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
    const std::optional<int> format = Int(root, "format", kOldestFormat, kFormat);
    if (root.value(QStringLiteral("kind")).toString() != kKind || !format)
        return std::nullopt;

    RunState state;
    const QJsonValue text = root.value(QStringLiteral("text"));
    const auto lineCount = Int(root, "lineCount", 0, std::numeric_limits<int>::max());
    const auto queue = Strings(root.value(QStringLiteral("queue")));
    const auto checked = Strings(root.value(QStringLiteral("checked")));
    const auto quotedHits = Strings(root.value(QStringLiteral("quotedHits")));
    const auto site = Int(root, "site", 0, kSiteCount - 1);
    const auto speed = Int(root, "speed", 15, 60);
    const auto queuedCount = Int(root, "queuedCount", 0, std::numeric_limits<int>::max());
    const auto elapsed = Whole(root, "elapsedMs", 0, kLongestCheckMs);
    const auto findings = Findings(root.value(QStringLiteral("findings")));
    const auto saved = root.contains(QStringLiteral("searchesSaved"))
                           ? Int(root, "searchesSaved", 0, std::numeric_limits<int>::max())
                           : std::optional<int>(0);
    // Lists a file of an earlier version does not have: empty.
    const auto listOrNone = [&](const char *key) {
        const QJsonValue value = root.value(QLatin1String(key));
        return value.isUndefined() ? std::optional<QStringList>(QStringList()) : Strings(value);
    };
    const auto opened = listOrNone("sourcesOpened");
    const auto waiting = listOrNone("sourcesWaiting");
    // A check kept before possible matches were known has none.
    const QJsonValue possibleValue = root.value(QStringLiteral("possible"));
    const auto possible = *format < 2 && possibleValue.isUndefined()
                              ? std::optional<QList<Finding>>(QList<Finding>())
                              : Findings(possibleValue);
    if (!text.isString() || !lineCount || !queue || !checked || !quotedHits || !site || !speed ||
        !queuedCount || !elapsed || !findings || !possible || !saved || !opened || !waiting)
        return std::nullopt;
    // A finished check has nothing to take up; a queue and a checked list that are not the
    // cut queue's two halves, a speed the selector does not offer or a line count that is
    // not the text's were not written by a run.
    if (queue->isEmpty() || queue->size() + checked->size() != *queuedCount ||
        (*speed != 15 && *speed != 30 && *speed != 60) || *lineCount != LineCount(text.toString()))
        return std::nullopt;

    state.findings = *findings;
    state.possible = *possible;
    state.searchesSaved = *saved;
    state.sourcesOpened = *opened;
    state.sourcesWaiting = *waiting;
    // Every sentence with a verdict is at most one of a finding, a possible match or a
    // quoted hit, and was settled by a search or without one.
    if (state.findings.size() + state.possible.size() + quotedHits->size() > checked->size() ||
        state.searchesSaved > checked->size())
        return std::nullopt;

    state.text = text.toString();
    state.lineCount = *lineCount;
    state.queue = *queue;
    state.checked = *checked;
    state.quotedHits = *quotedHits;
    state.site = *site;
    state.speed = *speed;
    state.queuedCount = *queuedCount;
    state.elapsedMs = *elapsed;
    return state;
}

QString DefaultRunStatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/unfinished-check.json");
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
