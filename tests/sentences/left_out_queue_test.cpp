// The queue cut around what a check leaves out: whole sentences inside a left-out stretch
// are never searched, a sentence partly inside is searched by its own words when they
// still make a phrase, and what is not searched is listed with its reason.
#include "sentences/sentences.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList Prepare(const QString &text, const QList<LeftOutSpan> &spans, QList<LeftOutSentence> *leftOut)
{
    LineList queue;
    QString marker;
    PrepareQueue(text, queue, marker, spans, leftOut);
    return queue.Lines();
}

QStringList PrepareAll(const QString &text)
{
    LineList queue;
    QString marker;
    PrepareQueue(text, queue, marker);
    return queue.Lines();
}

// The stretch of text that begins with from and ends with to, both included.
LeftOutSpan Around(const QString &text, const QString &from, const QString &to, LeftOutReason reason)
{
    const int start = int(text.indexOf(from));
    const int end = int(text.indexOf(to, start)) + int(to.size());
    EXPECT_GE(start, 0) << qPrintable(from);
    return {start, end, reason};
}

const QString kPlain =
    S("Badania prowadzone w latach dziewięćdziesiątych objęły kilka tysięcy gospodarstw domowych.");
const QString kWhole =
    S("„Każda teoria jest tylko przybliżeniem rzeczywistości, którą próbuje opisać od nowa”.");
const QString kLongOutside = S("Jak pisze autor, „teoria to przybliżenie”, a jego wnioski potwierdzają "
                               "późniejsze badania terenowe w regionie.");
const QString kShortOutside =
    S("Autor pisze: „Każda teoria jest tylko przybliżeniem rzeczywistości, którą opisuje” i tyle.");
const QString kShortQuoted = S("„Krótki cytat”.");

TEST(LeftOutQueue, QuotedSentencesAreLeftOutAndTheirOwnWordsSearched)
{
    const QString text =
        QStringList{kPlain, kWhole, kLongOutside, kShortOutside, kShortQuoted}.join(S("\r\n"));
    const QList<LeftOutSpan> spans = {
        Around(text, S("„Każda teoria jest tylko przybliżeniem rzeczywistości, którą próbuje"), S("nowa”"),
               LeftOutReason::Quotation),
        Around(text, S("„teoria"), S("przybliżenie”"), LeftOutReason::Quotation),
        Around(text, S("„Każda teoria jest tylko przybliżeniem rzeczywistości, którą opisuje"), S("opisuje”"),
               LeftOutReason::Quotation),
        Around(text, S("„Krótki"), S("cytat”"), LeftOutReason::Quotation),
    };
    QList<LeftOutSentence> leftOut;
    const QStringList queue = Prepare(text, spans, &leftOut);

    // The plain sentence as always; of the second quotation's sentence, its words after the
    // quotation, the longest stretch outside it, from its first word, cut as any sentence is.
    const QString after = S("a jego wnioski potwierdzają późniejsze badania terenowe w regionie");
    EXPECT_EQ(queue, PrepareAll(kPlain + S("\r\n") + after));
    for (const QString &phrase : queue)
        EXPECT_FALSE(phrase.contains(S("„")) || phrase.contains(S("teoria"))) << qPrintable(phrase);

    // The whole quotation, and the sentence whose words outside its quotation are too few,
    // are listed; the short quotation would not have been searched anyway.
    EXPECT_EQ(leftOut, (QList<LeftOutSentence>{{kWhole.chopped(1), LeftOutReason::Quotation},
                                               {kShortOutside.chopped(1), LeftOutReason::Quotation}}));
}

TEST(LeftOutQueue, NothingLeftOutCutsAsBefore)
{
    const QString text = QStringList{kPlain, kWhole, kLongOutside}.join(S("\r\n"));
    QList<LeftOutSentence> leftOut{{S("stale"), LeftOutReason::Bibliography}};
    EXPECT_EQ(Prepare(text, {}, &leftOut), PrepareAll(text));
    EXPECT_TRUE(leftOut.isEmpty());
}

// A sentence under two kinds of stretch is listed under the one that covers most of it; a
// bibliography's entries are left out whole, line by line.
TEST(LeftOutQueue, ReasonIsTheStretchThatCoversMost)
{
    const QString entry1 = S("Kowalski J., „Metody badań społecznych w praktyce”, Wydawnictwo Naukowe PWN, "
                             "Warszawa 2010, s. 15–20");
    const QString entry2 = S(
        "Nowak A., Zarys socjologii wsi polskiej w drugiej połowie dwudziestego wieku, Kraków 2004, s. 7–9");
    const QString text = QStringList{kPlain, S("Bibliografia"), entry1, entry2}.join(S("\r\n"));
    const int bibliography = int(text.indexOf(S("Bibliografia")));
    const QList<LeftOutSpan> spans = {
        {bibliography, int(text.size()), LeftOutReason::Bibliography},
        Around(text, S("„Metody"), S("praktyce”"), LeftOutReason::Quotation),
    };
    QList<LeftOutSentence> leftOut;
    EXPECT_EQ(Prepare(text, spans, &leftOut), PrepareAll(kPlain));
    // Each sentence item of the entries that would have made a phrase, as the cut found it
    // (an entry's full stops cut it as any text's do).
    QList<LeftOutSentence> expected;
    for (const QString &entry : {entry1, entry2})
        for (const QString &item : SplitSentences(entry))
            if (PhraseLengthOf(item.trimmed()) > 0)
                expected.append({item.simplified(), LeftOutReason::Bibliography});
    ASSERT_EQ(expected.size(), 2);
    EXPECT_EQ(leftOut, expected);
}

// A straight double quote opens an item that runs across full stops and line breaks: the
// words outside the left-out stretch are still cut into lines as such an item is.
TEST(LeftOutQueue, StretchOutsideAQuotationAcrossLines)
{
    const QString text =
        S("Napisał wtedy \"ten list\" do wszystkich członków komisji, prosząc o szybką odpowiedź.");
    const QList<LeftOutSpan> spans = {Around(text, S("\"ten"), S("list\""), LeftOutReason::Quotation)};
    QList<LeftOutSentence> leftOut;
    const QStringList queue = Prepare(text, spans, &leftOut);
    EXPECT_EQ(queue, PrepareAll(S("do wszystkich członków komisji, prosząc o szybką odpowiedź")));
    EXPECT_TRUE(leftOut.isEmpty());
}

TEST(LeftOutQueue, PhraseLengthFollowsThePreparation)
{
    EXPECT_EQ(PhraseLengthOf(QString()), 0);
    EXPECT_EQ(PhraseLengthOf(QString(59, QLatin1Char('a'))), 0); // 16 characters off leave 43
    EXPECT_EQ(PhraseLengthOf(QString(60, QLatin1Char('a'))), 44);
    EXPECT_EQ(PhraseLengthOf(QString(200, QLatin1Char('a'))), 72 - 16);
    // Only a line that ends in a blank keeps its last characters.
    EXPECT_EQ(PhraseLengthOf(QString(QString(50, QLatin1Char('a')) + QLatin1Char(' '))), 51);
}

} // namespace
