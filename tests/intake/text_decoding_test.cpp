#include "intake/document_kind.h"
#include "app/text_box.h"
#include "intake/plain_reading.h"
#include "intake/text_decoding.h"
#include "intake_window.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QByteArray Utf16(const char16_t *text, QStringConverter::Encoding order)
{
    QStringEncoder encoder(order); // writes no byte-order mark unless asked to
    return encoder.encode(QString::fromUtf16(text));
}

TEST(DecodePlainText, Utf8WhenValidElseWindows1250)
{
    // clang-format off
    const struct { const char *name; QByteArray bytes; QString expected; } cases[] = {
        {"ASCII", "Ala ma kota.", QStringLiteral("Ala ma kota.")},
        {"UTF-8", "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87", QStringLiteral("zażółć")},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbfza\xc5\xbc", QStringLiteral("zaż")},
        {"byte-order mark only", "\xef\xbb\xbf", QString()},
        {"Windows-1250", "\xbf\xf3\xb3\xe6 \x9c\x9f\xb9\xea\xf1 \xaf\xa3\x8c\x8f", QStringLiteral("żółć śźąęń ŻŁŚŹ")},
        // One stray byte makes the whole file 8-bit, its UTF-8 letters included.
        {"UTF-8 spoilt by one byte", "\xc5\xbc \xb3", QStringLiteral("ĹĽ ł")},
        // Neither: bytes Windows-1250 leaves undefined still keep their place.
        {"neither", "a\x98\x81z", QStringLiteral("a\u0098\u0081z")},
        {"UTF-16 little-endian", QByteArray("\xff\xfe\x7c\x01\x20\x00\x42\x01", 8), QStringLiteral("ż ł")},
        {"UTF-16 big-endian", QByteArray("\xfe\xff\x01\x7c", 4), QStringLiteral("ż")},
        {"CR LF kept", "a\r\nb", QStringLiteral("a\r\nb")},
        // UTF-16 without a byte-order mark, known by where its NUL bytes fall.
        {"UTF-16 LE, no mark", Utf16(u"Zażółć gęślą jaźń.\r\nDruga linia.", QStringConverter::Utf16LE),
         QStringLiteral("Zażółć gęślą jaźń.\r\nDruga linia.")},
        {"UTF-16 BE, no mark", Utf16(u"Ala ma kota.", QStringConverter::Utf16BE), QStringLiteral("Ala ma kota.")},
        {"UTF-16 LE Cyrillic, no mark", Utf16(u"Привет, как дела? Всё хорошо.", QStringConverter::Utf16LE),
         QStringLiteral("Привет, как дела? Всё хорошо.")},
        // NULs that are not UTF-16: a stray one, one on each side, an odd length.
        {"one NUL in 8-bit text", QByteArray("Ala ma\0 kota, a kot ma Ale i psy..", 34),
         QString::fromUtf16(u"Ala ma\0 kota, a kot ma Ale i psy..", 34)},
        {"NULs on both sides", QByteArray("a\0\0b", 4), QString::fromUtf16(u"a\0\0b", 4)},
        {"odd length", QByteArray("a\0b\0c", 5), QString::fromUtf16(u"a\0b\0c", 5)},
        {"controls once read as UTF-16", QByteArray("\x01\0\x02\0", 4), QString::fromUtf16(u"\x01\0\x02\0", 4)},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(DecodePlainText(c.bytes), c.expected) << c.name;
}

TEST(CountCharacters, CountsAllButBlanksAndLineBreaks)
{
    // clang-format off
    const struct { QString text; int expected; } cases[] = {
        {QStringLiteral("Ala ma kota."), 10},
        {QStringLiteral("ab\r\ncd"), 4},
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral("\r\n\r\n"), 0},
        {QStringLiteral("a\nb"), 3},           // a lone line feed counts
        {QStringLiteral("a\n\r\nb"), 3},       // ... unless it follows a carriage return
        {QStringLiteral("a\r\n\n\nb"), 2},     // a whole run of them after a CR is skipped
        {QStringLiteral("a\rb"), 2},
        {QStringLiteral("\tx, 1!"), 5},        // tabs, punctuation and digits count
        {QString::fromUtf16(u"ab\0cd", 5), 2}, // a NUL ends the text
        {QString::fromUtf16(u"\0ab", 3), 0},
        {QStringLiteral("zażółć \U0001F60A"), 7}, // a surrogate pair is one character
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(CountCharacters(c.text), c.expected) << c.text.toStdString();
}

TEST(NeedsConverter, ContentFirstThenName)
{
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10);
    // clang-format off
    const struct { const char *path; QByteArray head; bool expected; } cases[] = {
        {"a.rtf", "{\\rtf1\\ansi x}", false},
        {"saved-as.doc", "{\\rtf1\\ansi x}", false}, // Word's RTF under a .doc name
        {"a.txt", "Ala ma kota", false},
        {"noname", "Ala ma kota", false},
        {"a.txt", ole, true},
        {"a.bin", "PK\x03\x04\x14\0", true},
        {"a.wp", "\xffWPC\x10\0", true},
        {"a.docx", "", true}, // unreadable: the name decides
        {"A.DOC", "plain words", true},
        {"a.odt", "x", true},
        {"a.html", "hello", true},
        {"page", "\xef\xbb\xbf  <!DOCTYPE HTML><html>", true},
        {"page", "<html><body>x", true},
        {"a.xml", "<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?>", true},
        {"a.xml", "<?xml version=\"1.0\"?><office:document xmlns:office=\"x\">", true},
        {"a.xml", "<?xml version=\"1.0\"?><data/>", false},
        {"dir.doc/plain.txt", "text", false},
    };
    // clang-format on
    for (const auto &c : cases)
        EXPECT_EQ(NeedsConverter(QString::fromUtf8(c.path), c.head), c.expected) << c.path;
}

class PlainReading : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes) { return WriteFile(m_dir, name, bytes); }
    QTemporaryDir m_dir;
    QTextEdit m_edit;
    QTextDocument &Doc() { return *m_edit.document(); }
};

TEST_F(PlainReading, RtfKeepsItsFormattingAndReplacesTheContent)
{
    Doc().setPlainText(QStringLiteral("old"));
    QString error;
    ASSERT_TRUE(ReadFilePlain(
        Write(QStringLiteral("a.txt"), "{\\rtf1\\ansi\\ansicpg1250 {\\b Gruby} tekst \\'b3\\par dalej\\par}"),
        &m_edit, &error));
    EXPECT_EQ(Doc().toPlainText(), QStringLiteral("Gruby tekst ł\ndalej"));
    QTextCursor c(&Doc());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(8);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(PlainReading, TextFilesAreDecodedAndSplitIntoLines)
{
    QString error;
    ASSERT_TRUE(ReadFilePlain(Write(QStringLiteral("cp1250.txt"), "Za\xbf\xf3\xb3\xe6\r\ng\xea\x9cl\xb9\r\n"),
                              &m_edit, &error));
    EXPECT_EQ(Doc().toPlainText(), QStringLiteral("Zażółć\ngęślą\n"));
    ASSERT_TRUE(ReadFilePlain(Write(QStringLiteral("utf8.txt"), "\xef\xbb\xbf\xc5\xbc\xc3\xb3\xc5\x82w"),
                              &m_edit, &error));
    EXPECT_EQ(Doc().toPlainText(), QStringLiteral("żółw"));
    ASSERT_TRUE(ReadFilePlain(Write(QStringLiteral("empty.txt"), ""), &m_edit, &error));
    EXPECT_TRUE(Doc().isEmpty());
}

// Big files go into the document a piece at a time; the pieces must not show.
TEST(FillFromFileBytes, PiecesMakeTheSameDocumentAsOneInsert)
{
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        {"CR LF pairs", QStringLiteral("ab\r\ncd\r\nef\r\n\r\ngh")},
        {"lone CR and LF", QStringLiteral("a\rb\nc\r\rd\n\ne")},
        {"surrogate pairs", QStringLiteral("\U0001F60A\U0001F60Ax\U0001F60A\r\n\U0001F60A")},
        {"one long line", QString(50, QLatin1Char('x'))},
    };
    QStringEncoder utf8(QStringConverter::Utf8);
    for (const auto &c : cases) {
        QTextDocument whole;
        whole.setPlainText(c.text);
        for (const qsizetype piece : {1, 2, 3, 7}) {
            QTextDocument pieces;
            EXPECT_TRUE(FillFromFileBytes(pieces, utf8.encode(c.text), [] { return false; }, piece));
            EXPECT_EQ(pieces.toRawText(), whole.toRawText()) << c.name << ", pieces of " << piece;
            EXPECT_EQ(pieces.blockCount(), whole.blockCount()) << c.name << ", pieces of " << piece;
        }
    }
    // Called off after the first piece: the rest stays out.
    QTextDocument stopped;
    int asked = 0;
    EXPECT_FALSE(FillFromFileBytes(stopped, "one\ntwo\nthree\n", [&] { return ++asked > 1; }, 2));
    EXPECT_EQ(stopped.toPlainText(), QStringLiteral("one\n"));
}

TEST_F(PlainReading, UnreadableFileGivesTheReasonAndLeavesTheText)
{
    Doc().setPlainText(QStringLiteral("kept"));
    for (const QString &path : {m_dir.filePath(QStringLiteral("missing.txt")), m_dir.path()}) {
        QString error;
        EXPECT_FALSE(ReadFilePlain(path, &m_edit, &error));
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_EQ(Doc().toPlainText(), QStringLiteral("kept"));
    }
}

} // namespace
