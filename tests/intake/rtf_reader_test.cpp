#include "intake/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The document's text with paragraph breaks as '\n' but every other character as stored
// (toPlainText would turn no-break spaces into blanks and hide what the reader produced).
QString RawText(const QTextDocument &doc)
{
    QString text = doc.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString Read(const QByteArray &rtf)
{
    QTextDocument doc;
    LoadRtf(rtf, &doc);
    return RawText(doc);
}

struct TextCase
{
    const char *name;
    QByteArray rtf;
    QString expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class RtfText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RtfText, ReadsTheShownText)
{
    EXPECT_EQ(Read(GetParam().rtf), GetParam().expected) << GetParam().name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Elements, RtfText, ::testing::Values(
    TextCase{"paragraphs", "{\\rtf1 one\\par two}", QStringLiteral("one\ntwo")},
    TextCase{"final paragraph mark adds no empty line", "{\\rtf1 one\\par two\\par}", QStringLiteral("one\ntwo")},
    TextCase{"empty paragraphs kept", "{\\rtf1 a\\par\\par\\par b}", QStringLiteral("a\n\n\nb")},
    TextCase{"line break", "{\\rtf1 a\\line b}", QStringLiteral("a\u2028b")},
    TextCase{"tab", "{\\rtf1 a\\tab b}", QStringLiteral("a\tb")},
    TextCase{"source line ends are not text", "{\\rtf1 a\r\nb\nc}", QStringLiteral("abc")},
    TextCase{"escaped line end is a paragraph", "{\\rtf1 a\\\nb}", QStringLiteral("a\nb")},
    TextCase{"space ending a control word is eaten", "{\\rtf1\\b  bold}", QStringLiteral(" bold")},
    TextCase{"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", QStringLiteral("{x}\\")},
    TextCase{"Polish under ansicpg1250", "{\\rtf1\\ansi\\ansicpg1250 Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1}",
             QStringLiteral("Zażółć gęślą jaźń")},
    TextCase{"raw 8-bit bytes follow the code page", "{\\rtf1\\ansicpg1250 \xb3\xb9}", QStringLiteral("łą")},
    TextCase{"1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}", QStringLiteral("café")},
    TextCase{"1251", "{\\rtf1\\ansi\\ansicpg1251 \\'e4\\'e0}", QStringLiteral("да")},
    TextCase{"1257", "{\\rtf1\\ansi\\ansicpg1257 \\'e0\\'e8}", QStringLiteral("ąč")},
    TextCase{"65001 escapes across several bytes", "{\\rtf1\\ansi\\ansicpg65001 \\'c5\\'82\\'c3\\'b3d\\'c5\\'ba}", QStringLiteral("łódź")},
    TextCase{"double-byte code page with an ASCII trail byte", "{\\rtf1\\ansi\\ansicpg932 \\'83\\'5c\\'82\\'a0}", QStringLiteral("ソあ")},
    TextCase{"font charset beats ansicpg", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\fcharset204 Times;}}"
                                           "\\'b3\\f1\\'e4\\f0\\'b3}", QStringLiteral("łдł")},
    TextCase{"font cpg beats charset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1250 A;}}\\f0\\'b3}", QStringLiteral("ł")},
    TextCase{"font code page ends with its group", "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}}"
                                                    "\\f0{\\f1\\'b3}\\'b3}", QStringLiteral("ł³")},
    TextCase{"unicode with the default one fallback byte", "{\\rtf1 \\u321?\\u243?d\\u378?}", QStringLiteral("Łódź")},
    TextCase{"uc0: no fallback", "{\\rtf1\\uc0 \\u322\\u243 x}", QStringLiteral("łóx")},
    TextCase{"uc2 skips two escapes", "{\\rtf1\\uc2 \\u322\\'b3\\'b3x}", QStringLiteral("łx")},
    TextCase{"fallback counts a control word as one", "{\\rtf1\\uc1 \\u8212\\emdash x}", QStringLiteral("—x")},
    TextCase{"skipping stops at a group end", "{\\rtf1\\uc3 \\u322{x}y}", QStringLiteral("łxy")},
    TextCase{"uc is scoped to its group", "{\\rtf1{\\uc0 \\u322}\\u322?}", QStringLiteral("łł")},
    TextCase{"negative unicode and surrogate pairs", "{\\rtf1 \\u-3880?\\u-10179?\\u-8694?}", QStringLiteral("\uF0D8\U0001F60A")},
    TextCase{"special spaces and hyphens", "{\\rtf1 a\\~b\\-c\\_d}", QStringLiteral("a\u00A0b\u00ADc\u2011d")},
    TextCase{"symbol words", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
             QStringLiteral("—–•‘’“”")},
    TextCase{"unknown words pass, their text stays", "{\\rtf1\\foo12 a{\\bar b}\\baz-3 c}", QStringLiteral("abc")},
    TextCase{"skipped destinations", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                                     "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator G;}"
                                     "{\\header H}{\\footer F}{\\headerl HL}{\\footnote N}{\\pict\\pngblip 89504e47}"
                                     "{\\*\\unknown U{nested}}{\\*\\bkmkstart bm}body}", QStringLiteral("body")},
    TextCase{"field shows its result only", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} "
                                            "{\\field{\\fldinst PAGE}{\\fldrslt 3}}}", QStringLiteral("link 3")},
    TextCase{"binary data is skipped, braces in it included", "{\\rtf1 a{\\pict\\bin3 {}\\}b\\bin2 }{c}",
             QStringLiteral("abc")},
    TextCase{"upr shows the unicode child", "{\\rtf1{\\upr{\\fs20 ansi}{\\*\\ud{\\fs20 uni}}}}", QStringLiteral("uni")},
    TextCase{"table rows as tab-separated lines", "{\\rtf1\\trowd a\\cell b\\cell\\row c}", QStringLiteral("a\tb\nc")},
    TextCase{"hidden text", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", QStringLiteral("abd")},
    TextCase{"list numbers stay, their definitions go", "{\\rtf1{\\*\\listtable{\\list x}}{\\listtext 1.\\tab}item}",
             QStringLiteral("1.\titem")},
    TextCase{"nothing after the outermost group", "{\\rtf1 a} b{c}", QStringLiteral("a")}));

// Inputs a hostile or broken file can hold; each must end, with what text could be saved.
INSTANTIATE_TEST_SUITE_P(Malformed, RtfText, ::testing::Values(
    TextCase{"empty", "", QString()},
    TextCase{"header only", "{\\rtf1", QString()},
    TextCase{"missing closing brace", "{\\rtf1 abc", QStringLiteral("abc")},
    TextCase{"extra closing braces", "{\\rtf1 a}}}}}", QStringLiteral("a")},
    TextCase{"stray closing brace first", "}{\\rtf1 a}", QStringLiteral("a")},
    TextCase{"cut after backslash", "{\\rtf1 a\\", QStringLiteral("a")},
    TextCase{"cut escape", "{\\rtf1 a\\'", QStringLiteral("a")},
    TextCase{"half escape", "{\\rtf1 a\\'4", QStringLiteral("a")},
    TextCase{"bad hex", "{\\rtf1 a\\'zzb}", QStringLiteral("azzb")},
    TextCase{"cut unicode", "{\\rtf1 a\\u", QStringLiteral("a")},
    TextCase{"unicode without number", "{\\rtf1 a\\u-x}", QStringLiteral("a-x")},
    TextCase{"huge unicode", "{\\rtf1 \\u99999999999999999999?x}", QStringLiteral("\uFFFDx")},
    TextCase{"huge negative unicode", "{\\rtf1 \\u-99999999999?x}", QStringLiteral("\uFFFDx")},
    TextCase{"lone surrogate", "{\\rtf1 \\u-10179?x}", QStringLiteral("\uFFFDx")},
    TextCase{"frame marker character", "{\\rtf1 a\\u64976?b}", QStringLiteral("a\uFFFDb")},
    TextCase{"control characters dropped", QByteArray("{\\rtf1 a\0b\x01\\u7?c\\'00d}", 22), QStringLiteral("abcd")},
    TextCase{"huge uc ends at the group", "{\\rtf1{\\uc99999999 \\u322 abc}d}", QStringLiteral("łd")},
    TextCase{"huge bin", "{\\rtf1 a\\bin999999999 xyz}", QStringLiteral("a")},
    TextCase{"negative bin", "{\\rtf1 a\\bin-5 x}", QStringLiteral("ax")},
    TextCase{"huge font size", "{\\rtf1\\fs99999999999999 big}", QStringLiteral("big")},
    TextCase{"undefined font and colour", "{\\rtf1\\f77\\cf99\\highlight-4\\cb123456789 x}", QStringLiteral("x")},
    TextCase{"unknown code page", "{\\rtf1\\ansicpg99999 \\'e9}", QStringLiteral("é")},
    TextCase{"incomplete UTF-8", "{\\rtf1\\ansicpg65001 \\'c5x}", QStringLiteral("\uFFFDx")},
    TextCase{"cut font table", "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Ari", QString()},
    TextCase{"cut colour table", "{\\rtf1{\\colortbl;\\red999", QString()},
    TextCase{"cut upr", "{\\rtf1{\\upr{", QString()},
    TextCase{"ignorable mark without a word", "{\\rtf1{\\* x}y}", QStringLiteral(" xy")},
    TextCase{"control word of letters only, very long", "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}",
             QStringLiteral("ab")},
    TextCase{"very long number", "{\\rtf1\\fs" + QByteArray(100000, '9') + " a}", QStringLiteral("a")},
    TextCase{"deep nesting, closed", "{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "y}",
             QStringLiteral("xy")},
    TextCase{"deep nesting, never closed", "{\\rtf1 " + QByteArray(200000, '{') + "\\b x", QStringLiteral("x")},
    TextCase{"deep destinations", "{\\rtf1 " + QByteArray(100000, '{').replace("{", "{\\*\\x ") + "x", QString()}));
// clang-format on

QTextCharFormat FormatOf(const QTextDocument &doc, const QString &word)
{
    const int at = int(RawText(doc).indexOf(word));
    EXPECT_GE(at, 0) << word.toStdString();
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(at + 1);
    return c.charFormat();
}

TEST(RtfFormat, CharacterFormattingIsKeptAndScopedToGroups)
{
    QTextDocument doc;
    LoadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
            "\\fs24 plain {\\b bold} {\\i italic} {\\ul under\\ulnone no} {\\uldb dbl} {\\strike gone} "
            "{\\f1 mono} {\\fs40 big} {\\cf1 red} {\\highlight3 marked} {\\cb2 shaded} {\\chcbpat3 pattern} "
            "{\\super up} {\\sub down} {\\b\\i\\plain reset} \\b heavy\\b0 light}",
            &doc);
    ASSERT_EQ(RawText(doc), QStringLiteral("plain bold italic underno dbl gone mono big red marked shaded "
                                           "pattern up down reset heavylight"));

    const QTextCharFormat plain = FormatOf(doc, QStringLiteral("plain"));
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(plain.fontPointSize(), 12.0);
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_EQ(FormatOf(doc, QStringLiteral("bold")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("italic")).fontItalic());
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("under")).fontUnderline());
    EXPECT_FALSE(FormatOf(doc, QStringLiteral("no")).fontUnderline());
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("dbl")).fontUnderline());
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("gone")).fontStrikeOut());
    EXPECT_EQ(FormatOf(doc, QStringLiteral("mono")).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(FormatOf(doc, QStringLiteral("big")).fontPointSize(), 20.0);
    EXPECT_EQ(FormatOf(doc, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(doc, QStringLiteral("marked")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOf(doc, QStringLiteral("shaded")).background().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatOf(doc, QStringLiteral("pattern")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(FormatOf(doc, QStringLiteral("up")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatOf(doc, QStringLiteral("down")).verticalAlignment(), QTextCharFormat::AlignSubScript);

    const QTextCharFormat reset = FormatOf(doc, QStringLiteral("reset"));
    EXPECT_NE(reset.fontWeight(), QFont::Bold);
    EXPECT_FALSE(reset.fontItalic());
    EXPECT_FALSE(reset.hasProperty(QTextFormat::FontPointSize)); // \plain drops the \fs24 too

    EXPECT_EQ(FormatOf(doc, QStringLiteral("heavy")).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatOf(doc, QStringLiteral("light")).fontWeight(), QFont::Bold);
}

TEST(RtfFormat, AutomaticColourAndHighlightZeroLeaveTheTextBoxColours)
{
    QTextDocument doc;
    LoadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red\\cf0 auto{\\highlight0 none}}", &doc);
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("red")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(FormatOf(doc, QStringLiteral("auto")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(FormatOf(doc, QStringLiteral("none")).hasProperty(QTextFormat::BackgroundBrush));
}

TEST(RtfFormat, ParagraphAlignmentFollowsEachParagraph)
{
    QTextDocument doc;
    LoadRtf("{\\rtf1\\pard\\qc Title\\par\\pard Body\\par\\qr Right\\par\\pard\\qj Last}", &doc);
    ASSERT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(doc.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
}

// Left and first-line indents in twips, 15 to the pixel; \pard ends them, and a group that
// set them gives them back when it closes. The last paragraph has no \par to carry them.
TEST(RtfFormat, ParagraphIndentsFollowEachParagraph)
{
    QTextDocument doc;
    LoadRtf("{\\rtf1\\pard\\fi425 Body\\par\\pard\\li1134 Quote\\par\\pard\\fi-360\\li720 Hanging\\par"
            "{\\pard\\lin600 Grouped\\par}Plain\\par\\pard\\li30\\fi15 Last}",
            &doc);
    ASSERT_EQ(doc.blockCount(), 6);
    const struct
    {
        qreal left, first;
    } expected[] = {{0, 425 / 15.0}, {1134 / 15.0, 0}, {48, -24}, {40, 0}, {48, -24}, {2, 1}};
    for (int i = 0; i < 6; ++i) {
        const QTextBlock block = doc.findBlockByNumber(i);
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), expected[i].left) << block.text().toStdString();
        EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), expected[i].first) << block.text().toStdString();
    }
}

TEST(RtfCursor, InsertsAtTheCursorReplacingTheSelectionAsOneUndoStep)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before XXX after"));
    QTextCursor cursor(&doc);
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    ReadRtf("{\\rtf1 {\\b in}\\par side}", cursor);
    EXPECT_EQ(RawText(doc), QStringLiteral("before in\nside after"));
    EXPECT_EQ(FormatOf(doc, QStringLiteral("in")).fontWeight(), QFont::Bold);
    doc.undo();
    EXPECT_EQ(RawText(doc), QStringLiteral("before XXX after"));
}

TEST(RtfDetect, RecognisesRtfByItsOpening)
{
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(LooksLikeRtf("\xEF\xBB\xBF\r\n {\\rtf1}"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
    EXPECT_FALSE(LooksLikeRtf("text {\\rtf1}"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

TEST(RtfFragment, CarriesTextAndFormatting)
{
    const QTextDocumentFragment fragment = RtfToFragment("{\\rtf1 a{\\i b}}");
    QTextDocument doc;
    QTextCursor(&doc).insertFragment(fragment);
    EXPECT_EQ(RawText(doc), QStringLiteral("ab"));
    EXPECT_TRUE(FormatOf(doc, QStringLiteral("b")).fontItalic());
}

} // namespace
