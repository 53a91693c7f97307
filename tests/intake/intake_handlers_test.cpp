/*
 * These tests run the main window's load, clear, paste and count handlers, by direct call or
 * simulated key presses, while the browser, file dialog, messages and converter are played by
 * fakes. A typical test puts text in the box, lets FillCheckState run part of a check, acts, and
 * then asks ExpectFindingsReset or ExpectFindingsKept which side of the line the action fell on.
 * Loads finish later than the click, so WaitForLoad has to come between the click and the
 * expectations about its result.
 */
#include "app/widgets.h"
#include "intake_window.h"
#include "search/check_run.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The state a check run leaves behind: three sentences cut, the first one found, and
// counters with values no reset would write. The text box keeps the text it had, if any.
void FillCheckState(IntakeWindow &w)
{
    // Text and site are saved here because the check below needs its own three sentences and site
    // 1; both are put back once the findings exist.
    const QString text = w->RichEdit1->toPlainText();
    const int site = w->SiteIndex();
    w->Run().Cancel(); // a check of its own, whatever came before
    w->ComboBox1->setCurrentIndex(1);
    // Three sentences give the numbers the two Expect helpers rely on: one ends up checked and
    // found, two remain queued, and the maxima are 3.
    w->RichEdit1->setPlainText(Sentences(3));
    w->BitBtn4Click();
    // The order matters: Start cuts the text, the Timer3 handler comes before the page is
    // delivered, and the Timer1 handler runs only once there is a page to judge.
    w->Timer3Timer();
    w.browser->Complete(kFoundPage);
    w->Timer1Timer();
    w->BitBtn1Click();
    if (!text.isEmpty()) { // an empty box would reset it all again
        w->RichEdit1->setPlainText(text);
        // setPlainText leaves the caret at the start, where a Backspace would delete nothing. At
        // the end, the tests can delete the text letter by letter.
        w->RichEdit1->moveCursor(QTextCursor::End);
    }
    // The site also decides the language of the messages, so a caller that chose one gets it back.
    w->ComboBox1->setCurrentIndex(site);
    w->Labellinijki->setText(QStringLiteral("7"));
    w->Labelodliczanie->setText(QStringLiteral("9"));
    // These check the starting point itself, so that a later "reset" or "kept" result means
    // something. A fatal assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    ASSERT_EQ(w->Run().Queue().Count(), 2);
    ASSERT_EQ(w->Run().Checked().Count(), 1);
}

// What loading, Clear and emptying the text box all reset: the findings, both queues, and
// the cut, so that the next Start cuts the text it finds.
void ExpectFindingsReset(TKorvex1 &w)
{
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Gauge1->Progress(), 0);
    EXPECT_EQ(w.Gauge2->Progress(), 0);
    EXPECT_EQ(w.ProgressBar1->Position(), 0);
    EXPECT_TRUE(w.Run().Queue().IsEmpty());
    EXPECT_TRUE(w.Run().Checked().IsEmpty());
    EXPECT_TRUE(w.Run().Findings().isEmpty());
    EXPECT_FALSE(w.Run().IsCut());
    // The maxima are not the reset's business.
    EXPECT_EQ(w.Gauge1->MaxValue(), 3);
    // The 3 is the number of sentences FillCheckState cut, so this helper holds only after that
    // one has run on the same window.
    EXPECT_EQ(w.ProgressBar1->Max(), 3);
}

// The counterpart of ExpectFindingsReset: the exact state FillCheckState leaves, with one finding,
// one sentence checked and two still queued out of three. It says nothing about the text box,
// whose content the callers compare themselves.
void ExpectFindingsKept(TKorvex1 &w)
{
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.labelplagiatow->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Gauge1->Progress(), 1);
    EXPECT_EQ(w.Run().Queue().Count(), 2);
    EXPECT_EQ(w.Run().Checked().Count(), 1);
    EXPECT_TRUE(w.Run().IsCut());
}

bool IsBoldAt(QTextEdit *edit, const QString &word)
{
    // Offsets in the plain text serve as document positions, since a paragraph break counts as one
    // character in both.
    const qsizetype at = edit->toPlainText().indexOf(word);
    EXPECT_GE(at, 0) << word.toStdString();
    QTextCursor c(edit->document());
    // charFormat describes the character before the cursor, hence the step of one: for a word at
    // offset 0, position 1 gives the format of its first letter. A word that is not found has
    // already been reported above.
    c.setPosition(int(at) + 1);
    return c.charFormat().fontWeight() == QFont::Bold;
}

// Each test gets a fresh folder, converter and window, because GoogleTest builds a new fixture
// object for every TEST_F.
class Intake : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes) { return WriteFile(m_dir, name, bytes); }
    FakeConverter &Converter() { return *m_converter; }

    QTemporaryDir m_dir;
    std::shared_ptr<FakeConverter> m_converter = std::make_shared<FakeConverter>();
    // Declared last because it is built from m_converter. Members are destroyed in reverse order,
    // so the window also goes before the folder its files came from.
    IntakeWindow w{m_converter};
};

TEST_F(Intake, StartAndClearAreAvailableExactlyWhileThereIsText)
{
    EXPECT_FALSE(w->BitBtn4->isEnabled());
    EXPECT_FALSE(w->Button8->isEnabled());
    w->RichEdit1->setFocus();
    // Real key events are used here, so the buttons must follow the box's own change of text, with
    // no handler called by the test.
    QTest::keyClicks(w->RichEdit1, QStringLiteral("ab"));
    EXPECT_TRUE(w->BitBtn4->isEnabled());
    EXPECT_TRUE(w->Button8->isEnabled());

    FillCheckState(w);
    // Takes "ab" to "a", which works because FillCheckState put the text back and left the caret
    // behind it.
    QTest::keyClick(w->RichEdit1, Qt::Key_Backspace);
    ExpectFindingsKept(*w); // still text: nothing reset

    // The last letter goes. The box becoming empty is what triggers the reset, not the deletion as
    // such.
    QTest::keyClick(w->RichEdit1, Qt::Key_Backspace);
    EXPECT_TRUE(w->RichEdit1->document()->isEmpty());
    ExpectFindingsReset(*w);
    EXPECT_FALSE(w->BitBtn4->isEnabled());
    EXPECT_FALSE(w->Button8->isEnabled());
    // Emptying by hand is not Clear: the counters stay.
    EXPECT_EQ(w->Labellinijki->text(), QStringLiteral("7"));
    EXPECT_EQ(w->Labelodliczanie->text(), QStringLiteral("9"));
}

TEST_F(Intake, ClearReturnsTheCheckStateToItsStartAndStopsTheRun)
{
    // Each radio button has its own starting value for Labelodliczanie, and Clear must write the
    // one that belongs to the checked button, in place of the 9 that FillCheckState put there.
    for (auto [radio, expected] :
         {std::pair{&TKorvex1::RadioButton1, "15"}, std::pair{&TKorvex1::RadioButton2, "30"},
          std::pair{&TKorvex1::RadioButton3, "60"}}) {
        // The previous round's Clear emptied the box, so each round needs text again before the
        // check state is built.
        w->RichEdit1->setPlainText(QStringLiteral("Some text."));
        (w.window.get()->*radio)->setChecked(true);
        FillCheckState(w);
        // Remembered because Clear leaves the current sentence and the page text alone, unlike the
        // queues and findings.
        const QString current = w->Run().CurrentSentence();
        w.browser->Complete(QStringLiteral("page"));
        // Started by hand, so that finding it inactive afterwards shows that Clear stopped it.
        w->Timer3->start();

        w->Button8Click();

        EXPECT_TRUE(w->RichEdit1->document()->isEmpty());
        ExpectFindingsReset(*w);
        EXPECT_EQ(w->Labellinijki->text(), QStringLiteral("0"));
        EXPECT_EQ(w->Labelodliczanie->text(), QLatin1String(expected));
        EXPECT_FALSE(w->Button8->isEnabled());
        EXPECT_FALSE(w->BitBtn4->isEnabled());
        EXPECT_FALSE(w->Timer3->isActive()); // nothing is left to search
        EXPECT_EQ(w->Run().CurrentSentence(), current);
        EXPECT_EQ(w->Run().PageText().Count(), 1);
        // Keeps the timer from running into the next round should the expectation above have
        // failed.
        w->Timer3->stop();
    }
}

TEST_F(Intake, LoadingRtfReadsItOurselvesKeepsFormattingAndResetsTheFindings)
{
    w->RichEdit1->setPlainText(QStringLiteral("old text"));
    FillCheckState(w);
    // In code page 1250 the escape \'ea is the letter ę, so the first word must come out as
    // "Wstęp". The closing \par ends the second paragraph and must not add an empty third one.
    w.chooser->next = Write(QStringLiteral("essay.rtf"),
                            "{\\rtf1\\ansi\\ansicpg1250{\\b Wst\\'eap} do pracy.\\par Drugi akapit.\\par}");
    w->BitBtn2Click();
    WaitForLoad(*w);

    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Wstęp do pracy.\nDrugi akapit."));
    EXPECT_TRUE(IsBoldAt(w->RichEdit1, QStringLiteral("Wstęp")));
    // Bold ends with its group; checking a word after the brace catches formatting that spreads
    // over the whole paragraph.
    EXPECT_FALSE(IsBoldAt(w->RichEdit1, QStringLiteral("pracy")));
    EXPECT_TRUE(Converter().asked.isEmpty()); // no wait for LibreOffice
    ExpectFindingsReset(*w);
    EXPECT_TRUE(w->BitBtn4->isEnabled());
    EXPECT_TRUE(w->Button8->isEnabled());
    // Loading is not Clear: the remaining count stays as it was shown.
    EXPECT_EQ(w->Labellinijki->text(), QStringLiteral("7"));
    EXPECT_TRUE(w.messages->errors.isEmpty());
}

TEST_F(Intake, LoadingPlainTextDecodesItsLetters)
{
    // The c is written as \x63 because a hex escape takes every hex digit after it, and a plain c
    // would be read as part of \xea. In code page 1250, EA is ę and BF F3 B3 spell żół.
    w.chooser->next = Write(QStringLiteral("cp1250.txt"), "Zaj\xea\x63ia z \xbf\xf3\xb3wiem.\r\nKoniec.");
    w->BitBtn2Click();
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Zajęcia z żółwiem.\nKoniec."));
    // The same text in its two forms: the box separates lines with \n, while RichEditText returns
    // them with \r\n.
    EXPECT_EQ(w->RichEditText(), QStringLiteral("Zajęcia z żółwiem.\r\nKoniec."));
}

TEST_F(Intake, DocumentsGoThroughTheConverter)
{
    // The bytes only begin like a zip archive. That is enough, since the fake converter answers
    // with the HTML set below and the file is never really converted.
    const QString doc = Write(QStringLiteral("essay.docx"), "PK\x03\x04 zipped");
    Converter().html = QStringLiteral("<p>Converted <b>bold</b> text</p>");
    w.chooser->next = doc;
    // The box is still empty here, so the three sentences of the check stay in it and are what the
    // load has to replace.
    FillCheckState(w);
    w->BitBtn2Click();
    WaitForLoad(*w);
    // One entry with the chosen path: the converter is asked once, and for the file itself.
    EXPECT_EQ(Converter().asked, QStringList{doc});
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Converted bold text"));
    EXPECT_TRUE(IsBoldAt(w->RichEdit1, QStringLiteral("bold")));
    ExpectFindingsReset(*w);
}

// Without the converter, or when it fails, a document is not shown as its raw bytes: the
// user is told what to install, in the site's language, and the text box keeps its text.
TEST_F(Intake, ADocumentThatCannotBeConvertedIsReportedAndTheTextKept)
{
    const QString doc = Write(QStringLiteral("praca.odt"), "PK\x03\x04 zipped");
    const struct
    {
        const char *name;
        Conversion::Outcome outcome;
        int site;
        // A fragment that occurs only in the message for this outcome and language, so a mix-up of
        // either shows.
        const char *says;
    } cases[] = {
        {"missing, English", Conversion::Outcome::Missing, 1, "LibreOffice is not installed"},
        {"missing, Polish", Conversion::Outcome::Missing, 0, "LibreOffice nie jest zainstalowany"},
        {"failed, German", Conversion::Outcome::Failed, 2, "LibreOffice konnte es nicht lesen"},
        {"failed, Spanish", Conversion::Outcome::Failed, 6, "LibreOffice no ha conseguido leerlo"},
    };
    for (const auto &c : cases) {
        // Errors pile up in the fake, and each round must find exactly one.
        w.messages->errors.clear();
        w->RichEdit1->setPlainText(QStringLiteral("the text so far"));
        w->ComboBox1->setCurrentIndex(c.site);
        // A failed load keeps its findings, so the row of the previous round is removed before
        // FillCheckState, which expects a single row.
        w->ListView1->clear();
        FillCheckState(w);
        // With no HTML to give, the fake reports the outcome set in the next line.
        Converter().html.reset();
        Converter().failure = c.outcome;
        w.chooser->next = doc;
        w->BitBtn2Click();
        WaitForLoad(*w);

        ASSERT_EQ(w.messages->errors.size(), 1) << c.name;
        const QString message = w.messages->errors.first();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("praca.odt"))) << c.name;
        EXPECT_TRUE(message.contains(QStringLiteral("libreoffice-writer-nogui"))) << c.name;
        EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("the text so far")) << c.name;
        ExpectFindingsKept(*w);
    }
}

TEST_F(Intake, AUtf16FileWithoutByteOrderMarkIsReadAsUtf16)
{
    // QStringEncoder writes no byte order mark unless asked to, so the reader has to recognise the
    // encoding from the bytes alone.
    QStringEncoder utf16(QStringConverter::Utf16LE);
    w.chooser->next = Write(QStringLiteral("unicode.txt"), utf16.encode(QStringLiteral("Zażółć gęślą jaźń.\r\nAla ma kota.")));
    w->BitBtn2Click();
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEditText(), QStringLiteral("Zażółć gęślą jaźń.\r\nAla ma kota."));
    w->WordsCount(w->RichEditText());
    // Blanks and line breaks are left out: the first sentence has 6 + 5 + 4 letters and a full
    // stop, 16 in all, and the second 3 + 2 + 4 and a full stop, 10 in all.
    EXPECT_EQ(w->Label24->text(), QStringLiteral("26"));
    EXPECT_TRUE(Converter().asked.isEmpty());
}

TEST_F(Intake, CancellingTheDialogChangesNothing)
{
    // Never chosen before, and after an earlier load whose text the user then edited.
    w->RichEdit1->setPlainText(QStringLiteral("typed"));
    FillCheckState(w);
    // An empty path is how the chooser stands for a cancelled dialog.
    w.chooser->next.clear();
    w->BitBtn2Click();
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("typed"));
    ExpectFindingsKept(*w);

    w.chooser->next = Write(QStringLiteral("a.txt"), "loaded");
    w->BitBtn2Click();
    WaitForLoad(*w);
    // Differs from the file's "loaded", so a cancelled dialog that read the earlier file again
    // would be noticed.
    w->RichEdit1->setPlainText(QStringLiteral("edited"));
    FillCheckState(w);
    w.chooser->next.clear();
    w->BitBtn2Click();
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("edited"));
    ExpectFindingsKept(*w);
    EXPECT_TRUE(Converter().asked.isEmpty());
}

TEST_F(Intake, AnUnreadableFileIsReportedAndNothingIsReset)
{
    w->RichEdit1->setPlainText(QStringLiteral("kept"));
    FillCheckState(w);
    // Only the path is made; no such file is ever written to the folder.
    const QString missing = m_dir.filePath(QStringLiteral("gone.docx"));
    w.chooser->next = missing;
    w->BitBtn2Click();
    WaitForLoad(*w);
    ASSERT_EQ(w.messages->errors.size(), 1);
    EXPECT_TRUE(w.messages->errors.first().contains(missing));
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("kept"));
    ExpectFindingsKept(*w);
}

TEST_F(Intake, PasteTakesTheRichestFormatAtTheCaretReplacingTheSelection)
{
    // Builds clipboard data offering several formats at once. The clipboard takes ownership in
    // setMimeData, so each object may be handed over only once.
    const auto mime = [](std::initializer_list<std::pair<const char *, QByteArray>> formats) {
        auto *data = new QMimeData;
        for (const auto &[type, bytes] : formats)
            data->setData(QLatin1String(type), bytes);
        return data;
    };
    // clang-format off
    const struct { const char *name; QMimeData *data; QString expected; const char *bold; } cases[] = {
        {"HTML first", mime({{"text/html", "<b>html</b>"}, {"text/rtf", "{\\rtf1 rtf}"}, {"text/plain", "plain"}}),
         QStringLiteral("[html]"), "html"},
        {"RTF through our reader", mime({{"text/rtf", "{\\rtf1\\ansicpg1250 {\\b r\\'f3\\'bf}}"}, {"text/plain", "plain"}}),
         QStringLiteral("[róż]"), "róż"},
        {"plain text", mime({{"text/plain", "plain"}}), QStringLiteral("[plain]"), nullptr},
        {"nothing usable", mime({{"image/png", "\x89PNG"}}), QStringLiteral("[]"), nullptr},
    };
    // clang-format on
    for (const auto &c : cases) {
        w->RichEdit1->setPlainText(QStringLiteral("[sel]"));
        QTextCursor cursor(w->RichEdit1->document());
        cursor.setPosition(1);
        // Selects offsets 1 to 4, the "sel" between the brackets. The brackets must survive every
        // paste, and with nothing usable the selection is still removed, leaving "[]".
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        w->RichEdit1->setTextCursor(cursor);
        QGuiApplication::clipboard()->setMimeData(c.data);

        w->Wklej1Click();

        EXPECT_EQ(w->RichEdit1->toPlainText(), c.expected) << c.name;
        if (c.bold) {
            EXPECT_TRUE(IsBoldAt(w->RichEdit1, QString::fromUtf8(c.bold))) << c.name;
        }
        // The caret must stand just before the closing bracket: "[html]" has 6 characters, so
        // position 5.
        EXPECT_EQ(w->RichEdit1->textCursor().position(), c.expected.size() - 1) << c.name;
    }
}

// The popup menu's Paste and the box's own Ctrl+V read the clipboard the same way, and
// neither leaves an object character for a picture in the text.
TEST_F(Intake, BothPastesGiveTheSameTextWithoutPictures)
{
    const QString object(QChar::ObjectReplacementCharacter);
    const auto mime = [](const char *type, const QByteArray &bytes) {
        auto *data = new QMimeData;
        data->setData(QLatin1String(type), bytes);
        // HTML also comes with a plain version of the same words, as browsers offer it. Falling
        // back to that version would give the right text but lose the bold, which is checked
        // below.
        if (QByteArray(type) == "text/html")
            data->setText(QStringLiteral("Ala ma kota i psa."));
        return data;
    };
    // Where a picture stood between two blanks, HTML rules leave a single blank, so the second
    // case expects "Ala ma." and not a double gap.
    const struct
    {
        const char *name;
        const char *type;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"a picture inside HTML", "text/html",
         "<p>Ala ma <img src=\"data:image/png;base64,iVBORw0KGgo=\"/>kota i <b>psa</b>.</p>",
         QStringLiteral("Ala ma kota i psa.")},
        {"a picture that cannot be loaded", "text/html", "<p>Ala <img src=\"file:///nonexistent.png\"> ma.</p>",
         QStringLiteral("Ala ma.")},
        {"object characters in plain text", "text/plain", "Ala ma \xEF\xBF\xBCkota\xEF\xBF\xBC.",
         QStringLiteral("Ala ma kota.")},
        {"a picture inside RTF", "text/rtf",
         "{\\rtf1 Ala ma {\\pict\\pngblip 89504e470d0a1a0a}kota.}", QStringLiteral("Ala ma kota.")},
    };
    for (const auto &c : cases) {
        QStringList results;
        for (const bool menu : {true, false}) {
            w->RichEdit1->clear();
            // A new object for each pass, because the clipboard owns and deletes the one it was
            // given before.
            QGuiApplication::clipboard()->setMimeData(mime(c.type, c.bytes));
            if (menu) {
                w->Wklej1Click();
            } else {
                w->RichEdit1->setFocus();
                QTest::keyClick(w->RichEdit1, Qt::Key_V, Qt::ControlModifier);
            }
            results << w->RichEdit1->toPlainText();
            // toRawText gives the document's characters unconverted, so an object character cannot
            // hide from the comparison.
            EXPECT_FALSE(w->RichEdit1->document()->toRawText().contains(object)) << c.name;
            if (c.bytes.contains("<b>")) {
                EXPECT_TRUE(IsBoldAt(w->RichEdit1, QStringLiteral("psa"))) << c.name << " keeps its bold";
            }
        }
        // The loop runs the menu first, so entry 0 is the menu's result and entry 1 that of
        // Ctrl+V.
        EXPECT_EQ(results.value(0), c.expected) << c.name << " (menu)";
        EXPECT_EQ(results.value(1), c.expected) << c.name << " (Ctrl+V)";
    }
}

// A no-break space is a character of the text, not a blank: from the text box to the
// character count, the sentence queue and the highlighting of a finding.
TEST_F(Intake, ANoBreakSpaceStaysAsTheTextHoldsIt)
{
    const QString nbsp(QChar::Nbsp);
    const QString sentence = QStringLiteral("Pierwsze zdanie tej pracy ma w sobie dwa") + nbsp + nbsp +
                             QStringLiteral("twarde odst\u0119py i ci\u0105gnie si\u0119 dalej");
    // Typed text and formatted text (where &nbsp; is how a page writes it) alike.
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html ? "HTML" : "plain");
        // Removes the text, findings and highlighting of the round before.
        w->Button8Click();
        if (html) {
            QString markup = sentence;
            markup.replace(nbsp, QStringLiteral("&nbsp;"));
            w->RichEdit1->setHtml(QStringLiteral("<p>") + markup + QStringLiteral(".</p><p>Drugi akapit.</p>"));
        } else {
            w->RichEdit1->setPlainText(sentence + QStringLiteral(".\nDrugi akapit."));
        }
        // The no-break spaces must still be there. QTextEdit's own toPlainText would turn them
        // into ordinary blanks, so RichEditText cannot simply pass its result on.
        EXPECT_EQ(w->RichEditText(), sentence + QStringLiteral(".\r\nDrugi akapit."));

        w->WordsCount(w->RichEditText());
        // The expected count is built by removing ordinary blanks only and leaving out the line
        // break, so the two no-break spaces remain in it.
        const QString counted = QString(sentence + QStringLiteral(".Drugi akapit.")).remove(QLatin1Char(' '));
        EXPECT_EQ(w->Label24->text().toInt(), counted.size()); // both no-break spaces count

        w->Button1Click();
        // The short second sentence gets no entry of its own in the queue.
        ASSERT_EQ(w->Run().Queue().Count(), 1);
        EXPECT_TRUE(w->Run().Queue().Line(0).contains(QStringLiteral("dwa") + nbsp + nbsp + QStringLiteral("twarde")))
            << w->Run().Queue().Line(0).toStdString();

        // Found on the web: the sentence is highlighted in the text.
        w->BitBtn4Click();
        w->Timer3Timer();
        w.browser->Complete(kResultsPage);
        w->Timer1Timer();
        ASSERT_EQ(w->Run().Findings().size(), 1);
        QTextCursor c(w->RichEdit1->document());
        // The sentence opens the document in both rounds, so its offsets are document positions.
        // The word tested lies behind the no-break spaces, so a highlight that stopped at them
        // would fail.
        c.setPosition(int(sentence.indexOf(QStringLiteral("twarde"))) + 1);
        EXPECT_EQ(c.charFormat().background().color(), QColor(255, 0, 0)) << "the finding is highlighted";
    }
}

TEST_F(Intake, WordsCountShowsTheCountInLabel24)
{
    // Letters and the full stop count, blanks do not: 3 + 2 + 5 = 10. The line break in the next
    // text adds nothing, and a null string gives 0.
    w->WordsCount(QStringLiteral("Ala ma kota."));
    EXPECT_EQ(w->Label24->text(), QStringLiteral("10"));
    w->WordsCount(QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(w->Label24->text(), QStringLiteral("4"));
    w->WordsCount(QString());
    EXPECT_EQ(w->Label24->text(), QStringLiteral("0"));
}

} // namespace
