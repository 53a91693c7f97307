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

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// 2 adds each finding's evidence and the possible matches; 3 the order of the marks. Files
// of formats 1 and 2 still load.
constexpr int kFormat = 3;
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

// One letter a mark, in the order the verdicts came.
constexpr char kMarkLetters[] = {'F', 'Q', 'P'};
constexpr VerdictKind kMarkKinds[] = {VerdictKind::Found, VerdictKind::QuotedHit, VerdictKind::Possible};

QString MarksToString(const QList<VerdictKind> &marks)
{
    QString letters;
    for (VerdictKind kind : marks)
        for (int i = 0; i < 3; ++i)
            if (kMarkKinds[i] == kind)
                letters.append(QLatin1Char(kMarkLetters[i]));
    return letters;
}

std::optional<QList<VerdictKind>> MarksFromString(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QList<VerdictKind> marks;
    for (const QChar letter : value.toString()) {
        const char *const end = std::end(kMarkLetters);
        const char *const at = std::find(std::begin(kMarkLetters), end, letter.toLatin1());
        if (letter.unicode() > 0x7f || at == end)
            return std::nullopt;
        marks.append(kMarkKinds[at - std::begin(kMarkLetters)]);
    }
    return marks;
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
    root.insert(QStringLiteral("marks"), MarksToString(MarkOrder(state)));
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
    const auto speed = Int(root, "speed", 1, 3600);
    const auto queuedCount = Int(root, "queuedCount", 0, std::numeric_limits<int>::max());
    const QJsonValue elapsed = root.value(QStringLiteral("elapsedMs"));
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
    // Earlier formats kept no order: the run falls back on one kind after the other.
    const auto marks = *format < 3 ? std::optional<QList<VerdictKind>>(QList<VerdictKind>())
                                   : MarksFromString(root.value(QStringLiteral("marks")));
    if (!text.isString() || !lineCount || !queue || !checked || !quotedHits || !site || !speed ||
        !queuedCount || !elapsed.isDouble() || elapsed.toDouble() < 0 || !findings || !possible || !saved ||
        !opened || !waiting || !marks)
        return std::nullopt;
    // A finished check has nothing to take up; a queue and a checked list that are not the
    // cut queue's two halves were not written by a run.
    if (queue->isEmpty() || queue->size() + checked->size() != *queuedCount)
        return std::nullopt;

    state.findings = *findings;
    state.possible = *possible;
    state.marks = *marks;
    state.searchesSaved = *saved;
    state.sourcesOpened = *opened;
    state.sourcesWaiting = *waiting;
    if (state.findings.size() + state.possible.size() > checked->size())
        return std::nullopt;

    state.text = text.toString();
    state.lineCount = *lineCount;
    state.queue = *queue;
    state.checked = *checked;
    state.quotedHits = *quotedHits;
    // Marks that do not tell of the lists they order were not written by a run.
    if (*format >= 3 && MarkOrder(state) != state.marks)
        return std::nullopt;
    state.site = *site;
    state.speed = *speed;
    state.queuedCount = *queuedCount;
    state.elapsedMs = qint64(elapsed.toDouble());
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
