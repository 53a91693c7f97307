/*
 * Checks the LibreOffice converter in two ways: alone, against small shell scripts that play
 * soffice and misbehave on purpose, and inside the main window, with the real program or with one
 * that does not exist. The scripts leave traces in a temporary folder, such as their arguments or
 * process ids, and the tests read these after the conversion has returned. The scripts need
 * /bin/sh, and the process check reads /proc.
 */
#include "intake/libreoffice_converter.h"
#include "intake_window.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(LibreOfficeConverter, RunsTheProgramWithAPrivateProfileAndCleansUp)
{
    QTemporaryDir dir;
    // The script writes its arguments here, one per line, before its loop shifts them away while
    // looking for the value after --outdir.
    const QString argsFile = dir.filePath(QStringLiteral("args"));
    // Plays soffice: writes its HTML, with a picture, where --outdir says.
    const QString program =
        WriteScript(dir, QStringLiteral("soffice"),
                    "printf '%s\\n' \"$@\" > '" + argsFile.toUtf8() +
                        "'\n"
                        "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                        "printf '<html><body><p><b>Gruby</b> <img src=\"a.png\"/>tekst</p>"
                        "</body></html>' > \"$out/doc.html\"\n");
    // A name that would read as an option if passed as it is.
    const QString input = WriteFile(dir, QStringLiteral("--convert-to.doc"), "x");
    const QString previous = QDir::currentPath();
    // The relative name is resolved against the current folder, so the test moves there for the
    // call. The old folder is restored before the first assertion, since a fatal one would leave
    // the test with the wrong folder set.
    QDir::setCurrent(dir.path());
    LibreOfficeConverter converter({program, 10'000});
    const std::optional<QString> html = converter.ToHtml(QStringLiteral("--convert-to.doc"));
    QDir::setCurrent(previous);
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(html->contains(QStringLiteral("<b>Gruby</b>")));
    // The script's page holds a picture whose file is never written; the converter must drop the
    // tag and keep the text around it.
    EXPECT_FALSE(html->contains(QStringLiteral("<img"), Qt::CaseInsensitive));

    // The last argument also ends in a newline, and skipping empty parts drops the piece after it.
    const QStringList args =
        QString::fromUtf8(ReadAll(argsFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 12);
    ASSERT_TRUE(args.first().startsWith(QStringLiteral("-env:UserInstallation=file:///")));
    EXPECT_TRUE(args.contains(QStringLiteral("--headless")));
    // indexOf compares whole arguments, so the input name, which merely starts the same way, is
    // not mistaken for the option.
    EXPECT_EQ(args.at(args.indexOf(QStringLiteral("--convert-to")) + 1), QStringLiteral("html"));
    EXPECT_EQ(args.last(), input); // absolute, so it cannot pass for an option
    // The profile and the output lived in one temporary folder, gone now.
    const QString outDir = args.at(args.indexOf(QStringLiteral("--outdir")) + 1);
    EXPECT_FALSE(QFileInfo::exists(outDir));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(outDir).path()));
}

// Missing means that the program could not be started; Failed means that it ran without giving a
// usable page. The window words its message by this difference, so the two must not be confused.
TEST(LibreOfficeConverter, TellsAMissingProgramFromAFailedConversion)
{
    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("a.doc"), "x");
    using Outcome = Conversion::Outcome;
    // The input file serves as "not a program" because WriteFile, unlike WriteScript, sets no
    // execute permission. The scripts then cover each way to fail: exit code 0 without a file, a
    // good file with exit code 1, and a file of no bytes. An exit code or a file alone is
    // therefore not enough for success.
    const struct
    {
        const char *name;
        QString program;
        Outcome expected;
    } cases[] = {
        {"missing program", dir.filePath(QStringLiteral("no-such-soffice")), Outcome::Missing},
        {"not a program", input, Outcome::Missing},
        {"no output", WriteScript(dir, QStringLiteral("silent"), "exit 0\n"), Outcome::Failed},
        {"failure", WriteScript(dir, QStringLiteral("fails"),
                                "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                                "echo '<p>x</p>' > \"$out/a.html\"; exit 1\n"),
         Outcome::Failed},
        {"empty output", WriteScript(dir, QStringLiteral("empty"),
                                     "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                                     ": > \"$out/a.html\"\n"),
         Outcome::Failed},
    };
    for (const auto &c : cases) {
        const Conversion conversion = LibreOfficeConverter({c.program, 10'000}).Convert(input);
        EXPECT_EQ(conversion.outcome, c.expected) << c.name;
        // Holds even for the script that did write a page before failing: its output must not leak
        // out with the error.
        EXPECT_TRUE(conversion.html.isEmpty()) << c.name;
    }
    // Entry 2 is the "silent" script, which does start. An input that does not exist therefore
    // counts as Failed, since Missing speaks of the program only.
    EXPECT_EQ(LibreOfficeConverter({cases[2].program, 10'000}).Convert(dir.filePath(QStringLiteral("missing.doc"))).outcome,
              Outcome::Failed);
}

TEST(LibreOfficeConverter, AHangingConverterIsKilledWithEveryChildAtTheTimeLimit)
{
    QTemporaryDir dir;
    // Receives two lines: the script's own process id, then that of the sleep it started in the
    // background.
    const QString pids = dir.filePath(QStringLiteral("pids"));
    // Like soffice, the launcher starts the real worker as a child and waits for it.
    const QString program = WriteScript(dir, QStringLiteral("hangs"),
                                        "echo $$ > '" + pids.toUtf8() +
                                            "'\n"
                                            "sleep 1000 &\n"
                                            "echo $! >> '" +
                                            pids.toUtf8() +
                                            "'\n"
                                            "wait\n");
    const QString input = WriteFile(dir, QStringLiteral("a.doc"), "x");

    // The script would wait for 1000 seconds, so only the limit of 1.5 seconds can end this call.
    EXPECT_FALSE(LibreOfficeConverter({program, 1'500}).ToHtml(input).has_value());

    const QList<QByteArray> lines = ReadAll(pids).split('\n');
    ASSERT_GE(lines.size(), 2);
    for (const QByteArray &line : lines) {
        // The file ends with a newline, so splitting it leaves an empty last piece that is no
        // process id.
        if (line.isEmpty())
            continue;
        const qint64 pid = line.toLongLong();
        // A killed process may take a moment to disappear, so each one gets up to 10 seconds.
        // ProcessAlive treats a zombie as gone, so it does not matter whether anyone has collected
        // its exit status.
        EXPECT_TRUE(WaitUntil([&] { return !ProcessAlive(pid); }, 10'000)) << "left running: " << pid;
    }
}

// The real LibreOffice: a .docx made from a small HTML page by LibreOffice itself is
// loaded with its formatting; with LibreOffice out of reach the same load reads the file
// plainly, without a message.
// A .docx that LibreOffice wrote from sample.html, kept with the fixtures.
QString SampleDocx()
{
    // IntakeFixture looks under KORVEX_SOURCE_DIR if that is set, and otherwise two folders above
    // its own header.
    return IntakeFixture(QStringLiteral("sample.docx"));
}

TEST(RealLibreOffice, LoadsADocxWithItsBoldTextAndLeavesTheClipboardAlone)
{
    if (LibreOfficeConverter::FindProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    // A known text to compare with at the end: the load must bring the formatting across without
    // using the clipboard on the way.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    IntakeWindow w(std::make_shared<LibreOfficeConverter>());
    w.chooser->next = SampleDocx();
    w->BitBtn2Click();
    WaitForLoad(*w);

    const QString text = w->RichEdit1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Zwykły tekst i pogrubiony fragment oraz kursywa.")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zażółć gęślą jaźń.")));
    QTextCursor c(w->RichEdit1->document());
    // One past the start of the word, because charFormat describes the character before the
    // cursor. The plain word checked next shows that bold did not spread over the whole paragraph.
    c.setPosition(int(text.indexOf(QStringLiteral("pogrubiony"))) + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(int(text.indexOf(QStringLiteral("Zwykły"))) + 1);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(w.messages->errors.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
}

TEST(RealLibreOffice, WithoutLibreOfficeTheDocumentIsReportedNotShownAsBytes)
{
    LibreOfficeConverter::Options unavailable;
    // Naming a path that does not exist makes the start fail even on a machine where LibreOffice
    // is installed, so this test needs no skip.
    unavailable.program = QStringLiteral("/nonexistent/soffice");
    IntakeWindow w(std::make_shared<LibreOfficeConverter>(unavailable));
    w->RichEdit1->setPlainText(QStringLiteral("kept"));
    w.chooser->next = SampleDocx();
    w->BitBtn2Click();
    WaitForLoad(*w);
    ASSERT_EQ(w.messages->errors.size(), 1);
    EXPECT_TRUE(w.messages->errors.first().contains(QStringLiteral("libreoffice-writer-nogui")));
    // The document could not be read, so the load must leave the box as it was and not show the
    // file's bytes in it.
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("kept"));
}

} // namespace
