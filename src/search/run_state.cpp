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
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 2 adds each finding's evidence and the possible matches; 3 the order of the marks; 4 what
// the check leaves out. Files of formats 1 to 3 still load.
constexpr int kFormat = 4;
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
std::optional<qint64> WholeValue(const QJsonValue &value, qint64 min, qint64 max)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= double(min) && number <= double(max)) || std::trunc(number) != number)
        return std::nullopt;
    return qint64(number);
}

std::optional<qint64> Whole(const QJsonObject &object, const char *key, qint64 min, qint64 max)
{
    return WholeValue(object.value(QLatin1String(key)), min, max);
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
    // Only a finding of another engine than Google says so: a check kept before there was a
    // choice reads as Google's.
    if (finding.engine != Engine::Google)
        object.insert(QStringLiteral("engine"), EngineName(finding.engine));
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
    const QJsonValue engine = object.value(QStringLiteral("engine"));
    if (!engine.isUndefined()) {
        if (engine.toString() == EngineName(Engine::Bing))
            finding.engine = Engine::Bing;
        else if (engine.toString() != EngineName(Engine::Google))
            return std::nullopt;
    }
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

QJsonObject LeftOutToJson(const RunState &state)
{
    QJsonObject object;
    object.insert(QStringLiteral("quotations"), state.leaveOut.quotations);
    object.insert(QStringLiteral("bibliography"), state.leaveOut.bibliography);
    QJsonArray spans;
    for (const LeftOutSpan &span : state.leftOutSpans)
        spans.append(QJsonArray{span.start, span.end, int(span.reason)});
    object.insert(QStringLiteral("spans"), spans);
    QJsonArray sentences;
    for (const LeftOutSentence &sentence : state.leftOut)
        sentences.append(QJsonObject{{QStringLiteral("sentence"), sentence.sentence},
                                     {QStringLiteral("reason"), int(sentence.reason)}});
    object.insert(QStringLiteral("sentences"), sentences);
    return object;
}

std::optional<LeftOutReason> ReasonFrom(const QJsonValue &value)
{
    const std::optional<qint64> reason =
        WholeValue(value, int(LeftOutReason::Quotation), int(LeftOutReason::Bibliography));
    return reason ? std::optional<LeftOutReason>(LeftOutReason(*reason)) : std::nullopt;
}

// What a kept check left out; nothing of it in a file kept before checks left anything out.
bool LeftOutFromJson(const QJsonValue &value, qsizetype textLength, RunState &state)
{
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    const QJsonValue quotations = object.value(QStringLiteral("quotations"));
    const QJsonValue bibliography = object.value(QStringLiteral("bibliography"));
    const QJsonValue spans = object.value(QStringLiteral("spans"));
    const QJsonValue sentences = object.value(QStringLiteral("sentences"));
    if (!quotations.isBool() || !bibliography.isBool() || !spans.isArray() || !sentences.isArray())
        return false;
    state.leaveOut = {quotations.toBool(), bibliography.toBool()};
    for (const QJsonValue &item : spans.toArray()) {
        const QJsonArray span = item.toArray();
        if (!item.isArray() || span.size() != 3)
            return false;
        const auto start = WholeValue(span.at(0), 0, textLength);
        const auto end = WholeValue(span.at(1), 0, textLength);
        const auto reason = ReasonFrom(span.at(2));
        if (!start || !end || !reason || *end <= *start)
            return false;
        state.leftOutSpans.append({int(*start), int(*end), *reason});
    }
    for (const QJsonValue &item : sentences.toArray()) {
        const QJsonObject sentence = item.toObject();
        const QJsonValue words = sentence.value(QStringLiteral("sentence"));
        const auto reason = ReasonFrom(sentence.value(QStringLiteral("reason")));
        if (!item.isObject() || !words.isString() || !reason)
            return false;
        state.leftOut.append({words.toString(), *reason});
    }
    return true;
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
    root.insert(QStringLiteral("leftOut"), LeftOutToJson(state));
    root.insert(QStringLiteral("sourcesOpened"), ToArray(state.sourcesOpened));
    root.insert(QStringLiteral("sourcesWaiting"), ToArray(state.sourcesWaiting));
    root.insert(QStringLiteral("site"), state.site);
    root.insert(QStringLiteral("speed"), state.speed);
    root.insert(QStringLiteral("engines"), int(state.engines));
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
    // A check kept before there was a choice of engines searched Google alone.
    const auto engines =
        root.contains(QStringLiteral("engines"))
            ? Int(root, "engines", int(EngineChoice::GoogleAlone), int(EngineChoice::GoogleAndBing))
            : std::optional<int>(int(EngineChoice::GoogleAlone));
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
    // Earlier formats kept no order: the run falls back on one kind after the other.
    const auto marks = *format < 3 ? std::optional<QList<VerdictKind>>(QList<VerdictKind>())
                                   : MarksFromString(root.value(QStringLiteral("marks")));
    if (!text.isString() || !lineCount || !queue || !checked || !quotedHits || !site || !speed ||
        !queuedCount || !elapsed || !findings || !possible || !saved || !opened || !waiting || !marks ||
        !engines)
        return std::nullopt;
    // A finished check has nothing to take up; a queue and a checked list that are not the
    // cut queue's two halves, a speed the selector does not offer or a line count that is
    // not the text's were not written by a run.
    if (queue->isEmpty() || queue->size() + checked->size() != *queuedCount ||
        (*speed != 15 && *speed != 30 && *speed != 60) || *lineCount != LineCount(text.toString()))
        return std::nullopt;

    state.findings = *findings;
    state.possible = *possible;
    state.marks = *marks;
    state.searchesSaved = *saved;
    state.sourcesOpened = *opened;
    state.sourcesWaiting = *waiting;
    // Every sentence with a verdict is at most one of a finding, a possible match or a
    // quoted hit, and was settled by a search or without one.
    if (state.findings.size() + state.possible.size() + quotedHits->size() > checked->size() ||
        state.searchesSaved > checked->size())
        return std::nullopt;

    state.text = text.toString();
    if (!LeftOutFromJson(root.value(QStringLiteral("leftOut")), state.text.size(), state))
        return std::nullopt;
    state.lineCount = *lineCount;
    state.queue = *queue;
    state.checked = *checked;
    state.quotedHits = *quotedHits;
    // Marks that do not tell of the lists they order were not written by a run.
    if (*format >= 3 && MarkOrder(state) != state.marks)
        return std::nullopt;
    state.site = *site;
    state.speed = *speed;
    state.engines = EngineChoiceFromInt(*engines);
    state.queuedCount = *queuedCount;
    state.elapsedMs = *elapsed;
    return state;
}

QString DefaultRunStatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/unfinished-check.json");
}

namespace {

// The whole of an open file, unless it holds more than limit bytes or cannot be read.
std::optional<QByteArray> ReadAtMost(int fd, qint64 limit, qint64 expected)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(expected, limit)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (bytes.size() + n > limit)
            return std::nullopt; // it grew past the bound while being read
        bytes.append(buffer, n);
    }
}

} // namespace

KeptCheck ReadRunState(const QString &path)
{
    KeptCheck kept;
    const QByteArray name = QFile::encodeName(path);
    struct stat seen;
    if (::lstat(name.constData(), &seen) != 0)
        return kept; // nothing kept
    kept.status = KeptCheck::Status::Unreadable;
    // A link is followed: the program's own save writes through a link to the file it names.
    struct stat target;
    if (::stat(name.constData(), &target) != 0 || !S_ISREG(target.st_mode) ||
        target.st_size > kMaxRunStateBytes)
        return kept;
    // Should a FIFO or a device take the file's place after that look, the opening does not
    // wait on it, and what was opened is looked at again before a byte is read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return kept;
    struct stat opened;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= kMaxRunStateBytes)
        bytes = ReadAtMost(fd, kMaxRunStateBytes, opened.st_size);
    ::close(fd);
    if (!bytes)
        return kept;
    std::optional<RunState> state = RunStateFromJson(*bytes);
    if (!state)
        return kept;
    kept.status = KeptCheck::Status::Ready;
    kept.state = std::move(*state);
    return kept;
}

QString PutRunStateAside(const QString &path, const QDateTime &when)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                                             when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QByteArray from = QFile::encodeName(path);
    // Never over an earlier one: a second damaged file in the same second takes the next number.
    for (int number = 1; number <= 1000; ++number) {
        const QString aside =
            stem + (number > 1 ? QLatin1Char('-') + QString::number(number) : QString()) + suffix;
        const QByteArray to = QFile::encodeName(aside);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return {};
        // A file system that cannot rename without replacing: look first.
        struct stat taken;
        if (::lstat(to.constData(), &taken) == 0)
            continue;
        return ::rename(from.constData(), to.constData()) == 0 ? aside : QString();
    }
    return {};
}

RunJournal::RunJournal(CheckRun *run, QString path, QObject *parent)
    : QObject(parent), m_run(run), m_path(std::move(path))
{
    connect(m_run, &CheckRun::Recorded, this, &RunJournal::Recorded);
    connect(m_run, &CheckRun::Reset, this, &RunJournal::Dropped);
}

RunJournal::~RunJournal()
{
    if (m_loader) {
        m_loader->wait(); // a read of at most kMaxRunStateBytes
        delete m_loader;
    }
}

std::optional<RunState> RunJournal::Load() const
{
    KeptCheck kept = ReadRunState(m_path);
    if (kept.status != KeptCheck::Status::Ready)
        return std::nullopt;
    return std::move(kept.state);
}

void RunJournal::LoadInBackground()
{
    if (m_loader)
        return; // already on its way
    m_offering = true;
    const auto kept = std::make_shared<KeptCheck>();
    m_loader = QThread::create([kept, path = m_path] {
        *kept = ReadRunState(path);
        if (kept->status == KeptCheck::Status::Unreadable)
            kept->keptAs = PutRunStateAside(path, QDateTime::currentDateTimeUtc());
    });
    connect(m_loader, &QThread::finished, this, [this, kept] {
        m_loader->deleteLater();
        m_loader = nullptr;
        emit Loaded(*kept);
        m_offering = false;
    });
    m_loader->start();
}

void RunJournal::Recorded()
{
    if (m_offering)
        return; // the file still holds the check that is being offered
    if (m_run->Queue().IsEmpty())
        Remove(); // every sentence has its verdict: nothing is left to take up
    else
        Save();
}

void RunJournal::Dropped()
{
    if (!m_offering)
        Remove();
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
