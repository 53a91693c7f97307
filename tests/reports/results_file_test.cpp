#include "app/korvex_window.h"
#include "search/check_run.h"
#include "file_limit.h"
#include "i18n/check_texts.h"
#include "reports/results_file.h"
#include "search/address.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(ResultsField, QuotesOnlyWhatASpreadsheetWouldMisreadAndGuardsFormulas)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"Zwykle zdanie, bez niczego", "Zwykle zdanie, bez niczego"},
        {"", ""},
        {"jeden; dwa", "\"jeden; dwa\""},
        {"powiedzial \"tak\"", "powiedzial \"tak\""}, // read as it stands
        {"\"tak\" powiedzial; i tyle", "\"\"\"tak\"\" powiedzial; i tyle\""},
        {"\"na poczatku", "\"\"\"na poczatku\""},
        {"linia\r\nkolejna", "\"linia\r\nkolejna\""},
        {"tylko\nLF", "\"tylko\nLF\""},
        {"=SUMA(A1:A9)", "'=SUMA(A1:A9)"},
        {"+48 600", "'+48 600"},
        {"-1 punkt", "'-1 punkt"},
        {"@cmd", "'@cmd"},
        {"=a;b", "\"'=a;b\""},
        {" =nie na poczatku", " =nie na poczatku"},
        {"'juz z apostrofem", "'juz z apostrofem"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultsField(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

// The line as the design writes it, for every sentence without a semicolon: the address
// with its double quotes, unquoted.
TEST(ResultsFile, BytesAreWindows1250WithCrLfAndNoHeader)
{
    const QString plain = QStringLiteral("Miał łódź, Ęś");
    const QString withSemicolon = QStringLiteral("Jeden; dwa");
    const QByteArray bytes = ResultsFileBytes({{plain, SearchAddress(1, EncodePolishLetters(plain))},
                                               {withSemicolon, SearchAddress(1, withSemicolon)},
                                               {QStringLiteral("=2+2"), QStringLiteral("x")}});
    const QByteArray expected =
        "Mia\xB3 \xB3\xF3\x64\x9F, \xCA\x9C;"
        "http://www.google.com/search?hl=en&q=\"Mia%C5%82 %C5%82%C3%B3d%C5%BA, %C4%98%C5%9B\"\r\n"
        "\"Jeden; dwa\";http://www.google.com/search?hl=en&q=\"Jeden%3B dwa\"\r\n"
        "'=2+2;x\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(ResultsFileBytes({}).isEmpty());
}

// Letters the code page lacks: the nearest one in the sentence, their UTF-8 escapes in the
// address (the same address on the wire), and never the control byte 0x1A.
TEST(ResultsFile, LettersOutsideTheCodePage)
{
    const struct
    {
        const char *name;
        const char *sentence;
        QByteArray field1;
        QByteArray address;
    } cases[] = {
        {"French", "Voilà très œuvre", "Voila tres oeuvre", "Voil%C3%A0 tr%C3%A8s %C5%93uvre"},
        {"Spanish", "Año señor", "Ano senor", "A%C3%B1o se%C3%B1or"},
        {"Italian", "Città più", "Citta piu", "Citt%C3%A0 pi%C3%B9"},
        {"Cyrillic", "Да мир", "?? ???", "%D0%94%D0%B0 %D0%BC%D0%B8%D1%80"},
        {"outside the BMP", "a \xF0\x9F\x98\x8A b", "a ? b", "a %F0%9F%98%8A b"},
        {"combining accent", "e\xCC\x81te", "ete", "e%CC%81te"},
        {"in the code page", "žluťoučký kůň – ß é ü\u00A0", "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \x96 \xDF \xE9 \xFC\xA0",
         "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \x96 \xDF \xE9 \xFC\xA0"},
    };
    for (const auto &c : cases) {
        const QString sentence = QString::fromUtf8(c.sentence);
        const QByteArray line = ResultsFileBytes({{sentence, QStringLiteral("http://h/search?q=\"") + sentence + QLatin1Char('"')}});
        const QByteArray expected = c.field1 + ";http://h/search?q=\"" + c.address + "\"\r\n";
        EXPECT_EQ(line.toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << c.name;
        EXPECT_FALSE(line.contains('\x1A')) << c.name;
    }
}

TEST(ResultsFile, ReplaceKeepsTheOldFileWholeWhenTheWriteFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plagiat.csv"));
    WriteAll(path, "old content\r\n");

    QString reason;
    ASSERT_TRUE(ReplaceFile(path, "new\r\n", &reason)) << reason.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("new\r\n"));

    {
        FileSizeLimit limit(64); // the disk "fills up" after 64 bytes
        EXPECT_FALSE(ReplaceFile(path, QByteArray(4096, 'x'), &reason));
    }
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plagiat.csv")})
        << "no temporary file is left behind";

    // A folder that cannot hold files (here: a path through a regular file) fails too,
    // also for a user who may write anywhere.
    EXPECT_FALSE(ReplaceFile(path + QStringLiteral("/plagiat.csv"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
}

// Export through the button, as the user runs it: from another working folder, into
// the executable's folder. One test, because every step writes the same file.
TEST(ResultsFile, SaveButtonWritesBesideTheExecutableAndConfirms)
{
    const ResultsFileLock lock;
    TestWindow w;
    TKorvex1 &k = *w.window;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plagiat.csv"));
    QFile::remove(path);
    QTemporaryDir elsewhere;
    const QString oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    // Two sentences found in a run on the international site.
    k.ComboBox1->setCurrentIndex(1);
    k.RichEdit1->setPlainText(QStringLiteral("Zażółć gęślą jaźń, rzekł Łukasz do swoich przyjaciół w lesie\n"
                                             "plain words that are long enough to become a search phrase too"));
    k.BitBtn4Click();
    const QString sentence = k.Run().Queue().Line(0);
    const QString plain = k.Run().Queue().Line(1);
    ASSERT_TRUE(sentence.startsWith(QStringLiteral("Zażółć gęślą jaźń")));
    CheckHead(w, kResultsPage);
    CheckHead(w, kResultsPage);
    ASSERT_EQ(k.Run().Findings().size(), 2);

    k.BitBtn3->click();
    const QByteArray first = ReadAll(path);
    // One plain line a finding: the sentence, ";", the address as it stands.
    const auto line = [](const QString &phrase) -> QByteArray {
        QStringEncoder cp1250("windows-1250");
        return QByteArray(cp1250.encode(phrase)) + ";" + SearchAddress(1, EncodePolishLetters(phrase)).toLatin1() +
               "\r\n";
    };
    EXPECT_TRUE(first.startsWith("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1,")) << first.constData();
    EXPECT_EQ(first, line(sentence) + line(plain));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("plagiat.csv"))));
    EXPECT_EQ(w.messages->informed, QStringList{QStringLiteral("Written as ") + QDir::toNativeSeparators(path)});

    // Again with no new finding, on the British site: same bytes, same confirmation.
    k.ComboBox1->setCurrentIndex(4);
    k.BitBtn3->click();
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_EQ(w.messages->informed.value(1), QStringLiteral("Written as ") + QDir::toNativeSeparators(path));
    EXPECT_TRUE(w.messages->asked.isEmpty()) << "the same findings again lose nothing";

    // A failed write: the error names the file and the reason; the old file stays whole.
    {
        FileSizeLimit limit(16);
        k.BitBtn3->click();
    }
    ASSERT_EQ(w.messages->errors.size(), 1);
    EXPECT_TRUE(w.messages->errors[0].contains(QDir::toNativeSeparators(path)))
        << w.messages->errors[0].toStdString();
    EXPECT_GT(w.messages->errors[0].size(), path.size() + 3); // a reason follows the name
    EXPECT_EQ(w.messages->informed.size(), 2);
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 2);

    // After Clear there is nothing to save: the button goes, and the file stays whole.
    k.Button8Click();
    EXPECT_FALSE(k.BitBtn3->isEnabled());
    k.BitBtn3Click();
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_EQ(w.messages->informed.size(), 2);

    QFile::remove(path);
    QDir::setCurrent(oldCwd);
}

// The rows an earlier file holds that a new one would not: what replacing it loses.
TEST(ResultsFile, RowsMissingFromTheReplacement)
{
    const struct
    {
        const char *name;
        QByteArray earlier, replacement;
        int missing;
    } cases[] = {
        {"no earlier file", "", "a;x\r\n", 0},
        {"the same rows", "a;x\r\nb;y\r\n", "a;x\r\nb;y\r\n", 0},
        {"more rows", "a;x\r\n", "a;x\r\nb;y\r\n", 0},
        {"fewer rows", "a;x\r\nb;y\r\n", "b;y\r\n", 1},
        {"nothing for something", "a;x\r\nb;y\r\n", "", 2},
        {"other rows", "a;x\r\n", "c;z\r\n", 1},
        {"a row twice, now once", "a;x\r\na;x\r\n", "a;x\r\n", 1},
        {"no line end at the end", "a;x\r\nb;y", "a;x\r\nb;y\r\n", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultsRowsMissingFrom(c.earlier, c.replacement), c.missing) << c.name;
}

// A check of two sentences, both found, on the English site.
void FindTwo(TestWindow &w, const QString &text)
{
    TKorvex1 &k = *w.window;
    k.ComboBox1->setCurrentIndex(1);
    k.RichEdit1->setPlainText(text);
    k.BitBtn4Click();
    CheckHead(w, kResultsPage);
    CheckHead(w, kResultsPage);
}

// "Save results" is there only with findings, and a file that holds findings the new
// results lack is replaced only when the user says Yes.
TEST(ResultsFile, SaveNeverReplacesMoreWithLessUnasked)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plagiat.csv"));
    TestWindow w([&](KorvexServices &s) { s.resultsFolder = folder.path(); });
    TKorvex1 &k = *w.window;
    EXPECT_FALSE(k.BitBtn3->isEnabled());
    FindTwo(w, Sentences(2));
    ASSERT_TRUE(k.BitBtn3->isEnabled());
    k.BitBtn3Click();
    const QByteArray two = ReadAll(path);
    ASSERT_EQ(two.count("\r\n"), 2);

    // Another text with one finding of its own.
    k.RichEdit1->setPlainText(QStringLiteral("Another sentence that is long enough to be searched on its own."));
    k.BitBtn4Click();
    CheckHead(w, kResultsPage);
    w.messages->informed.clear();
    for (const bool yes : {false, true}) {
        w.messages->answer = yes;
        k.BitBtn3Click();
        ASSERT_EQ(w.messages->asked.size(), yes ? 2 : 1);
        EXPECT_EQ(w.messages->asked.last(), i18n::ResultsReplaceCaption(1) + u'|' +
                                                i18n::ResultsReplaceQuestion(1, path, 2));
        EXPECT_TRUE(w.messages->asked.last().contains(QDir::toNativeSeparators(path)));
        if (!yes) {
            EXPECT_EQ(ReadAll(path), two) << "No (or Escape) writes nothing";
            EXPECT_TRUE(w.messages->informed.isEmpty());
        }
    }
    EXPECT_EQ(ReadAll(path).count("\r\n"), 1);
    EXPECT_EQ(w.messages->informed, QStringList{i18n::ResultsWritten(1, path)});
}

// An installed program's folder cannot be written: the user is asked where the results go,
// starting in the documents folder with the file's own name.
TEST(ResultsFile, AFolderThatCannotBeWrittenAsksWhereToSave)
{
    QTemporaryDir folder;
    const QString unwritable = folder.filePath(QStringLiteral("not-a-folder"));
    TestWindow w([&](KorvexServices &s) { s.resultsFolder = unwritable; });
    TKorvex1 &k = *w.window;
    FindTwo(w, Sentences(2));
    const QString offered =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("plagiat.csv"));

    k.BitBtn3Click(); // cancelled
    EXPECT_EQ(w.saveChooser->offered, QStringList{offered});
    EXPECT_TRUE(w.messages->informed.isEmpty());
    EXPECT_TRUE(w.messages->errors.isEmpty());
    EXPECT_FALSE(QFile::exists(unwritable));

    w.saveChooser->next = folder.filePath(QStringLiteral("chosen.csv"));
    k.BitBtn3Click();
    EXPECT_EQ(ReadAll(w.saveChooser->next).count("\r\n"), 2);
    EXPECT_EQ(w.messages->informed, QStringList{i18n::ResultsWritten(1, w.saveChooser->next)});
}

} // namespace
