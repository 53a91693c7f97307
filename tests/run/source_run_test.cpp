// A check that reads the pages its findings name: sentences those pages hold are settled
// on them, without searches of their own.
#include "search/address.h"
#include "search/check_run.h"
#include "sources/source_reader.h"
#include "support/fake_browser.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Reads nothing: it records what it is asked for, and a test answers by hand.
class FakeSourceReader final : public ISourceReader
{
public:
    void Read(const QString &address, const QStringList &phrases) override
    {
        asked.append(address);
        sought = phrases;
    }
    void Answer(const QString &text, const QString &title = QStringLiteral("A source page"))
    {
        emit PageRead(asked.last(), title, text, MatchOnSource(text, sought));
    }
    void Fail() { emit PageFailed(asked.last()); }
    QStringList asked;
    QStringList sought; // the phrases the last page was asked to be matched against
};

const QString kNotFound = QStringLiteral("No results found for this phrase.");
const QString kCopied = QStringLiteral("Every quotation must be marked and every borrowed idea must be ");
const QString kEdited = QStringLiteral("Students who copy paragraphs whole without marking them commit ");
const QString kOwn = QStringLiteral("My own sentence about something else entirely is written here ");
const QString kFirst = QStringLiteral("Academic writing depends on the honest use of sources always ");
const QString kSourceText = QStringLiteral(
    "Academic writing depends on the honest use of sources. Every quotation must be marked and every "
    "borrowed idea must be credited to the author. Students who copy whole paragraphs without marking "
    "them commit plagiarism.");

struct SourceRun
{
    FakeBrowser browser;
    FakeSourceReader reader;
    CheckRun run{&browser, RunTiming{1, 1, 10}};
    SourceRun()
    {
        run.SetSite(1);
        run.SetSourceReader(&reader);
    }
    void Start(const QStringList &sentences) { run.Start(sentences.join(QStringLiteral("\r\n")), 4); }
    void Check(const QString &page)
    {
        run.PaceTick();
        browser.Complete(page);
        run.AnalysisTick();
    }
};

TEST(SourceRun, ASourceSettlesTheLaterSentencesItHolds)
{
    SourceRun r;
    r.Start({kFirst, kOwn, kCopied, kEdited});
    r.Check(kFoundPage); // kFirst, found on example.org/source
    ASSERT_EQ(r.reader.asked, QStringList{QStringLiteral("https://example.org/source")});
    r.reader.Answer(kSourceText);

    EXPECT_EQ(r.run.Queue().Lines(), QStringList{kOwn});
    ASSERT_EQ(r.run.Findings().size(), 2);
    const Finding &copied = r.run.Findings().at(1);
    EXPECT_EQ(copied.sentence, kCopied);
    EXPECT_TRUE(copied.fromSource);
    EXPECT_EQ(copied.address, SearchAddress(1, kCopied)); // the results file keeps the search address
    EXPECT_EQ(copied.evidence.address, QStringLiteral("https://example.org/source"));
    EXPECT_TRUE(copied.evidence.snippet.contains(kCopied.trimmed())) << qPrintable(copied.evidence.snippet);
    ASSERT_EQ(r.run.PossibleMatches().size(), 1);
    EXPECT_EQ(r.run.PossibleMatches().first().sentence, kEdited);
    EXPECT_TRUE(r.run.PossibleMatches().first().fromSource);
    EXPECT_EQ(r.run.SearchesSaved(), 2);

    r.Check(kNotFound);
    EXPECT_EQ(r.browser.SearchCount(), 2); // kFirst and kOwn only
    EXPECT_TRUE(r.run.Queue().IsEmpty());
    EXPECT_EQ(r.run.Checked().Count(), 4);
    EXPECT_EQ(r.reader.asked.size(), 1) << "each source once";
}

// One way only: a possible match that a later source page holds word for word is found on
// it, in its own place among the findings' rows and kept with the check; a finding that the
// page holds only in part stays found; a page read after the check is over changes nothing.
TEST(SourceRun, APossibleMatchIsFoundOnALaterSourceAndAFindingStaysFound)
{
    SourceRun r;
    QSignalSpy confirmed(&r.run, &CheckRun::PossibleConfirmed);
    QSignalSpy recorded(&r.run, &CheckRun::Recorded);
    r.Start({kCopied, kEdited, kOwn, kFirst});
    r.Check(kPossiblePage); // kCopied: results, none shows it
    r.Check(kFoundPage);    // kEdited: found on example.org/source, whose text holds it in part
    ASSERT_EQ(r.run.PossibleMatches().size(), 1);
    ASSERT_EQ(r.reader.asked, QStringList{QStringLiteral("https://example.org/source")});
    const int before = int(recorded.count());
    r.reader.Answer(kSourceText);

    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.first().first().toString(), kCopied);
    EXPECT_GT(recorded.count(), before) << "the kept check hears of it";
    // kFirst is on the page with a word of its own: a possible match there.
    ASSERT_EQ(r.run.PossibleMatches().size(), 1);
    EXPECT_EQ(r.run.PossibleMatches().first().sentence, kFirst);
    // In the place its mark had: before the finding that came after it.
    ASSERT_EQ(r.run.Findings().size(), 2);
    EXPECT_EQ(confirmed.first().at(1).toLongLong(), 0);
    EXPECT_EQ(r.run.Marks(),
              (QList<VerdictKind>{VerdictKind::Found, VerdictKind::Found, VerdictKind::Possible}));
    EXPECT_EQ(r.run.Findings().at(1).sentence, kEdited);
    EXPECT_FALSE(r.run.Findings().at(1).fromSource);
    const Finding &upgraded = r.run.Findings().at(0);
    EXPECT_EQ(upgraded.sentence, kCopied);
    EXPECT_FALSE(upgraded.fromSource) << "it had its own search";
    EXPECT_EQ(upgraded.address, SearchAddress(1, kCopied));
    EXPECT_EQ(upgraded.evidence.address, QStringLiteral("https://example.org/source"));
    EXPECT_TRUE(upgraded.evidence.snippet.contains(kCopied.trimmed()))
        << qPrintable(upgraded.evidence.snippet);
    EXPECT_EQ(r.run.Queue().Lines(), QStringList{kOwn});
}

TEST(SourceRun, AFinishedCheckStaysAsItEnded)
{
    SourceRun r;
    r.Start({kCopied, kFirst});
    r.Check(kPossiblePage);
    PageSnapshot last = FakeBrowser::FoundPage(kFirst);
    r.run.PaceTick();
    r.browser.CompletePage(r.browser.LastId(), last);
    r.run.AnalysisTick();
    ASSERT_TRUE(r.run.Queue().IsEmpty());
    ASSERT_EQ(r.reader.asked.size(), 1); // asked for with the last verdict, read after it
    r.reader.Answer(kSourceText);
    EXPECT_EQ(r.run.PossibleMatches().size(), 1);
    EXPECT_EQ(r.run.Findings().size(), 1);
}

// A page that cannot be read is tried once more after the next verdict; failing again, it
// is skipped, its sentences go on to their searches, and it is not asked for again. Pages
// are read one at a time.
TEST(SourceRun, AFailedSourceIsSkippedAndPagesAreReadOneAtATime)
{
    SourceRun r;
    r.Start({kFirst, kCopied, kOwn, kEdited});
    r.Check(kFoundPage);
    ASSERT_EQ(r.reader.asked.size(), 1);
    // A second finding naming another page waits for the first page to be done.
    PageSnapshot other = FakeBrowser::FoundPage(kCopied);
    other.links[0].href = QStringLiteral("https://example.net/second");
    r.run.PaceTick();
    r.browser.CompletePage(r.browser.LastId(), other);
    r.run.AnalysisTick();
    EXPECT_EQ(r.reader.asked.size(), 1);
    r.reader.Fail();
    ASSERT_EQ(r.reader.asked, (QStringList{QStringLiteral("https://example.org/source"),
                                           QStringLiteral("https://example.net/second")}));
    r.reader.Fail();
    EXPECT_EQ(r.reader.asked.size(), 2) << "not again at once";
    EXPECT_EQ(r.run.Queue().Lines(), (QStringList{kOwn, kEdited}));
    EXPECT_TRUE(r.run.SourcesOpened().isEmpty());
    r.Check(kNotFound); // kOwn: after it, each is tried once more, one after the other
    ASSERT_EQ(r.reader.asked.size(), 3);
    EXPECT_EQ(r.reader.asked.last(), QStringLiteral("https://example.org/source"));
    r.reader.Fail();
    ASSERT_EQ(r.reader.asked.size(), 4);
    EXPECT_EQ(r.reader.asked.last(), QStringLiteral("https://example.net/second"));
    r.reader.Fail();
    EXPECT_EQ(r.run.SourcesOpened().size(), 2);
    EXPECT_EQ(r.run.Queue().Lines(), QStringList{kEdited});
    r.Check(kFoundPage); // names the first page again: not read again
    EXPECT_EQ(r.reader.asked.size(), 4);
}

// The head whose search is on its way is settled by its own page; a page read after Clear
// belongs to no check.
TEST(SourceRun, TheWaitingHeadAndALatePageAreLeftAlone)
{
    SourceRun r;
    r.Start({kFirst, kCopied, kOwn});
    r.Check(kFoundPage);
    r.run.PaceTick(); // kCopied's search is on its way
    r.reader.Answer(kSourceText);
    EXPECT_EQ(r.run.Queue().Lines(), (QStringList{kCopied, kOwn}));
    EXPECT_EQ(r.run.SearchesSaved(), 0);

    SourceRun late;
    late.Start({kFirst, kCopied, kOwn});
    late.Check(kFoundPage);
    late.run.Clear();
    late.Start({kCopied, kOwn});
    late.reader.Answer(kSourceText);
    EXPECT_EQ(late.run.Queue().Lines(), (QStringList{kCopied, kOwn}));
    EXPECT_TRUE(late.run.Findings().isEmpty());
}

// A check taken up keeps the pages it read and what they settled, and reads the page it
// was reading when it ended.
TEST(SourceRun, ResumeKeepsTheSourcesAndWhatTheySettled)
{
    SourceRun r;
    r.Start({kFirst, kCopied, kOwn, kEdited});
    r.Check(kFoundPage);
    r.reader.Answer(kSourceText);
    RunState kept = r.run.State();
    ASSERT_EQ(kept.sourcesOpened, QStringList{QStringLiteral("https://example.org/source")});

    SourceRun again;
    again.run.Restore(kept);
    EXPECT_EQ(again.run.Findings().size(), 2);
    EXPECT_TRUE(again.run.Findings().at(1).fromSource);
    EXPECT_EQ(again.run.SearchesSaved(), 2);
    again.Start({kFirst, kCopied, kOwn, kEdited});
    again.Check(kFoundPage); // kOwn, found on the page read before
    EXPECT_TRUE(again.reader.asked.isEmpty());

    // A page being read when the program ended is read after Start.
    SourceRun reading;
    reading.Start({kFirst, kCopied, kOwn});
    reading.Check(kFoundPage);
    RunState unfinished = reading.run.State();
    ASSERT_EQ(unfinished.sourcesWaiting, QStringList{QStringLiteral("https://example.org/source")});
    SourceRun later;
    later.run.Restore(unfinished);
    EXPECT_TRUE(later.reader.asked.isEmpty());
    later.Start({kFirst, kCopied, kOwn});
    EXPECT_EQ(later.reader.asked, QStringList{QStringLiteral("https://example.org/source")});
}

} // namespace
