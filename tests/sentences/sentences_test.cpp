#include "sentences/sentences.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList Prepare(const QString &text, bool *lastStepsRan = nullptr)
{
    LineList queue;
    QString marker = QStringLiteral("Labelkliknieto");
    const bool ran = PrepareQueue(text, queue, marker);
    if (lastStepsRan)
        *lastStepsRan = ran;
    return queue.Lines();
}

struct SplitCase
{
    const char *name;
    const char *text;
    QStringList items;
};

TEST(SplitSentences, CutsAtSeparatorsOutsideQuotations)
{
    const SplitCase cases[] = {
        {"empty", "", {}},
        {"short sentences keep the blank after the stop",
         "Ala ma kota. Ala ma psa.",
         {S("Ala ma kota"), S(" Ala ma psa")}},
        {"no separator at all", "bez kropki na koncu", {S("bez kropki na koncu")}},
        {"consecutive separators give no empty item",
         "a..b.\r\n\r\nc\n\rd",
         {S("a"), S("b"), S("c"), S("d")}},
        {"line breaks at an item's start are skipped, blanks are not",
         "\r\n\r\n  x.\r\n y",
         {S("  x"), S(" y")}},
        {"an item of blanks only is kept", "a.   .b", {S("a"), S("   "), S("b")}},
        {"apostrophe quotation spans the full stop",
         "It's a test. We don't know.",
         {S("It's a test. We don't know")}},
        {"closed double quotation",
         "Rzekl \"Stop. Teraz.\" i wyszedl. Koniec",
         {S("Rzekl \"Stop. Teraz.\" i wyszedl"), S(" Koniec")}},
        {"quotation holds line breaks", "a \"b\r\nc\" d\r\ne", {S("a \"b\r\nc\" d"), S("e")}},
        {"unclosed quotation runs to the end",
         "Wstep. \"cytat. dalej\r\nkoniec.",
         {S("Wstep"), S(" \"cytat. dalej\r\nkoniec.")}},
        {"double quote inside apostrophes does nothing",
         "'mowi \"tak. nie' teraz. dalej",
         {S("'mowi \"tak. nie' teraz"), S(" dalej")}},
        {"apostrophe inside double quotes does nothing",
         "\"it's. ok\" then. next",
         {S("\"it's. ok\" then"), S(" next")}},
        {"a closed mark can open again", "'a'b'c. d", {S("'a'b'c. d")}},
        {"a quote mark at the very end", "abc\"", {S("abc\"")}},
        {"Polish letters are plain characters",
         "Zażółć gęślą jaźń. Łódź",
         {S("Zażółć gęślą jaźń"), S(" Łódź")}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(SplitSentences(S(c.text)), c.items) << c.name;
}

TEST(SplitSentences, NulEndsTheText)
{
    const QString text = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd. ef");
    EXPECT_EQ(SplitSentences(text), QStringList{QStringLiteral("ab")});
}

struct PrepareCase
{
    const char *name;
    QString text;
    QStringList queue;
};

TEST(PrepareQueue, TrimsSentencesIntoPhrases)
{
    const QString along = S("Wszystkie zdania tego tekstu sa dosc dlugie aby przejsc przez filtr dlugosci");
    const QString fortyThree = S("Ten wiersz ma dokladnie czterdziesci cztery"); // 43
    ASSERT_EQ(fortyThree.size(), 43);

    const PrepareCase cases[] = {
        {"the worked example loses its cut-off last word",
         S("Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej Google."),
         {S("Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce ")}},
        {"two short sentences leave nothing", S("Ala ma kota. Ala ma psa."), {}},
        {"two blanks after a stop both go",
         S("Xx.  ") + along + S("."),
         {S("Wszystkie zdania tego tekstu sa dosc dlugie aby przejsc przez filtr ")}},
        {"one blank after a stop stays",
         S("Xx. ") + along + S("."),
         {S(" Wszystkie zdania tego tekstu sa dosc dlugie aby przejsc przez filtr ")}},
        {"two blanks join the words",
         S("Ala  ma kota i psa, a wszystkie zwierzeta mieszkaja razem w domu."),
         {S("Alama kota i psa, a wszystkie zwierzeta mieszkaja razem w ")}},
        {"three blanks leave one",
         S("Ala   ma kota i psa, a wszystkie zwierzeta mieszkaja razem w domu."),
         {S("Ala ma kota i psa, a wszystkie zwierzeta mieszkaja razem w ")}},
        {"four blanks leave none",
         S("Ala    ma kota i psa, a wszystkie zwierzeta mieszkaja razem w domu."),
         {S("Alama kota i psa, a wszystkie zwierzeta mieszkaja razem w ")}},
        {"44 characters ending in a letter fall under the minimum", fortyThree + S("a."), {}},
        {"44 characters ending in a blank stay whole", fortyThree + S(" ."), {fortyThree + S(" ")}},
        {"45 characters lose one letter and keep 44", fortyThree + S(" a."), {fortyThree + S(" ")}},
        {"a last word over 16 characters loses 16 and the phrase ends inside it",
         S("Ostatni wyraz tego zdania jest bardzo dlugi: Konstantynopolitanczykowianeczka"),
         {S("Ostatni wyraz tego zdania jest bardzo dlugi: Konstantyno")}},
        {"an unclosed quotation is divided only by its line breaks",
         S("Wstep. \"Gdy zaczyna sie cytat, ktory nie zostaje nigdy zamkniety\r\n"
           "Druga linia cytatu tez jest dosc dluga. Bo kropka nic tu nie znaczy"),
         {S(" \"Gdy zaczyna sie cytat, ktory nie zostaje nigdy "),
          S("Druga linia cytatu tez jest dosc dluga. Bo kropka nic tu nie ")}},
        {"a closed quotation keeps its inner full stops",
         S("Powiedzial: \"Stop. Teraz.\" i wyszedl z pokoju bardzo szybko i glosno. Koniec."),
         {S("Powiedzial: \"Stop. Teraz.\" i wyszedl z pokoju bardzo szybko i ")}},
    };
    for (const PrepareCase &c : cases) {
        bool ran = false;
        EXPECT_EQ(Prepare(c.text, &ran), c.queue) << c.name;
        EXPECT_TRUE(ran) << c.name;
    }
}

// The last-character steps would hide a half pair left by the cut, so the two steps are
// checked on their own.
TEST(TrimPass, CutKeepsSurrogatePairsWhole)
{
    const QString emoji = S("😀");
    const QString seventyOne(71, QLatin1Char('a'));
    LineList queue(QStringList{seventyOne + emoji + S("bbb"), seventyOne + S("c") + emoji});
    TrimPass(queue);
    EXPECT_EQ(queue.Lines(), (QStringList{seventyOne, seventyOne + S("c")}));
}

TEST(LastCharacterStep, RemovesASurrogatePairAsOneCharacter)
{
    const QString fortyFive(45, QLatin1Char('a'));
    const QString emoji = S("😀");
    LineList queue(QStringList{fortyFive + emoji, fortyFive + S(" "), QString(), S("x")});
    LastCharacterStep(queue);
    EXPECT_EQ(queue.Lines(), (QStringList{fortyFive, fortyFive + S(" ")}));
}

TEST(PrepareQueue, EmptyTextGivesEmptyQueueAndSetsMarker)
{
    LineList queue(QStringList{QStringLiteral("stale line from an earlier document, long enough")});
    QString marker = QStringLiteral("Labelkliknieto");
    EXPECT_TRUE(PrepareQueue(QString(), queue, marker));
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(marker, QStringLiteral("kliknieto juz raz"));
}

TEST(PrepareQueue, MarkerAlreadySetSkipsTheLastCharacterSteps)
{
    LineList queue;
    QString marker = QStringLiteral("kliknieto juz raz");
    const QString example =
        S("Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej Google.");
    EXPECT_FALSE(PrepareQueue(example, queue, marker));
    EXPECT_EQ(marker, QStringLiteral("kliknieto juz raz"));
    EXPECT_EQ(queue.Lines(),
              QStringList{S("Kazdy tekst sprawdzany jest zdanie po zdaniu w wyszukiwarce internetowej")});
}

// Lines long enough to survive every step and without blank pairs.
QString LongSentence(int k)
{
    return QStringLiteral("Zdanie numer %1 jest wystarczajaco dlugie, zeby przejsc. ").arg(k);
}

// 46 characters, 42 once its two blank pairs are deleted: it outlives the pass that
// shortens it and only a later pass removes it.
const char kShrinking[] = "Ten  wiersz  traci dwie pary odstepow i znika. ";

TEST(PrepareQueue, ExtraPassesRunOnlyAboveTwentyLines)
{
    ASSERT_EQ(S(kShrinking).size(), 47); // with the blank that follows its full stop
    for (const int longLines : {19, 20}) {
        QString text;
        for (int k = 0; k < longLines; ++k)
            text += LongSentence(k);
        text += S(kShrinking);

        // With the marker set the queue is seen as the passes leave it.
        LineList queue;
        QString marker = SplitDoneMarker();
        PrepareQueue(text, queue, marker);
        const bool shrunkLineLeft = queue.Lines().contains(S(" Tenwiersztraci dwie pary odstepow i znika"));
        if (longLines + 1 > 20) {
            EXPECT_EQ(queue.Count(), longLines) << longLines;
            EXPECT_FALSE(shrunkLineLeft) << longLines;
        } else {
            EXPECT_EQ(queue.Count(), longLines + 1) << longLines;
            EXPECT_TRUE(shrunkLineLeft) << longLines;
        }
    }
}

TEST(PrepareQueue, OverTwoHundredLines)
{
    QString text;
    for (int k = 0; k < 230; ++k) {
        text += LongSentence(k);
        if (k % 40 == 0)
            text += S(kShrinking);
    }
    LineList passesOnly;
    QString marker = SplitDoneMarker();
    PrepareQueue(text, passesOnly, marker);
    EXPECT_EQ(passesOnly.Count(), 230);

    const QStringList queue = Prepare(text);
    ASSERT_EQ(queue.size(), 230);
    // Each long sentence loses the word it ends with, keeping the blank before it.
    EXPECT_EQ(queue.front(), S("Zdanie numer 0 jest wystarczajaco dlugie, zeby "));
    EXPECT_EQ(queue.back(), S(" Zdanie numer 229 jest wystarczajaco dlugie, zeby "));
}

// Texts built from words, blanks, stops, line breaks, quotation marks, Polish letters
// and surrogate pairs; whatever the mix, the queue obeys the phrase rules.
TEST(PrepareQueue, EveryPhraseHolds44To72CharactersOnMixedTexts)
{
    const QStringList atoms = {
        S("ala"),
        S("kot"),
        S("zdanie"),
        S("Zażółć"),
        S("gęślą"),
        S("jaźń"),
        S("internetowej"),
        S("Konstantynopolitanczykowianeczka"),
        S("😀"),
        S(" "),
        S(" "),
        S(" "),
        S("  "),
        S("   "),
        S("."),
        S(". "),
        S(".  "),
        S("\r\n"),
        S("\n"),
        S("\""),
        S("'"),
        S(","),
        S("\t"),
    };
    std::mt19937 rng(20240607);
    int phrases = 0;
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> lengthPick(0, 400);
        std::uniform_int_distribution<int> atomPick(0, int(atoms.size()) - 1);
        std::uniform_int_distribution<int> blankOrWord(0, 2);
        QString text;
        const int n = lengthPick(rng);
        for (int i = 0; i < n; ++i) {
            text += atoms[atomPick(rng)];
            if (blankOrWord(rng) != 0)
                text += QLatin1Char(' ');
        }
        const QStringList queue = Prepare(text);
        phrases += int(queue.size());
        for (const QString &line : queue) {
            ASSERT_GE(line.size(), 44) << qPrintable(line);
            ASSERT_LE(line.size(), 72) << qPrintable(line);
            ASSERT_FALSE(line.contains(QLatin1String("  "))) << qPrintable(line);
            ASSERT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
            ASSERT_FALSE(line.back().isHighSurrogate()) << qPrintable(line);
            ASSERT_FALSE(line.front().isLowSurrogate()) << qPrintable(line);
        }
    }
    EXPECT_GT(phrases, 300); // the mix does reach the phrase rules
}

} // namespace
