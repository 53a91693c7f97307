// A check kept on disk between sessions, and the run's clock: a check of hours must survive a
// crash, and be taken up where its last verdict left it.
#include "search/check_run.h"
#include "search/run_state.h"
#include "support/fake_browser.h"
#include "support/wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFound = kFoundPage;
const QString kNotFound = QStringLiteral("No results found for this phrase.");

// Four sentences, each long enough to be searched.
const QStringList kSentences = {
    QString::fromUtf8("Zażółć gęślą jaźń, rzekł Łukasz do swoich przyjaciół w lesie "),
    QStringLiteral("The second sentence is long enough to become a search phrase too "),
    QStringLiteral("A third sentence \"quoted\" that is also long enough to be searched "),
    QStringLiteral("The fourth and last sentence closes the text that is checked here "),
};
const QString kText = kSentences.join(QStringLiteral("\r\n"));

RunState SampleState()
{
    RunState state;
    state.text = kText;
    state.lineCount = 4;
    state.queue = {kSentences[2], kSentences[3]};
    state.checked = {kSentences[0], kSentences[1]};
    state.findings = {{kSentences[0],
                       QStringLiteral("http://www.google.com/search?q=%22x%22"),
                       {{QStringLiteral("A <title> & more"), QStringLiteral("https://example.org/a")},
                        {QString(), QStringLiteral("https://example.net/b")}},
                       {QStringLiteral("A <title> & more"), QStringLiteral("https://example.org/a"),
                        QString::fromUtf8("… Zażółć gęślą jaźń, rzekł Łukasz …")}}};
    state.possible = {{kSentences[1],
                       QStringLiteral("http://www.google.com/search?q=%22y%22"),
                       {{QStringLiteral("First result"), QStringLiteral("https://example.com/c")}}}};
    state.possible.first().fromSource = true;
    // The possible match came before the finding, as a table's rows may.
    state.marks = {VerdictKind::Possible, VerdictKind::Found};
    state.searchesSaved = 1;
    state.sourcesOpened = {QStringLiteral("https://example.org/a")};
    state.sourcesWaiting = {QStringLiteral("https://example.net/b")};
    state.quotedHits = {};
    state.site = 5;
    state.speed = 30;
    state.queuedCount = 4;
    state.elapsedMs = 123456;
    state.leaveOut = {true, false};
    state.leftOutSpans = {{3, 9, LeftOutReason::Quotation}, {12, 20, LeftOutReason::BlockQuotation}};
    state.leftOut = {{QString::fromUtf8("„Cytat” w zdaniu"), LeftOutReason::BlockQuotation}};
    return state;
}

void ExpectSame(const RunState &a, const RunState &b)
{
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.lineCount, b.lineCount);
    EXPECT_EQ(a.queue, b.queue);
    EXPECT_EQ(a.checked, b.checked);
    ASSERT_EQ(a.findings.size(), b.findings.size());
    for (qsizetype i = 0; i < a.findings.size(); ++i) {
        EXPECT_EQ(a.findings[i].sentence, b.findings[i].sentence);
        EXPECT_EQ(a.findings[i].address, b.findings[i].address);
        ASSERT_EQ(a.findings[i].sources.size(), b.findings[i].sources.size());
        for (qsizetype j = 0; j < a.findings[i].sources.size(); ++j) {
            EXPECT_EQ(a.findings[i].sources[j].title, b.findings[i].sources[j].title);
            EXPECT_EQ(a.findings[i].sources[j].address, b.findings[i].sources[j].address);
        }
    }
    for (qsizetype i = 0; i < a.findings.size(); ++i) {
        EXPECT_EQ(a.findings[i].evidence.title, b.findings[i].evidence.title);
        EXPECT_EQ(a.findings[i].evidence.address, b.findings[i].evidence.address);
        EXPECT_EQ(a.findings[i].evidence.snippet, b.findings[i].evidence.snippet);
    }
    ASSERT_EQ(a.possible.size(), b.possible.size());
    for (qsizetype i = 0; i < a.possible.size(); ++i) {
        EXPECT_EQ(a.possible[i].sentence, b.possible[i].sentence);
        EXPECT_EQ(a.possible[i].address, b.possible[i].address);
        ASSERT_EQ(a.possible[i].sources.size(), b.possible[i].sources.size());
        EXPECT_EQ(a.possible[i].sources.first().address, b.possible[i].sources.first().address);
        EXPECT_EQ(a.possible[i].fromSource, b.possible[i].fromSource);
    }
    EXPECT_EQ(a.searchesSaved, b.searchesSaved);
    EXPECT_EQ(a.sourcesOpened, b.sourcesOpened);
    EXPECT_EQ(a.sourcesWaiting, b.sourcesWaiting);
    EXPECT_EQ(a.quotedHits, b.quotedHits);
    EXPECT_EQ(a.marks, b.marks);
    EXPECT_EQ(a.site, b.site);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.queuedCount, b.queuedCount);
    EXPECT_EQ(a.elapsedMs, b.elapsedMs);
    EXPECT_EQ(a.leaveOut, b.leaveOut);
    EXPECT_EQ(a.leftOutSpans, b.leftOutSpans);
    EXPECT_EQ(a.leftOut, b.leftOut);
}

TEST(RunStateFile, KeepsEverythingAsItWas)
{
    const RunState state = SampleState();
    const std::optional<RunState> back = RunStateFromJson(RunStateToJson(state));
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, state);
}

// A check kept by the program before findings had evidence and possible matches existed.
TEST(RunStateFile, AnOlderFileStillLoads)
{
    QJsonObject root = QJsonDocument::fromJson(RunStateToJson(SampleState())).object();
    root.insert(QStringLiteral("format"), 1);
    root.remove(QStringLiteral("possible"));
    QJsonArray findings = root.value(QStringLiteral("findings")).toArray();
    QJsonObject first = findings.at(0).toObject();
    first.remove(QStringLiteral("evidence"));
    findings.replace(0, first);
    root.insert(QStringLiteral("findings"), findings);
    const std::optional<RunState> back = RunStateFromJson(QJsonDocument(root).toJson());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->findings.size(), 1);
    EXPECT_EQ(back->findings.first().sources.size(), 2);
    EXPECT_TRUE(back->findings.first().evidence.address.isEmpty());
    EXPECT_TRUE(back->possible.isEmpty());
    EXPECT_EQ(MarkOrder(*back), QList<VerdictKind>{VerdictKind::Found});
}

// A check kept before anything was left out: nothing was, and the switches were off.
TEST(RunStateFile, AFileFromBeforeLeavingOutLeftNothingOut)
{
    QJsonObject root = QJsonDocument::fromJson(RunStateToJson(SampleState())).object();
    root.insert(QStringLiteral("format"), 3);
    root.remove(QStringLiteral("leftOut"));
    const std::optional<RunState> back = RunStateFromJson(QJsonDocument(root).toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->leaveOut, (LeaveOut{false, false}));
    EXPECT_TRUE(back->leftOutSpans.isEmpty());
    EXPECT_TRUE(back->leftOut.isEmpty());
}

// A file of the version before the order of the marks was kept: each kind in its own order.
TEST(RunStateFile, AFileWithoutTheOrderOfItsMarksLoadsKindByKind)
{
    QJsonObject root = QJsonDocument::fromJson(RunStateToJson(SampleState())).object();
    root.insert(QStringLiteral("format"), 2);
    root.remove(QStringLiteral("marks"));
    const std::optional<RunState> back = RunStateFromJson(QJsonDocument(root).toJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->marks.isEmpty());
    EXPECT_EQ(MarkOrder(*back), (QList<VerdictKind>{VerdictKind::Found, VerdictKind::Possible}));
}

struct Damage
{
    const char *name;
    std::function<void(QJsonObject &)> apply;
};

class RunStateRefused : public ::testing::TestWithParam<Damage>
{
};

// What was not written by this program, or cannot be a check half done, is never offered.
TEST_P(RunStateRefused, GivesNothing)
{
    QJsonObject root = QJsonDocument::fromJson(RunStateToJson(SampleState())).object();
    ASSERT_TRUE(RunStateFromJson(QJsonDocument(root).toJson()).has_value());
    GetParam().apply(root);
    EXPECT_FALSE(RunStateFromJson(QJsonDocument(root).toJson()).has_value());
}

void Set(QJsonObject &o, const char *key, const QJsonValue &value)
{
    o.insert(QLatin1String(key), value);
}

INSTANTIATE_TEST_SUITE_P(
    RunState, RunStateRefused,
    ::testing::Values(
        Damage{"OtherKind", [](QJsonObject &o) { Set(o, "kind", QStringLiteral("something-else")); }},
        Damage{"LaterFormat", [](QJsonObject &o) { Set(o, "format", 5); }},
        Damage{"MarksMissing", [](QJsonObject &o) { o.remove(QStringLiteral("marks")); }},
        Damage{"LeftOutNoObject", [](QJsonObject &o) { Set(o, "leftOut", QJsonArray{}); }},
        Damage{"LeftOutSwitchNoBool",
               [](QJsonObject &o) {
                   QJsonObject left = o.value(QStringLiteral("leftOut")).toObject();
                   left.insert(QStringLiteral("quotations"), 1);
                   Set(o, "leftOut", left);
               }},
        Damage{"LeftOutSpanPastTheText",
               [](QJsonObject &o) {
                   QJsonObject left = o.value(QStringLiteral("leftOut")).toObject();
                   left.insert(QStringLiteral("spans"), QJsonArray{QJsonArray{0, 100000, 0}});
                   Set(o, "leftOut", left);
               }},
        Damage{"LeftOutSpanBackwards",
               [](QJsonObject &o) {
                   QJsonObject left = o.value(QStringLiteral("leftOut")).toObject();
                   left.insert(QStringLiteral("spans"), QJsonArray{QJsonArray{9, 3, 0}});
                   Set(o, "leftOut", left);
               }},
        Damage{"LeftOutReasonUnknown",
               [](QJsonObject &o) {
                   QJsonObject left = o.value(QStringLiteral("leftOut")).toObject();
                   left.insert(QStringLiteral("sentences"),
                               QJsonArray{QJsonObject{{QStringLiteral("sentence"), QStringLiteral("x")},
                                                      {QStringLiteral("reason"), 3}}});
                   Set(o, "leftOut", left);
               }},
        Damage{"MarkOfNoKind", [](QJsonObject &o) { Set(o, "marks", QStringLiteral("PX")); }},
        Damage{"MarksOfOtherLists", [](QJsonObject &o) { Set(o, "marks", QStringLiteral("FF")); }},
        Damage{"MarksNoText", [](QJsonObject &o) { Set(o, "marks", QJsonArray{1}); }},
        Damage{"NothingLeftToSearch",
               [](QJsonObject &o) {
                   Set(o, "queue", QJsonArray());
                   Set(o, "queuedCount", 2);
               }},
        Damage{"CountsDoNotAddUp", [](QJsonObject &o) { Set(o, "queuedCount", 7); }},
        Damage{"SiteOutOfRange", [](QJsonObject &o) { Set(o, "site", 7); }},
        Damage{"NegativeTime", [](QJsonObject &o) { Set(o, "elapsedMs", -5); }},
        Damage{"LineThatIsNoText", [](QJsonObject &o) { Set(o, "queue", QJsonArray{1, 2}); }},
        Damage{"MoreFindingsThanVerdicts",
               [](QJsonObject &o) {
                   QJsonArray findings = o.value(QStringLiteral("findings")).toArray();
                   findings.append(findings.at(0));
                   findings.append(findings.at(0));
                   Set(o, "findings", findings);
               }},
        Damage{"SourceWithoutAddress",
               [](QJsonObject &o) {
                   QJsonArray findings = o.value(QStringLiteral("findings")).toArray();
                   QJsonObject finding = findings.at(0).toObject();
                   finding.insert(QStringLiteral("sources"), QJsonArray{QJsonObject{{QStringLiteral("title"), 1}}});
                   findings[0] = finding;
                   Set(o, "findings", findings);
               }},
        Damage{"EvidenceWithoutSnippet",
               [](QJsonObject &o) {
                   QJsonArray findings = o.value(QStringLiteral("findings")).toArray();
                   QJsonObject finding = findings.at(0).toObject();
                   finding.insert(QStringLiteral("evidence"), QJsonObject{{QStringLiteral("title"), QString()},
                                                                         {QStringLiteral("address"), QString()}});
                   findings[0] = finding;
                   Set(o, "findings", findings);
               }},
        Damage{"PossibleMatchesMissing", [](QJsonObject &o) { o.remove(QStringLiteral("possible")); }},
        Damage{"SearchesSavedNoNumber", [](QJsonObject &o) { Set(o, "searchesSaved", QStringLiteral("many")); }},
        Damage{"SearchesSavedBelowZero", [](QJsonObject &o) { Set(o, "searchesSaved", -1); }},
        Damage{"SourceThatIsNoText", [](QJsonObject &o) { Set(o, "sourcesOpened", QJsonArray{1}); }},
        Damage{"WaitingSourcesNoList", [](QJsonObject &o) { Set(o, "sourcesWaiting", 3); }},
        // Every number of the file, outside its range: beyond any integer (which has no
        // conversion), below zero, not whole, and past what its place can hold.
        Damage{"FormatNotWhole", [](QJsonObject &o) { Set(o, "format", 1.5); }},
        Damage{"FormatBeyondAnyInteger", [](QJsonObject &o) { Set(o, "format", 1e19); }},
        Damage{"LineCountNotTheText", [](QJsonObject &o) { Set(o, "lineCount", 5); }},
        Damage{"LineCountBelowZero", [](QJsonObject &o) { Set(o, "lineCount", -1); }},
        Damage{"LineCountBeyondAnyInteger", [](QJsonObject &o) { Set(o, "lineCount", 1e19); }},
        Damage{"LineCountNoNumber", [](QJsonObject &o) { Set(o, "lineCount", QStringLiteral("4")); }},
        Damage{"SiteBelowZero", [](QJsonObject &o) { Set(o, "site", -1); }},
        Damage{"SiteNotWhole", [](QJsonObject &o) { Set(o, "site", 2.5); }},
        Damage{"SiteBeyondAnyInteger", [](QJsonObject &o) { Set(o, "site", -1e19); }},
        Damage{"SpeedNoPaceOfTheSelector", [](QJsonObject &o) { Set(o, "speed", 20); }},
        Damage{"SpeedTheShortPace", [](QJsonObject &o) { Set(o, "speed", 2); }},
        Damage{"SpeedBelowZero", [](QJsonObject &o) { Set(o, "speed", -30); }},
        Damage{"SpeedNotWhole", [](QJsonObject &o) { Set(o, "speed", 30.5); }},
        Damage{"SpeedBeyondAnyInteger", [](QJsonObject &o) { Set(o, "speed", 1e19); }},
        Damage{"QueuedCountBelowZero", [](QJsonObject &o) { Set(o, "queuedCount", -4); }},
        Damage{"QueuedCountNotWhole", [](QJsonObject &o) { Set(o, "queuedCount", 4.25); }},
        Damage{"QueuedCountBeyondAnyInteger", [](QJsonObject &o) { Set(o, "queuedCount", 1e19); }},
        Damage{"ElapsedBeyondAnyInteger", [](QJsonObject &o) { Set(o, "elapsedMs", 1e19); }},
        Damage{"ElapsedBeyondAnyCheck", [](QJsonObject &o) { Set(o, "elapsedMs", 1e17); }},
        Damage{"ElapsedNotWhole", [](QJsonObject &o) { Set(o, "elapsedMs", 0.5); }},
        Damage{"ElapsedNoNumber", [](QJsonObject &o) { Set(o, "elapsedMs", QStringLiteral("123456")); }},
        Damage{"SearchesSavedMoreThanVerdicts", [](QJsonObject &o) { Set(o, "searchesSaved", 3); }},
        Damage{"SearchesSavedNotWhole", [](QJsonObject &o) { Set(o, "searchesSaved", 0.5); }},
        Damage{"SearchesSavedBeyondAnyInteger", [](QJsonObject &o) { Set(o, "searchesSaved", 1e19); }},
        Damage{"MoreVerdictsThanCheckedSentences",
               [](QJsonObject &o) { Set(o, "quotedHits", QJsonArray{kSentences[1]}); }}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

// The edges of each range still load: a check kept as this program writes it is never refused.
TEST(RunStateFile, NumbersAtTheEdgesOfTheirRangesLoad)
{
    const std::vector<std::pair<const char *, QJsonValue>> edges = {
        {"site", 0},          {"site", 6},
        {"speed", 15},        {"speed", 60},
        {"elapsedMs", 0},     {"elapsedMs", 3.1e12} /* a century */,
        {"searchesSaved", 0}, {"searchesSaved", 2} /* every sentence with a verdict */,
    };
    for (const auto &[key, value] : edges) {
        SCOPED_TRACE(std::string(key) + " " + QJsonDocument(QJsonArray{value}).toJson().toStdString());
        QJsonObject root = QJsonDocument::fromJson(RunStateToJson(SampleState())).object();
        Set(root, key, value);
        const std::optional<RunState> back = RunStateFromJson(QJsonDocument(root).toJson());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(QJsonDocument::fromJson(RunStateToJson(*back)).object().value(QLatin1String(key)), value);
    }
}

TEST(RunStateFile, TextThatIsNoJsonGivesNothing)
{
    EXPECT_FALSE(RunStateFromJson(QByteArray("{\"kind\":\"korvex-run\",")).has_value());
    EXPECT_FALSE(RunStateFromJson(QByteArray()).has_value());
}

class JournalTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data/unfinished-check.json"));
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    RunJournal journal{&run, path};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        run.SetSite(1);
    }
    void Check(const QString &page)
    {
        run.PaceTick();
        browser.Complete(page);
        run.AnalysisTick();
    }
};

// After every verdict the file holds the run as it stands; the verdict that ends the check
// removes it.
TEST_F(JournalTest, KeptAfterEveryVerdictAndGoneWhenFinished)
{
    run.Start(kText, 4);
    run.PaceTick(); // the first search is out, without a verdict: nothing kept yet
    EXPECT_FALSE(QFile::exists(path));
    browser.Complete(kFound);
    run.AnalysisTick();
    std::optional<RunState> kept = journal.Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->checked, QStringList{kSentences[0]});
    EXPECT_EQ(kept->queue, kSentences.mid(1));
    ASSERT_EQ(kept->findings.size(), 1);
    EXPECT_EQ(kept->findings[0].sentence, kSentences[0]);
    EXPECT_EQ(kept->site, 1);

    Check(kNotFound);
    Check(kFound); // the quoted sentence: marked, not recorded
    kept = journal.Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->checked, kSentences.mid(0, 3));
    EXPECT_EQ(kept->quotedHits, QStringList{kSentences[2]});
    EXPECT_EQ(kept->findings.size(), 1);

    Check(kNotFound);
    EXPECT_TRUE(run.Queue().IsEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// Clearing the check, emptying the text and cutting another text each leave nothing to take up.
TEST_F(JournalTest, GoneWhenTheCheckIsDropped)
{
    const std::vector<std::pair<const char *, std::function<void()>>> drops = {
        {"Clear", [&] { run.Clear(); }},
        {"Cancel", [&] { run.Cancel(); }},
        {"NewText", [&] { run.Start(kSentences[3] + QStringLiteral("\r\n") + kSentences[1], 2, true); }},
    };
    for (const auto &[name, drop] : drops) {
        SCOPED_TRACE(name);
        run.Start(kText, 4, true);
        Check(kFound);
        ASSERT_TRUE(QFile::exists(path));
        drop();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Taken up in another run (another session), the check goes on at its head: the sentences
// with a verdict are never searched again, and each remaining one gets exactly one.
TEST_F(JournalTest, TakenUpItGoesOnAtTheHead)
{
    run.Start(kText, 4);
    Check(kFound);
    Check(kNotFound);
    run.PaceTick(); // the third search is out when the program ends
    const std::optional<RunState> kept = journal.Load();
    ASSERT_TRUE(kept.has_value());

    FakeBrowser browser2;
    CheckRun run2{&browser2, RunTiming{1, 1, 10}};
    RunJournal journal2{&run2, path};
    run2.Restore(*kept);
    EXPECT_EQ(run2.Remaining(), 2);
    EXPECT_EQ(run2.Site(), 1);
    EXPECT_FALSE(run2.TextDiffersFromCheck(kText));
    run2.Start(kText, 4);
    for (int i = 0; i < 2; ++i) {
        run2.PaceTick();
        browser2.Complete(kNotFound);
        run2.AnalysisTick();
    }
    EXPECT_EQ(browser2.urls.size(), 2);
    EXPECT_TRUE(browser2.urls[0].contains(QStringLiteral("third")));
    EXPECT_TRUE(browser2.urls[1].contains(QStringLiteral("fourth")));
    EXPECT_EQ(run2.Checked().Lines(), kSentences);
    ASSERT_EQ(run2.Findings().size(), 1);
    EXPECT_EQ(run2.Findings()[0].sentence, kSentences[0]);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(JournalTest, AFileThatCannotBeWrittenIsReported)
{
    // A folder where the file should be: the save cannot replace it.
    ASSERT_TRUE(QDir().mkpath(path));
    QSignalSpy failed(&journal, &RunJournal::WriteFailed);
    run.Start(kText, 4);
    Check(kFound);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(run.Checked().Count(), 1); // the run itself goes on
}

// What may stand where the check is kept. Only a regular file is read (through a link, as
// the program's own save writes through one); anything else is refused without a byte read,
// and nothing is opened that a reader would wait on.
struct StandingCase
{
    const char *name;
    std::function<void(const QString &path, const QString &folder)> make;
    KeptCheck::Status status;
};

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void Link(const QString &target, const QString &path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

void Fifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// A kept check of exactly the given size: spaces after the JSON, which a reader passes over.
QByteArray OfSize(qint64 size)
{
    QByteArray bytes = RunStateToJson(SampleState());
    bytes.append(QByteArray(qsizetype(size - bytes.size()), ' '));
    return bytes;
}

class WhatStandsThere : public ::testing::TestWithParam<StandingCase>
{
};

TEST_P(WhatStandsThere, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("unfinished-check.json"));
    GetParam().make(path, dir.path());
    const KeptCheck kept = ReadRunState(path);
    EXPECT_EQ(kept.status, GetParam().status);
    if (kept.status == KeptCheck::Status::Ready)
        ExpectSame(kept.state, SampleState());
}

INSTANTIATE_TEST_SUITE_P(
    RunState, WhatStandsThere,
    ::testing::Values(
        StandingCase{"Nothing", [](const QString &, const QString &) {}, KeptCheck::Status::None},
        StandingCase{"AKeptCheck",
                     [](const QString &path, const QString &) { Write(path, RunStateToJson(SampleState())); },
                     KeptCheck::Status::Ready},
        StandingCase{"ALinkToAKeptCheck",
                     [](const QString &path, const QString &folder) {
                         Write(folder + QStringLiteral("/real.json"), RunStateToJson(SampleState()));
                         Link(folder + QStringLiteral("/real.json"), path);
                     },
                     KeptCheck::Status::Ready},
        StandingCase{"AtTheBound",
                     [](const QString &path, const QString &) { Write(path, OfSize(kMaxRunStateBytes)); },
                     KeptCheck::Status::Ready},
        StandingCase{"OverTheBound",
                     [](const QString &path, const QString &) { Write(path, OfSize(kMaxRunStateBytes + 1)); },
                     KeptCheck::Status::Unreadable},
        StandingCase{"DamagedText",
                     [](const QString &path, const QString &) { Write(path, "{\"kind\":\"korv"); },
                     KeptCheck::Status::Unreadable},
        StandingCase{"AFolder",
                     [](const QString &path, const QString &) { ASSERT_TRUE(QDir().mkpath(path)); },
                     KeptCheck::Status::Unreadable},
        StandingCase{"AFifo", [](const QString &path, const QString &) { Fifo(path); },
                     KeptCheck::Status::Unreadable},
        StandingCase{"ALinkToAFifo",
                     [](const QString &path, const QString &folder) {
                         Fifo(folder + QStringLiteral("/pipe"));
                         Link(folder + QStringLiteral("/pipe"), path);
                     },
                     KeptCheck::Status::Unreadable},
        StandingCase{"ALinkToADevice",
                     [](const QString &path, const QString &) { Link(QStringLiteral("/dev/zero"), path); },
                     KeptCheck::Status::Unreadable},
        StandingCase{
            "ALinkToNothing",
            [](const QString &path, const QString &folder) { Link(folder + QStringLiteral("/gone"), path); },
            KeptCheck::Status::Unreadable}),
    [](const ::testing::TestParamInfo<StandingCase> &info) { return std::string(info.param.name); });

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Put aside beside itself, under a name of its own: a second damaged file in the same second
// never takes the place of the first, and a link is moved as the link it is.
TEST(RunStateFile, PutAsideNeverOverAnEarlierOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("unfinished-check.json"));
    const QDateTime when(QDate(2027, 1, 2), QTime(4, 5, 6), Qt::UTC);

    Write(path, "first");
    const QString first = PutRunStateAside(path, when);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("unfinished-check.damaged-20270102T040506Z.json")));
    Write(path, "second");
    const QString second = PutRunStateAside(path, when.toOffsetFromUtc(3600)); // the same moment
    EXPECT_EQ(second, dir.filePath(QStringLiteral("unfinished-check.damaged-20270102T040506Z-2.json")));
    EXPECT_EQ(Contents(first), "first");
    EXPECT_EQ(Contents(second), "second");
    EXPECT_FALSE(QFileInfo::exists(path));

    Link(QStringLiteral("/dev/zero"), path);
    const QString link = PutRunStateAside(path, when);
    EXPECT_EQ(link, dir.filePath(QStringLiteral("unfinished-check.damaged-20270102T040506Z-3.json")));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/zero"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());

    EXPECT_TRUE(PutRunStateAside(dir.filePath(QStringLiteral("absent.json")), when).isEmpty());
}

// The kept check as the window's start reads it: off this thread, delivered back to it.
KeptCheck LoadInTheBackground(RunJournal &journal)
{
    std::optional<KeptCheck> loaded;
    QObject::connect(
        &journal, &RunJournal::Loaded, &journal, [&](const KeptCheck &kept) { loaded = kept; },
        Qt::SingleShotConnection);
    journal.LoadInBackground();
    EXPECT_FALSE(loaded.has_value()) << "delivered through the event loop, never at once";
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return loaded.has_value(); }, 30000));
    return loaded.value_or(KeptCheck{});
}

TEST_F(JournalTest, LoadedOffTheWindowsThread)
{
    run.Start(kText, 4);
    Check(kFound);
    run.Stop();
    const KeptCheck kept = LoadInTheBackground(journal);
    ASSERT_EQ(kept.status, KeptCheck::Status::Ready);
    EXPECT_EQ(kept.state.checked, QStringList{kSentences[0]});
    EXPECT_TRUE(kept.keptAs.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
}

// What cannot be read is never lost: it is put aside, and the kept check's own name is free
// for the next check.
TEST_F(JournalTest, WhatCannotBeReadIsPutAside)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    for (const char *damage : {"text", "fifo"}) {
        SCOPED_TRACE(damage);
        if (damage == std::string("fifo"))
            Fifo(path);
        else
            Write(path, "{\"kind\":\"korvex-run\",\"elapsedMs\":1e19}");
        const KeptCheck kept = LoadInTheBackground(journal);
        EXPECT_EQ(kept.status, KeptCheck::Status::Unreadable);
        ASSERT_FALSE(kept.keptAs.isEmpty());
        EXPECT_EQ(QFileInfo(kept.keptAs).absolutePath(), QFileInfo(path).absolutePath());
        EXPECT_TRUE(
            QFileInfo(kept.keptAs).fileName().startsWith(QStringLiteral("unfinished-check.damaged-")));
        EXPECT_FALSE(QFileInfo::exists(path));
        struct stat aside;
        ASSERT_EQ(::lstat(QFile::encodeName(kept.keptAs).constData(), &aside), 0);
        if (damage == std::string("fifo"))
            EXPECT_TRUE(S_ISFIFO(aside.st_mode));
        else
            EXPECT_EQ(Contents(kept.keptAs), "{\"kind\":\"korvex-run\",\"elapsedMs\":1e19}");
    }
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                  .size(),
              2);
}

// Until the kept check has been offered, a check begun meanwhile neither writes over it nor
// removes it; afterwards it is kept as any check is.
TEST_F(JournalTest, ACheckBegunWhileTheKeptOneIsReadLeavesItAlone)
{
    run.Start(kText, 4);
    Check(kFound);
    run.Stop();
    const QByteArray earlier = Contents(path);
    ASSERT_FALSE(earlier.isEmpty());

    bool offered = false;
    QObject::connect(
        &journal, &RunJournal::Loaded, &journal,
        [&](const KeptCheck &) {
            Check(kNotFound); // a verdict while the question is open
            EXPECT_EQ(Contents(path), earlier);
            offered = true;
        },
        Qt::SingleShotConnection);
    journal.LoadInBackground();
    run.Start(kSentences[3] + QStringLiteral("\r\n") + kSentences[1], 2, true); // another text
    EXPECT_EQ(Contents(path), earlier);
    Check(kFound);
    EXPECT_EQ(Contents(path), earlier);
    run.Clear();
    EXPECT_EQ(Contents(path), earlier);
    run.Start(kText, 4, true);
    run.Stop(); // its sentences go out by hand, not by the pace while the loop runs
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return offered; }, 30000));

    Check(kFound); // the first verdict after the offer keeps the check begun meanwhile
    const std::optional<RunState> now = journal.Load();
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->checked, kSentences.mid(0, 2));
    run.Clear();
    EXPECT_FALSE(QFile::exists(path));
}

struct PaceCase
{
    const char *name;
    int lines;          // lines of the text: fewer than 50 run at the short pace
    int speed;          // the speed selected
    qint64 perSentence; // seconds each sentence takes
};

class TimeLeft : public ::testing::TestWithParam<PaceCase>
{
};

// The time left is one pace for each sentence still without a verdict, at the pace the run
// goes at; it shrinks by one pace with each verdict.
TEST_P(TimeLeft, OnePaceForEachSentenceLeft)
{
    const PaceCase &c = GetParam();
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    run.SetSite(1);
    run.SelectSpeed(c.speed);
    QStringList lines = kSentences;
    while (lines.size() < c.lines)
        lines.append(QString());
    run.Start(lines.join(QStringLiteral("\r\n")), int(lines.size()));
    ASSERT_EQ(run.Queue().Count(), 4);
    EXPECT_EQ(run.SecondsLeft(), 4 * c.perSentence);
    run.PaceTick();
    browser.Complete(kNotFound);
    run.AnalysisTick();
    EXPECT_EQ(run.SecondsLeft(), 3 * c.perSentence);
}

INSTANTIATE_TEST_SUITE_P(Run, TimeLeft,
                         ::testing::Values(PaceCase{"ShortText", 4, 15, 2}, PaceCase{"Speed15", 60, 15, 15},
                                           PaceCase{"Speed30", 60, 30, 30}, PaceCase{"Speed60", 60, 60, 60}),
                         [](const ::testing::TestParamInfo<PaceCase> &info) {
                             return std::string(info.param.name);
                         });

// The time the check has run counts only while it runs, and goes on across a restart.
TEST(RunClock, ElapsedCountsRunningTimeAndSurvivesARestart)
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    run.Start(kText, 4);
    testing_wait::Pause(20);
    run.Stop();
    const qint64 ran = run.ElapsedMs();
    EXPECT_GE(ran, 20);
    testing_wait::Pause(30);
    EXPECT_EQ(run.ElapsedMs(), ran); // stopped: the clock stands

    RunState state = run.State();
    state.elapsedMs = 3'600'000;
    CheckRun again{&browser, RunTiming{1, 1, 10}};
    again.Restore(state);
    EXPECT_EQ(again.ElapsedMs(), 3'600'000);
    again.Clear();
    EXPECT_EQ(again.ElapsedMs(), 0);
}

// The clock stands once every sentence has its verdict, though the pace may tick on.
TEST(RunClock, StandsWhenTheCheckIsOver)
{
    FakeBrowser browser;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    run.SetSite(1);
    run.Start(kSentences[1], 1);
    run.PaceTick();
    browser.Complete(kNotFound);
    run.AnalysisTick();
    ASSERT_TRUE(run.Queue().IsEmpty());
    EXPECT_FALSE(run.IsRunning()); // the last verdict ends the run
    EXPECT_TRUE(run.IsFinished());
    const qint64 ran = run.ElapsedMs();
    testing_wait::Pause(30);
    EXPECT_EQ(run.ElapsedMs(), ran);
    EXPECT_EQ(run.SecondsLeft(), 0);
}

} // namespace
