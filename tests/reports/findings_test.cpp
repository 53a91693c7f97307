#include "app/korvex_window.h"
#include "app/text_box.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "reports/highlight.h"
#include "search/address.h"
#include "search/sites.h"
#include "sources/source_reader.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One character per document position: 'x' where the red finding background is set,
// '.' elsewhere. Shows at a glance which occurrences were marked.
QString Marks(QTextEdit *edit, const QColor &background = QColor(255, 0, 0))
{
    QString marks;
    const QTextDocument *doc = edit->document();
    for (int pos = 0; pos < doc->characterCount() - 1; ++pos) {
        QTextCursor c(const_cast<QTextDocument *>(doc));
        c.setPosition(pos + 1); // the format of the character before the position
        const bool marked = c.charFormat().background().style() != Qt::NoBrush &&
                            c.charFormat().background().color() == background;
        marks += marked ? QLatin1Char('x') : QLatin1Char('.');
    }
    return marks;
}

struct HighlightCase
{
    const char *name;
    const char *text;
    const char *needle;
    const char *marks;
    int selectionStart; // -1: nothing selected
};

const HighlightCase kHighlightCases[] = {
    {"three occurrences", "abc abc abc", "abc", "xxx.xxx.xxx", 8},
    {"other letter case", "Ala ma kota, ALA", "ala", "xxx..........xxx", 13},
    {"Polish letters in other case", "Łódź ŁÓDŹ", "łódź", "xxxx.xxxx", 5},
    {"inside a longer word", "dom zamkowy", "zam", "....xxx....", 4},
    {"overlap: marked at 0 and 2, not 1", "aaaaa", "aa", "xxxx.", 2},
    {"not in the text", "abc", "xyz", "...", -1},
    {"empty text marks nothing", "abc", "", "...", -1},
    {"across lines: only whole matches", "ab\ncd ab", "ab", "xx....xx", 6},
};

class HighlightTest : public ::testing::TestWithParam<HighlightCase>
{
};

TEST_P(HighlightTest, MarksForwardCaseInsensitiveWithoutOverlap)
{
    const HighlightCase &c = GetParam();
    QTextEdit edit;
    edit.setPlainText(QString::fromUtf8(c.text));
    HighlightText(&edit, QString::fromUtf8(c.needle), FindingStyle());
    EXPECT_EQ(Marks(&edit).toStdString(), c.marks);
    const QTextCursor cursor = edit.textCursor();
    if (c.selectionStart < 0) {
        EXPECT_FALSE(cursor.hasSelection());
    } else {
        EXPECT_EQ(cursor.selectionStart(), c.selectionStart);
        EXPECT_EQ(cursor.selectionEnd(), c.selectionStart + int(QString::fromUtf8(c.needle).size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HighlightTest, ::testing::ValuesIn(kHighlightCases), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(Highlight, StylesGiveWhiteBoldEightPointTextOnRedOrGreen)
{
    struct
    {
        HighlightStyle style;
        QColor background;
    } styles[] = {{FindingStyle(), QColor(255, 0, 0)}, {QuotedHitStyle(), QColor(0, 128, 0)}};
    for (const auto &s : styles) {
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("one Two one"));
        HighlightText(&edit, QStringLiteral("two"), s.style);
        QTextCursor c(edit.document());
        c.setPosition(5);
        const QTextCharFormat f = c.charFormat();
        EXPECT_EQ(f.background().color(), s.background);
        EXPECT_EQ(f.foreground().color(), QColor(255, 255, 255));
        EXPECT_EQ(f.fontWeight(), QFont::Bold);
        EXPECT_DOUBLE_EQ(f.fontPointSize(), 8.0);
        EXPECT_FALSE(f.fontItalic());
        EXPECT_FALSE(f.fontUnderline());
        EXPECT_FALSE(f.fontStrikeOut());
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("MS Sans Serif")});
        // Text outside the match keeps its own look.
        c.setPosition(1);
        EXPECT_EQ(c.charFormat().background().style(), Qt::NoBrush);
    }
    EXPECT_EQ(ColourFromBgr(0x00FF8040), QColor(0x40, 0x80, 0xFF));
}

// A run on the international site over a text whose lines are the given sentences,
// started; each CheckHead judges the next one.
struct RunningWindow : TestWindow
{
    explicit RunningWindow(const QStringList &lines, const std::function<void(KorvexServices &)> &adjust = {},
                           int site = 1)
        : TestWindow(adjust)
    {
        window->ComboBox1->setCurrentIndex(site);
        window->ComboBox1Change();
        window->RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
        window->BitBtn4Click();
    }
    TKorvex1 &k() { return *window; }
};

QStringList Filler(int n)
{
    return Sentences(n).split(QLatin1Char('\n'));
}

TEST(Findings, HitMarksTheSentenceAndRecordsRowCountGaugesProgress)
{
    const QString sentence =
        QStringLiteral("Zażółć gęślą jaźń w ciemnym lesie o północy, rzekł Łukasz do nas");
    QStringList lines = Filler(40);
    lines[2] = sentence;
    RunningWindow w(lines);
    TKorvex1 &k = w.k();
    ASSERT_EQ(k.Run().QueuedCount(), 40);
    ASSERT_FALSE(k.BitBtn3->isEnabled());
    CheckHead(w, kNoResultsPage);
    CheckHead(w, kNoResultsPage);
    const QString phrase = k.Run().Queue().Line(0);
    ASSERT_TRUE(sentence.startsWith(phrase));
    CheckHead(w, kResultsPage);

    // The phrase and nothing else is marked (the line break before a line starting in a
    // marked letter reads that letter's format, so it is left out of the count).
    const QString marks = Marks(k.RichEdit1);
    const qsizetype at = k.RichEdit1->toPlainText().indexOf(phrase);
    ASSERT_GT(at, 0);
    EXPECT_EQ(marks.mid(at, phrase.size()), QString(phrase.size(), QLatin1Char('x')));
    EXPECT_EQ(marks.left(at - 1).count(QLatin1Char('x')) +
                  marks.mid(at + phrase.size()).count(QLatin1Char('x')),
              0);
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = k.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), phrase); // Polish letters as typed
    EXPECT_EQ(row->text(1), SearchAddress(1, EncodePolishLetters(phrase)));
    EXPECT_TRUE(row->text(1).contains(QLatin1String("Za%C5%BC%C3%B3%C5%82%C4%87")));
    EXPECT_EQ(row->columnCount(), 2);
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("1"));
    EXPECT_EQ(k.Gauge1->Progress(), 1);
    EXPECT_EQ(k.Gauge2->Progress(), 1);
    EXPECT_EQ(k.Gauge1->Text(), QLatin1String("2%")); // 2.5 truncated
    // Lags one sentence behind: the found one is not yet in the checked list.
    EXPECT_EQ(k.ProgressBar1->Position(), 2);
    EXPECT_TRUE(k.BitBtn3->isEnabled());
    ASSERT_EQ(k.Run().Findings().size(), 1);
    EXPECT_EQ(k.Run().Findings().first().sentence, phrase);
}

// A sentence that stands twice is searched once; both get its verdict and a row each.
TEST(Findings, SentenceFoundTwiceGivesTwoIdenticalRowsAndGaugeTruncates)
{
    QStringList lines = Filler(40);
    lines[1] = lines[0];
    RunningWindow w(lines);
    TKorvex1 &k = w.k();
    for (int i = 0; i < 2; ++i)
        CheckHead(w, kResultsPage);
    EXPECT_EQ(w.browser->SearchCount(), 2);
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(0), k.ListView1->topLevelItem(1)->text(0));
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(1), k.ListView1->topLevelItem(1)->text(1));
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("3"));
    EXPECT_EQ(k.Gauge1->Text(), QLatin1String("7%")); // 7.5 truncated
    EXPECT_EQ(k.Gauge2->Text(), QLatin1String("7%"));
}

TEST(Findings, GaugeWithNothingQueuedShowsZeroAndHoldsAtItsMaximum)
{
    TGauge gauge;
    gauge.SetMaxValue(0);
    gauge.SetProgress(1);
    EXPECT_EQ(gauge.Text(), QLatin1String("0%"));
    gauge.SetMaxValue(2);
    gauge.SetProgress(3);
    EXPECT_EQ(gauge.Progress(), 2);
    EXPECT_EQ(gauge.Text(), QLatin1String("100%"));
}

TEST(Findings, SentenceMissingFromTheTextStillGetsItsRow)
{
    // The preparation deletes blank pairs, so the phrase no longer occurs in the text.
    RunningWindow w({QStringLiteral("Zdanie  ze zmienionymi   odstepami, ktore jest dosc dlugie na fraze")});
    CheckHead(w, kResultsPage);
    EXPECT_EQ(Marks(w.k().RichEdit1).count(QLatin1Char('x')), 0);
    EXPECT_EQ(w.k().ListView1->topLevelItemCount(), 1);
}

// The row's link is the search that found the sentence, on the site it was sent to, even
// when another site is selected before its page is judged.
TEST(Findings, AddressIsTheSearchThatFoundTheSentence)
{
    RunningWindow w(Filler(3));
    TKorvex1 &k = w.k();
    const QString phrase = k.Run().Queue().Line(0);
    k.Timer3Timer();
    EXPECT_EQ(w.browser->urls.last(), SearchAddress(1, phrase));
    k.ComboBox1->setCurrentIndex(2);
    w.browser->CompleteFor(w.browser->LastId(), kFoundPage);
    k.Timer1Timer();
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(1), SearchAddress(1, phrase));
    EXPECT_NE(SearchAddress(2, phrase), SearchAddress(1, phrase));
}

// The row of a found sentence shows why: its tooltip is the result that shows the phrase,
// its title, its text with the phrase's words in bold, and its address.
TEST(Findings, TooltipShowsTheEvidence)
{
    RunningWindow w(Filler(3));
    TKorvex1 &k = w.k();
    const QString phrase = k.Run().Queue().Line(0);
    CheckHead(w, kFoundPage);
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 1);
    const QString tip = k.ListView1->topLevelItem(0)->toolTip(0);
    EXPECT_TRUE(tip.contains(QStringLiteral("<b>A source page</b>"))) << qPrintable(tip);
    EXPECT_TRUE(tip.contains(QStringLiteral("https://example.org/source"))) << qPrintable(tip);
    const QString firstWord = phrase.section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(tip.contains(QStringLiteral("<b>") + firstWord + QStringLiteral("</b>"))) << qPrintable(tip);
    EXPECT_EQ(k.ListView1->topLevelItem(0)->toolTip(1), tip);
    EXPECT_EQ(k.ListView1->topLevelItem(0)->data(0, Qt::UserRole).toString(),
              QStringLiteral("https://example.org/source"));
}

// A possible match (results, none showing the phrase) is marked in its own style and listed,
// but it is no finding: not in the count, the gauges, the results file or the certificate.
TEST(Findings, PossibleMatchIsMarkedAndListedButNeverCounted)
{
    RunningWindow w(Filler(4));
    TKorvex1 &k = w.k();
    const QString possible = k.Run().Queue().Line(0);
    CheckHead(w, kPossiblePage);
    const QString found = k.Run().Queue().Line(0);
    CheckHead(w, kFoundPage);

    const HighlightStyle style = PossibleMatchStyle();
    const QColor amber = ColourFromBgr(style.background);
    EXPECT_NE(amber, QColor(255, 0, 0));
    EXPECT_NE(amber, QColor(0, 128, 0));
    const qsizetype at = k.RichEdit1->toPlainText().indexOf(possible.trimmed());
    ASSERT_GE(at, 0);
    EXPECT_EQ(Marks(k.RichEdit1, amber).mid(at, possible.trimmed().size()),
              QString(possible.trimmed().size(), QLatin1Char('x')));
    const qsizetype foundAt = k.RichEdit1->toPlainText().indexOf(found);
    ASSERT_GE(foundAt, 0);
    EXPECT_EQ(Marks(k.RichEdit1).mid(foundAt, found.size()), QString(found.size(), QLatin1Char('x')));
    EXPECT_EQ(Marks(k.RichEdit1).mid(at, possible.trimmed().size()).count(QLatin1Char('x')), 0);

    ASSERT_EQ(k.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem *row = k.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), possible);
    EXPECT_EQ(row->text(1), QStringLiteral("https://example.org/subject")); // its first result
    EXPECT_TRUE(row->font(0).italic());
    EXPECT_TRUE(row->toolTip(0).contains(QStringLiteral("not counted"))) << qPrintable(row->toolTip(0));

    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("1"));
    EXPECT_EQ(k.Gauge1->Progress(), 1);
    EXPECT_EQ(k.Gauge1->Text(), QLatin1String("25%"));
    ASSERT_EQ(k.Run().Findings().size(), 1);
    EXPECT_EQ(k.Run().Findings().first().sentence, found);
    ASSERT_EQ(k.Run().PossibleMatches().size(), 1);
    EXPECT_EQ(k.Run().PossibleMatches().first().sentence, possible);
    EXPECT_TRUE(k.possibleCount->isVisibleTo(&k));
    EXPECT_EQ(k.possibleCount->text(), QStringLiteral("Possible: 1"));
}

// Reads nothing: a test answers for the page it was last asked for.
class HeldSourceReader final : public ISourceReader
{
public:
    void Read(const QString &address, const QStringList &phrases) override
    {
        asked.append(address);
        sought = phrases;
    }
    void Answer(const QString &title, const QString &text)
    {
        emit PageRead(asked.last(), title, text, MatchOnSource(text, sought));
    }
    QStringList asked;
    QStringList sought;
};

// A possible match that a source page later shows word for word turns red and becomes a
// finding in the row it had; it leaves the possible count and enters the gauge.
TEST(Findings, PossibleMatchConfirmedOnASourceBecomesAFindingInItsRow)
{
    HeldSourceReader *reader = nullptr;
    ResultsFileLock lock;
    const QStringList lines = {
        QStringLiteral("The river had flooded the lower meadows twice before the harvest came."),
        QStringLiteral("Every quotation must be marked and every borrowed idea must be credited."),
        QStringLiteral("Our teacher asked for the essays to be handed in before the holidays."),
        QStringLiteral("Nobody at the station could tell us when the last train would arrive."),
    };
    RunningWindow w(lines, [&](KorvexServices &s) {
        reader = new HeldSourceReader;
        s.sources = reader;
    });
    TKorvex1 &k = w.k();
    const QString possible = k.Run().Queue().Line(0);
    CheckHead(w, kPossiblePage);
    const QString found = k.Run().Queue().Line(0);
    CheckHead(w, kFoundPage);
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 2);
    ASSERT_TRUE(k.ListView1->topLevelItem(0)->font(0).italic());
    ASSERT_EQ(reader->asked.size(), 1);
    reader->Answer(QStringLiteral("The source"),
                   QStringLiteral("Quoted here: ") + possible.trimmed() + QStringLiteral(" and more."));

    ASSERT_EQ(k.ListView1->topLevelItemCount(), 2);
    const QTreeWidgetItem *row = k.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), possible);
    EXPECT_FALSE(row->font(0).italic());
    EXPECT_EQ(row->data(0, Qt::UserRole).toString(), reader->asked.last()); // its evidence
    EXPECT_EQ(k.ListView1->topLevelItem(1)->text(0), found);
    const qsizetype at = k.RichEdit1->toPlainText().indexOf(possible.trimmed());
    ASSERT_GE(at, 0);
    EXPECT_EQ(Marks(k.RichEdit1).mid(at, possible.trimmed().size()),
              QString(possible.trimmed().size(), QLatin1Char('x')));
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("2"));
    EXPECT_EQ(k.Gauge1->Text(), QLatin1String("50%"));
    EXPECT_TRUE(k.Run().PossibleMatches().isEmpty());
    EXPECT_FALSE(k.possibleCount->text().contains(QStringLiteral("Possible")))
        << qPrintable(k.possibleCount->text());
}

// The strip's last line: the count and the certificate's button, the check's clock (here
// "Check finished…") and the possible matches with the searches saved at the right. In
// every language, at the window's first size and at the smallest it allows, nothing
// overlaps and nothing is cut by the window's edge.
TEST(Findings, TheStripsLastLineNeverOverlapsOrIsCut)
{
    const QStringList lines = {
        QStringLiteral("The river had flooded the lower meadows twice before the harvest came."),
        QStringLiteral("Every quotation must be marked and every borrowed idea must be credited."),
        QStringLiteral("Every quotation must be marked and every borrowed idea must be credited to it."),
        QStringLiteral("Nobody at the station could tell us when the last train would arrive."),
    };
    const QString dir =
        qEnvironmentVariable("KORVEX_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (int site = 0; site < kSiteCount; ++site) {
        SCOPED_TRACE(site);
        HeldSourceReader *reader = nullptr;
        RunningWindow w(
            lines,
            [&](KorvexServices &s) {
                reader = new HeldSourceReader;
                s.sources = reader;
            },
            site);
        TKorvex1 &k = w.k();
        CheckHead(w, kPossiblePage);
        CheckHead(w, kFoundPage);
        ASSERT_EQ(reader->asked.size(), 1);
        reader->Answer(QStringLiteral("The source"), lines.at(2));
        CheckHead(w, kNoResultsPage);
        ASSERT_TRUE(k.Run().IsFinished());
        k.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
        // The first show puts the edition's site back; the user picks this one again.
        k.ComboBox1->setCurrentIndex(site);
        k.ComboBox1Change();
        ASSERT_EQ(k.runClock->text(), i18n::CheckFinished(site, 2, 4, 50, 0));
        for (const QSize size : {k.size(), k.minimumSize()}) {
            SCOPED_TRACE(size.height());
            k.resize(size);
            QCoreApplication::processEvents();
            const QRect strip = k.Panel2->rect();
            const QRect clock = k.runClock->geometry();
            const QRect possible = k.possibleCount->geometry();
            const QRect button = k.Button9->geometry();
            EXPECT_TRUE(k.runClock->isVisibleTo(&k));
            EXPECT_TRUE(k.possibleCount->isVisibleTo(&k));
            EXPECT_FALSE(clock.intersects(possible))
                << qPrintable(k.runClock->text() + QLatin1Char('|') + k.possibleCount->text());
            EXPECT_FALSE(clock.intersects(button));
            for (const QRect &r : {clock, possible, button})
                EXPECT_TRUE(strip.contains(r))
                    << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            // What a label shows is what it says, or that text cut with an ellipsis.
            for (const QLabel *label : {k.runClock, k.possibleCount})
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
                    << qPrintable(label->text());
            // At these sizes there is room for both in full.
            EXPECT_EQ(k.runClock->text(), i18n::CheckFinished(site, 2, 4, 50, 0));
            EXPECT_TRUE(k.runClock->toolTip().isEmpty());
            k.grab().save(dir + QStringLiteral("/strip-site%1-%2.png").arg(site).arg(size.height()));
        }
    }
}

// With quotations searched, a hit on a sentence that holds a straight double quote is only
// marked: it may be somebody else's words.
TEST(Findings, QuotedHitIsGreenAndRecordsNothing)
{
    const QString sentence =
        QStringLiteral("Powiedzial \"nie\" i wyszedl z pokoju, zamykajac za soba drzwi ");
    RunningWindow w({sentence, Filler(1).first()}, [](KorvexServices &services) {
        services.preferencesPath = PreferencesWith(false, false);
    });
    TKorvex1 &k = w.k();
    ASSERT_FALSE(k.LeaveOutChoice().quotations);
    const QString phrase = k.Run().Queue().Line(0);
    ASSERT_TRUE(phrase.contains(QLatin1Char('"')));
    CheckHead(w, kResultsPage);
    EXPECT_EQ(Marks(k.RichEdit1, QColor(0, 128, 0)).count(QLatin1Char('x')), phrase.size());
    EXPECT_EQ(Marks(k.RichEdit1).count(QLatin1Char('x')), 0);
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("0"));
    EXPECT_EQ(k.Gauge1->Progress(), 0);
    EXPECT_FALSE(k.BitBtn3->isEnabled());
    EXPECT_TRUE(k.Run().Findings().isEmpty());
}

} // namespace
