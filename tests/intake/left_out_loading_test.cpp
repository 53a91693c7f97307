// A loaded document's blocks are its paragraphs: a quotation mark left open in one never
// closes in the next, though a blank paragraph stands between them as a typed text's blank
// line would. A plain text file is read for its lines, as typed text is.
#include "intake/intake_window.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {

// A heading spaced from what follows by an empty paragraph, then two short paragraphs: the
// first opens a quotation it never closes, the second closes one it never opened.
const char kRtf[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
                    "\\pard Notes\\par\\pard\\par\\pard Kowalski wrote \\u8222?one\\par"
                    "\\pard two\\u8221? and then left.\\par}";
// The same as plain text: its lines after the blank one are one paragraph, wrapped by hand.
const char kText[] = "Notes\n\nKowalski wrote \xE2\x80\x9E"
                     "one\ntwo\xE2\x80\x9D and then left.\n";

QStringList Grey(const QTextEdit *edit)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection &selection : edit->extraSelections())
        out.append(selection.cursor.selectedText());
    return out;
}

TEST(LeftOutLoading, ADocumentsParagraphsNeverShareAQuotation)
{
    QTemporaryDir dir;
    IntakeWindow w;
    TKorvex1 &k = *w;
    k.LoadDocument(WriteFile(dir, QStringLiteral("notes.rtf"), kRtf));
    WaitForLoad(k);
    ASSERT_TRUE(k.RichEdit1->toPlainText().contains(QStringLiteral("and then left")));
    k.ShowLeftOut();
    EXPECT_TRUE(Grey(k.RichEdit1).isEmpty()) << qPrintable(Grey(k.RichEdit1).join(u'|'));

    // Read for its lines, a text file's wrapped lines share the quotation.
    k.LoadDocument(WriteFile(dir, QStringLiteral("notes.txt"), kText));
    WaitForLoad(k);
    k.ShowLeftOut();
    EXPECT_EQ(Grey(k.RichEdit1).size(), 1);

    // And so does the same text typed after the box was cleared.
    k.Button8Click();
    k.RichEdit1->setPlainText(QString::fromUtf8(kText));
    k.ShowLeftOut();
    EXPECT_EQ(Grey(k.RichEdit1).size(), 1);
}

} // namespace
