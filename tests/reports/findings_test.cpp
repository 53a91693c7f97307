#include "app/korvex_window.h"
#include "app/widgets.h"
#include "reports/highlight.h"
#include "search/address.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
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

// A window in the middle of a run: sentences queued, the current one searched, its head
// line already percent-encoded.
struct RunningWindow : TestWindow
{
    RunningWindow(int queued, int checked, const QString &sentence)
    {
        window->ComboBox1->setCurrentIndex(1);
        window->Gauge1->SetMaxValue(queued);
        window->Gauge2->SetMaxValue(queued);
        window->ProgressBar1->SetMax(queued);
        for (int i = 0; i < checked; ++i)
            window->Memoplagiat2.Append(QStringLiteral("checked %1").arg(i));
        window->memoplagiat.Append(EncodePolishLetters(sentence));
        window->memoplagiat.Append(QStringLiteral("next sentence"));
        window->Label1zdanie = sentence;
        window->RichEdit1->setPlainText(QStringLiteral("Intro. ") + sentence + QStringLiteral(" End."));
    }

    void Hit(const QString &sentence)
    {
        window->Label1zdanie = sentence;
        window->memoplagiat.Replace(0, EncodePolishLetters(sentence));
        window->Button6Click();
        window->Button7Click();
    }
};

TEST(Findings, HitMarksTheSentenceAndRecordsRowCountGaugesProgress)
{
    const QString sentence = QStringLiteral("Zażółć gęślą jaźń w ciemnym lesie");
    RunningWindow w(40, 2, sentence);
    TKorvex1 &k = *w.window;
    ASSERT_FALSE(k.BitBtn3->isEnabled());

    k.Button6Click();
    k.Button7Click();

    EXPECT_EQ(Marks(k.RichEdit1).count(QLatin1Char('x')), sentence.size());
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = k.ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), sentence); // Polish letters as typed
    EXPECT_EQ(row->text(1), SearchAddress(1, EncodePolishLetters(sentence)));
    EXPECT_TRUE(row->text(1).contains(QLatin1String("Za%C5%BC%C3%B3%C5%82%C4%87")));
    EXPECT_EQ(row->columnCount(), 2);
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("1"));
    EXPECT_TRUE(k.Label1zdanie.isEmpty());
    EXPECT_EQ(k.Gauge1->Progress(), 1);
    EXPECT_EQ(k.Gauge2->Progress(), 1);
    // Lags one sentence behind: the current one is not yet in the checked list.
    EXPECT_EQ(k.ProgressBar1->Position(), 2);
    EXPECT_TRUE(k.BitBtn3->isEnabled());
}

TEST(Findings, SentenceFoundTwiceGivesTwoIdenticalRowsAndGaugeTruncates)
{
    const QString sentence = QStringLiteral("Ten sam akapit trafia sie dwa razy w kolejce zdan");
    RunningWindow w(40, 0, sentence);
    TKorvex1 &k = *w.window;
    w.Hit(sentence);
    w.Hit(sentence);
    ASSERT_EQ(k.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(0), k.ListView1->topLevelItem(1)->text(0));
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(1), k.ListView1->topLevelItem(1)->text(1));
    w.Hit(QStringLiteral("a third one"));
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("3"));
    EXPECT_EQ(k.Gauge1->Text(), QLatin1String("7%")); // 7.5 truncated
    EXPECT_EQ(k.Gauge2->Text(), QLatin1String("7%"));
}

TEST(Findings, GaugeWithNothingQueuedShowsZeroAndHoldsAtItsMaximum)
{
    RunningWindow empty(0, 0, QStringLiteral("s"));
    empty.Hit(QStringLiteral("s"));
    EXPECT_EQ(empty.window->Gauge1->Text(), QLatin1String("0%"));

    RunningWindow small(2, 0, QStringLiteral("s"));
    for (int i = 0; i < 3; ++i)
        small.Hit(QStringLiteral("s"));
    EXPECT_EQ(small.window->Gauge1->Progress(), 2);
    EXPECT_EQ(small.window->Gauge1->Text(), QLatin1String("100%"));
    EXPECT_EQ(small.window->Gauge2->Text(), QLatin1String("100%"));
    EXPECT_EQ(small.window->labelplagiatow->text(), QLatin1String("3"));
}

TEST(Findings, SentenceMissingFromTheTextStillGetsItsRow)
{
    RunningWindow w(10, 0, QStringLiteral("Zdanie w tekscie."));
    TKorvex1 &k = *w.window;
    k.Label1zdanie = QStringLiteral("Zdanie  ze zmienionymi   odstepami");
    k.Button6Click();
    k.Button7Click();
    EXPECT_EQ(Marks(k.RichEdit1).count(QLatin1Char('x')), 0);
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 1);
}

TEST(Findings, AddressFollowsTheSiteSelectedWhenTheRowIsAdded)
{
    const QString sentence = QStringLiteral("Zdanie znalezione w sieci");
    RunningWindow w(10, 0, sentence);
    TKorvex1 &k = *w.window;
    k.ComboBox1->setCurrentIndex(2);
    k.Button7Click();
    EXPECT_EQ(k.ListView1->topLevelItem(0)->text(1), SearchAddress(2, sentence));
    EXPECT_NE(SearchAddress(2, sentence), SearchAddress(1, sentence));
}

TEST(Findings, QuotedHitIsGreenAndRecordsNothing)
{
    const QString sentence = QStringLiteral("Powiedzial \"nie\" i wyszedl");
    RunningWindow w(10, 1, sentence);
    TKorvex1 &k = *w.window;
    k.Button16Click();
    EXPECT_EQ(Marks(k.RichEdit1, QColor(0, 128, 0)).count(QLatin1Char('x')), sentence.size());
    EXPECT_EQ(Marks(k.RichEdit1).count(QLatin1Char('x')), 0);
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(k.labelplagiatow->text(), QLatin1String("0"));
    EXPECT_EQ(k.Label1zdanie, sentence);
    EXPECT_EQ(k.Gauge1->Progress(), 0);
    EXPECT_FALSE(k.BitBtn3->isEnabled());
}

} // namespace
