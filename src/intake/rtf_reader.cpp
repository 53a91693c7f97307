#include "intake/rtf_reader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Groups nested deeper than this share the state of the deepest kept group. Real documents
// stay far below it; hostile ones must not make the state stack grow without bound.
constexpr int kMaxDepth = 256;
// Longer control words are not RTF; they are read to their end and ignored.
constexpr int kMaxWordLength = 32;
// Numeric parameters saturate here, so no arithmetic on them can overflow.
constexpr long long kParamLimit = 1'000'000'000;
constexpr int kMaxHalfPoints = 3276;
// A page is 31680 twips wide at most (22 inches); an indent beyond that is nonsense.
constexpr int kMaxTwips = 31680;

enum class Dest : unsigned char {
    Body,       // text that is shown
    Skip,       // a destination we pass over
    FontTable,  // font numbers, charsets and names
    ColorTable, // colour entries separated by ';'
    Upr,        // \upr: its ANSI child is dropped in favour of the \ud child
    UprChild,   // a child of \upr, dropped unless it turns out to be \ud
};

enum class Align : unsigned char { Left, Center, Right, Justify };

struct CharProps
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    signed char vertical = 0; // -1 subscript, 1 superscript
    int font = -1;            // -1: the document's default font
    int halfPoints = 0;       // 0: leave the size to the text box
    int foreground = 0;       // colour table index; 0 is the automatic colour
    int highlight = 0;
    int shading = 0;
    bool operator==(const CharProps &) const = default;
};

// What a paragraph's own formatting holds: its alignment and its indents, in twips.
struct ParaProps
{
    Align align = Align::Left;
    int left = 0;  // \li: where the paragraph's lines start
    int first = 0; // \fi: the first line's start from there (below zero: a hanging indent)
    bool operator==(const ParaProps &) const = default;
};

struct Group
{
    CharProps chr;
    Dest dest = Dest::Body;
    ParaProps para;
    int uc = 1;
};

struct FontDef
{
    QString name;
    int charset = -1;
    int codepage = 0;
};

// clang-format off
enum class Word : unsigned char {
    // destinations
    SkipDest, FontTbl, ColorTbl, Upr, Ud,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin, FCharset, Cpg, F, Red, Green, Blue,
    // character formatting
    Plain, B, I, Ul, UlNone, Strike, V, Fs, Cf, Cb, Highlight, Super, Sub, NoSuperSub,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Li, Fi,
    // breaks
    Par, Line, Tab, Cell, Row,
    // characters
    Char,
};
// clang-format on

struct WordAction
{
    Word word;
    char16_t ch = 0; // for Word::Char
};

const std::unordered_map<std::string_view, WordAction> &WordTable()
{
    // clang-format off
    static const auto table = [] {
        std::unordered_map<std::string_view, WordAction> t;
        // Destinations whose text is never shown.
        for (std::string_view w :
             {"stylesheet", "info", "pict", "fldinst", "header", "headerl", "headerr", "headerf",
              "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid",
              "atnauthor", "atndate", "atnref", "atntime", "atrfstart", "atrfend", "xe", "tc",
              "tcn", "txe", "filetbl", "listtable", "listoverridetable", "revtbl", "rsidtbl",
              "pn", "pntxta", "pntxtb", "bkmkstart", "bkmkend", "themedata", "colorschememapping",
              "latentstyles", "datastore", "xmlnstbl", "generator", "private", "template",
              "docvar", "userprops", "nonshppict", "shpinst", "objdata", "objclass", "objname",
              "author", "operator", "title", "subject", "keywords", "comment", "doccomm",
              "company", "category", "manager", "hlinkbase", "buptim", "creatim", "printim",
              "revtim", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "falt",
              "panose", "fname", "fontemb", "fontfile", "pgdsctbl", "fchars", "lchars",
              "mmathPr", "wgrffmtfilter", "passwordhash", "protusertbl", "defchp", "defpap"})
            t.emplace(w, WordAction{Word::SkipDest});
        const std::pair<std::string_view, Word> words[] = {
            {"fonttbl", Word::FontTbl}, {"colortbl", Word::ColorTbl}, {"upr", Word::Upr},
            {"ud", Word::Ud}, {"ansi", Word::Ansi}, {"mac", Word::Mac}, {"pc", Word::Pc},
            {"pca", Word::Pca}, {"ansicpg", Word::AnsiCpg}, {"deff", Word::Deff},
            {"uc", Word::Uc}, {"u", Word::U}, {"bin", Word::Bin}, {"fcharset", Word::FCharset},
            {"cpg", Word::Cpg}, {"f", Word::F}, {"red", Word::Red}, {"green", Word::Green},
            {"blue", Word::Blue}, {"plain", Word::Plain}, {"b", Word::B}, {"i", Word::I},
            {"ul", Word::Ul}, {"ulnone", Word::UlNone}, {"strike", Word::Strike},
            {"striked", Word::Strike}, {"v", Word::V}, {"fs", Word::Fs}, {"cf", Word::Cf},
            {"cb", Word::Cb}, {"chcbpat", Word::Cb}, {"highlight", Word::Highlight},
            {"super", Word::Super}, {"sub", Word::Sub}, {"nosupersub", Word::NoSuperSub},
            {"pard", Word::Pard}, {"ql", Word::Ql}, {"qc", Word::Qc}, {"qr", Word::Qr},
            {"qj", Word::Qj}, {"qd", Word::Qj}, {"li", Word::Li}, {"lin", Word::Li}, {"fi", Word::Fi}, {"par", Word::Par}, {"sect", Word::Par},
            {"page", Word::Par}, {"line", Word::Line}, {"lbr", Word::Line},
            {"tab", Word::Tab}, {"cell", Word::Cell}, {"nestcell", Word::Cell},
            {"row", Word::Row}, {"nestrow", Word::Row}};
        for (const auto &[w, action] : words)
            t.emplace(w, WordAction{action});
        // Every underline style shows as an underline; \ulc is a colour, not a style.
        for (std::string_view w :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
              "ulwave"})
            t.emplace(w, WordAction{Word::Ul});
        const std::pair<std::string_view, char16_t> chars[] = {
            {"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"emspace", u'\u2003'},
            {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}, {"bullet", u'\u2022'},
            {"lquote", u'\u2018'}, {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'},
            {"rdblquote", u'\u201D'}, {"zwj", u'\u200D'}, {"zwnj", u'\u200C'},
            {"ltrmark", u'\u200E'}, {"rtlmark", u'\u200F'}, {"zwbo", u'\u200B'},
            {"zwnbo", u'\uFEFF'}};
        for (const auto &[w, ch] : chars)
            t.emplace(w, WordAction{Word::Char, ch});
        return t;
    }();
    // clang-format on
    return table;
}

// The Windows code page that a font charset stands for; 0 when the document's own
// ANSI code page applies.
int CodepageOfCharset(int charset)
{
    static constexpr std::pair<int, int> kCharsets[] = {
        {77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
        {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {255, 437}};
    for (const auto &[set, codepage] : kCharsets) {
        if (set == charset)
            return codepage;
    }
    // 0 (ANSI) and 1 (default) follow \ansicpg: writers label Polish fonts charset 0 often
    // enough that taking it as strictly 1252 would spoil their letters.
    return 0;
}

// Keeps the set of decoders a document can ask for small and known; anything else is
// read as Western European, the ANSI default.
int NormalizeCodepage(int codepage)
{
    // clang-format off
    switch (codepage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 864: case 865: case 866: case 869: case 874:
    case 932: case 936: case 949: case 950: case 1250: case 1251: case 1252: case 1253:
    case 1254: case 1255: case 1256: case 1257: case 1258: case 10000: case 65001:
        return codepage;
    default:
        return 1252;
    }
    // clang-format on
}

bool IsMultiByteCodepage(int codepage)
{
    return codepage == 932 || codepage == 936 || codepage == 949 || codepage == 950 || codepage == 65001;
}

QStringDecoder MakeDecoder(int codepage)
{
    const QStringConverter::Flags flags = QStringConverter::Flag::Stateless;
    switch (codepage) {
    case 65001:
        return QStringDecoder(QStringDecoder::Utf8, flags);
    case 932:
        return QStringDecoder("Shift_JIS", flags);
    case 936:
        return QStringDecoder("GBK", flags);
    case 949:
        return QStringDecoder("windows-949", flags);
    case 950:
        return QStringDecoder("Big5", flags);
    case 10000:
        return QStringDecoder("macintosh", flags);
    default:
        break;
    }
    for (const char *prefix : {"windows-", "IBM", "cp"}) {
        QStringDecoder d(QByteArray(prefix + QByteArray::number(codepage)).constData(), flags);
        if (d.isValid())
            return d;
    }
    return QStringDecoder();
}

// Turns bytes of one code page into text. Single-byte pages go through a table built
// once, because calling a converter per character would dominate the reading time.
class CodepageDecoder
{
public:
    explicit CodepageDecoder(int codepage)
        : m_multiByte(IsMultiByteCodepage(codepage)), m_decoder(MakeDecoder(codepage))
    {
        if (!m_decoder.isValid())
            m_decoder = MakeDecoder(1252);
        if (m_multiByte)
            return;
        for (int b = 0; b < 256; ++b) {
            if (b < 0x20 && b != '\t') {
                m_table[b] = 0; // control bytes are dropped
                continue;
            }
            if (b < 0x80) {
                m_table[b] = char16_t(b);
                continue;
            }
            const char byte = char(b);
            const QString s = m_decoder.decode(QByteArrayView(&byte, 1));
            m_table[b] = s.size() == 1 ? s.at(0).unicode() : u'\uFFFD';
        }
    }
    bool IsMultiByte() const { return m_multiByte; }
    char16_t Map(unsigned char b) const { return m_table[b]; }
    QString Decode(const QByteArray &bytes) { return m_decoder.decode(bytes); }

private:
    bool m_multiByte;
    QStringDecoder m_decoder;
    std::array<char16_t, 256> m_table{};
};

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

class RtfParser
{
public:
    RtfParser(const QByteArray &rtf, RtfSink &sink)
        : m_p(rtf.constData()), m_end(rtf.constData() + rtf.size()), m_sink(sink)
    {
        m_blockPara = FromQt(sink.BlockFormat());
        m_stack.reserve(32);
    }

    void Run()
    {
        while (m_p < m_end && !m_finished) {
            const char c = *m_p;
            switch (c) {
            case '{':
                ++m_p;
                OpenGroup();
                break;
            case '}':
                ++m_p;
                CloseGroup();
                break;
            case '\\':
                ++m_p;
                ControlSequence();
                break;
            case '\r':
            case '\n':
                ++m_p;
                break;
            default:
                if (m_cur.dest == Dest::Body && m_ucSkip == 0)
                    BodySpan();
                else
                    Byte(static_cast<unsigned char>(*m_p++));
                break;
            }
        }
        Finish();
    }

private:
    static Align ToAlign(Qt::Alignment a)
    {
        if (a & Qt::AlignHCenter)
            return Align::Center;
        if (a & Qt::AlignRight)
            return Align::Right;
        if (a & Qt::AlignJustify)
            return Align::Justify;
        return Align::Left;
    }

    static Qt::Alignment ToQt(Align a)
    {
        switch (a) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Justify:
            return Qt::AlignJustify;
        case Align::Left:
            break;
        }
        return Qt::AlignLeft;
    }

    // Twips to the document's pixels, 96 to the inch.
    static constexpr qreal kTwipsPerPixel = 15;

    static QTextBlockFormat ToQt(const ParaProps &p)
    {
        QTextBlockFormat format;
        format.setAlignment(ToQt(p.align));
        format.setLeftMargin(p.left / kTwipsPerPixel);
        format.setTextIndent(p.first / kTwipsPerPixel);
        return format;
    }

    static ParaProps FromQt(const QTextBlockFormat &format)
    {
        return {ToAlign(format.alignment()), int(std::lround(format.leftMargin() * kTwipsPerPixel)),
                int(std::lround(format.textIndent() * kTwipsPerPixel))};
    }

    // ---- groups ---------------------------------------------------------------------

    void OpenGroup()
    {
        m_ucSkip = 0;
        m_ignorable = false;
        if (m_overflow > 0 || int(m_stack.size()) >= kMaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_cur);
        if (m_cur.dest == Dest::Upr)
            m_cur.dest = Dest::UprChild;
        else if (m_cur.dest == Dest::UprChild)
            m_cur.dest = Dest::Skip;
    }

    void CloseGroup()
    {
        m_ucSkip = 0;
        m_ignorable = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_cur.dest == Dest::FontTable)
            CommitFont();
        if (m_stack.empty())
            return; // a stray closing brace before the document's group
        if (m_stack.size() == 1) {
            // The document's outermost group is closed; what follows it is not RTF.
            AlignOpenParagraph();
            m_finished = true;
        }
        m_cur = m_stack.back();
        m_stack.pop_back();
    }

    // ---- control words and symbols ------------------------------------------------

    void ControlSequence()
    {
        if (m_p >= m_end)
            return;
        const char c = *m_p;
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++m_p;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_p < m_end && IsHex(*m_p)) {
                value = value * 16 + HexValue(*m_p++);
                ++digits;
            }
            if (digits == 2)
                Byte(static_cast<unsigned char>(value));
            return;
        }
        if (c == '*') {
            m_ignorable = true;
            return;
        }
        if (c == '{' || c == '}' || c == '\\') {
            Byte(static_cast<unsigned char>(c));
            return;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        switch (c) {
        case '~':
            BodyChar(u'\u00A0');
            break;
        case '-':
            BodyChar(u'\u00AD');
            break;
        case '_':
            BodyChar(u'\u2011');
            break;
        case '\t':
            BodyChar(u'\t');
            break;
        case '\r':
        case '\n':
            Paragraph();
            break;
        default:
            break; // \: \| and unknown symbols show nothing
        }
    }

    void ControlWord()
    {
        const char *start = m_p;
        while (m_p < m_end && IsLetter(*m_p))
            ++m_p;
        const std::string_view word(start, size_t(m_p - start));
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && IsDigit(m_p[1])) {
            negative = true;
            ++m_p;
        }
        while (m_p < m_end && IsDigit(*m_p)) {
            hasParam = true;
            if (param < kParamLimit)
                param = param * 10 + (*m_p - '0');
            ++m_p;
        }
        if (param > kParamLimit)
            param = kParamLimit;
        if (negative)
            param = -param;
        if (m_p < m_end && *m_p == ' ')
            ++m_p;
        const bool ignorable = m_ignorable;
        m_ignorable = false;

        if (word == "bin") {
            // Binary data is never text, whatever destination it sits in.
            const long long n = std::max(0LL, param);
            m_p += std::min<long long>(n, m_end - m_p);
            return;
        }
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        if (word.size() > size_t(kMaxWordLength)) {
            if (ignorable)
                m_cur.dest = Dest::Skip;
            return;
        }

        if (m_cur.dest == Dest::Skip)
            return;
        const auto &table = WordTable();
        const auto it = table.find(word);
        if (m_cur.dest == Dest::UprChild) {
            m_cur.dest = (it != table.end() && it->second.word == Word::Ud) ? Dest::Body : Dest::Skip;
            return;
        }
        if (it == table.end()) {
            if (ignorable)
                m_cur.dest = Dest::Skip;
            return;
        }
        const int p = int(param);
        switch (m_cur.dest) {
        case Dest::FontTable:
            FontTableWord(it->second.word, p, hasParam, ignorable);
            return;
        case Dest::ColorTable:
            ColorTableWord(it->second.word, p);
            return;
        default:
            break;
        }
        BodyWord(it->second, p, hasParam);
    }

    void FontTableWord(Word w, int p, bool hasParam, bool ignorable)
    {
        switch (w) {
        case Word::F:
            CommitFont();
            m_fontNumber = hasParam ? p : 0;
            m_fontDef = FontDef();
            m_fontOpen = true;
            break;
        case Word::FCharset:
            m_fontDef.charset = p;
            break;
        case Word::Cpg:
            m_fontDef.codepage = p;
            break;
        case Word::SkipDest:
            m_cur.dest = Dest::Skip;
            break;
        default:
            if (ignorable)
                m_cur.dest = Dest::Skip;
            break;
        }
    }

    void ColorTableWord(Word w, int p)
    {
        const int v = std::clamp(p, 0, 255);
        switch (w) {
        case Word::Red:
            m_red = v;
            m_colorSet = true;
            break;
        case Word::Green:
            m_green = v;
            m_colorSet = true;
            break;
        case Word::Blue:
            m_blue = v;
            m_colorSet = true;
            break;
        default:
            break;
        }
    }

    void BodyWord(const WordAction &action, int p, bool hasParam)
    {
        CharProps &chr = m_cur.chr;
        const bool on = !hasParam || p != 0;
        switch (action.word) {
        case Word::SkipDest:
            m_cur.dest = Dest::Skip;
            break;
        case Word::FontTbl:
            m_cur.dest = Dest::FontTable;
            m_fontOpen = false;
            break;
        case Word::ColorTbl:
            m_cur.dest = Dest::ColorTable;
            m_colors.clear();
            ResetColor();
            break;
        case Word::Upr:
            m_cur.dest = Dest::Upr;
            break;
        case Word::Ud:
            break; // outside \upr its text is simply shown
        case Word::Ansi:
            SetAnsiCodepage(1252);
            break;
        case Word::Mac:
            SetAnsiCodepage(10000);
            break;
        case Word::Pc:
            SetAnsiCodepage(437);
            break;
        case Word::Pca:
            SetAnsiCodepage(850);
            break;
        case Word::AnsiCpg:
            SetAnsiCodepage(p);
            break;
        case Word::Deff:
            m_defaultFont = p;
            m_codepageFont = -2;
            break;
        case Word::Uc:
            m_cur.uc = std::clamp(p, 0, 1000);
            break;
        case Word::U:
            if (hasParam)
                UnicodeChar(p);
            break;
        case Word::Plain:
            chr = CharProps();
            break;
        case Word::B:
            chr.bold = on;
            break;
        case Word::I:
            chr.italic = on;
            break;
        case Word::Ul:
            chr.underline = on;
            break;
        case Word::UlNone:
            chr.underline = false;
            break;
        case Word::Strike:
            chr.strike = on;
            break;
        case Word::V:
            chr.hidden = on;
            break;
        case Word::F:
            chr.font = std::max(0, p);
            break;
        case Word::Fs:
            if (p > 0)
                chr.halfPoints = std::min(p, kMaxHalfPoints);
            break;
        case Word::Cf:
            chr.foreground = std::max(0, p);
            break;
        case Word::Cb:
            chr.shading = std::max(0, p);
            break;
        case Word::Highlight:
            chr.highlight = std::max(0, p);
            break;
        case Word::Super:
            chr.vertical = on ? 1 : 0;
            break;
        case Word::Sub:
            chr.vertical = on ? -1 : 0;
            break;
        case Word::NoSuperSub:
            chr.vertical = 0;
            break;
        case Word::Pard:
            m_cur.para = ParaProps();
            break;
        case Word::Li:
            m_cur.para.left = std::clamp(p, -kMaxTwips, kMaxTwips);
            break;
        case Word::Fi:
            m_cur.para.first = std::clamp(p, -kMaxTwips, kMaxTwips);
            break;
        case Word::Ql:
            m_cur.para.align = Align::Left;
            break;
        case Word::Qc:
            m_cur.para.align = Align::Center;
            break;
        case Word::Qr:
            m_cur.para.align = Align::Right;
            break;
        case Word::Qj:
            m_cur.para.align = Align::Justify;
            break;
        case Word::Par:
            Paragraph();
            break;
        case Word::Line:
            BodyChar(QChar::LineSeparator);
            break;
        case Word::Tab:
            BodyChar(u'\t');
            break;
        case Word::Cell:
            BodyChar(u'\t');
            m_cellTabPending = true;
            break;
        case Word::Row:
            // A row shows as one line of tab-separated cells, without a tab after the last.
            if (m_cellTabPending && !m_run.isEmpty() && m_run.back() == u'\t')
                m_run.chop(1);
            m_cellTabPending = false;
            Paragraph();
            break;
        case Word::Char:
            BodyChar(action.ch);
            break;
        default:
            break; // font-table and colour-table words mean nothing in the body
        }
    }

    void SetAnsiCodepage(int codepage)
    {
        m_ansiCodepage = NormalizeCodepage(codepage);
        m_codepageFont = -2;
    }

    // ---- text -----------------------------------------------------------------------

    // Reads a stretch of plain body bytes in one go; this is where nearly all the time of
    // a large document goes.
    void BodySpan()
    {
        const char *s = m_p;
        while (m_p < m_end) {
            const char c = *m_p;
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n')
                break;
            ++m_p;
        }
        if (m_cur.chr.hidden)
            return;
        CodepageDecoder &decoder = CurrentDecoder();
        BeginText();
        if (decoder.IsMultiByte()) {
            AppendMultiByte(QByteArrayView(s, m_p - s));
            return;
        }
        DrainBytes();
        const qsizetype old = m_run.size();
        m_run.resize(old + (m_p - s));
        char16_t *out = reinterpret_cast<char16_t *>(m_run.data()) + old;
        for (const char *q = s; q < m_p; ++q) {
            const char16_t u = decoder.Map(static_cast<unsigned char>(*q));
            if (u)
                *out++ = u;
        }
        m_run.resize(out - reinterpret_cast<char16_t *>(m_run.data()));
        m_cellTabPending = false;
    }

    // One byte of text, literal or escaped.
    void Byte(unsigned char b)
    {
        if (m_ucSkip > 0) {
            --m_ucSkip;
            return;
        }
        switch (m_cur.dest) {
        case Dest::Body: {
            if (m_cur.chr.hidden)
                return;
            CodepageDecoder &decoder = CurrentDecoder();
            BeginText();
            if (decoder.IsMultiByte()) {
                const char c = char(b);
                AppendMultiByte(QByteArrayView(&c, 1));
            } else if (const char16_t u = decoder.Map(b)) {
                DrainBytes();
                m_run.append(QChar(u));
            }
            m_cellTabPending = false;
            break;
        }
        case Dest::FontTable:
            if (b == ';')
                CommitFont();
            else
                m_fontName.append(char(b));
            break;
        case Dest::ColorTable:
            if (b == ';') {
                m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                ResetColor();
                m_formatValid = false;
            }
            break;
        default:
            break;
        }
    }

    void AppendMultiByte(QByteArrayView bytes)
    {
        if (m_bytesCodepage != m_codepage)
            DrainBytes();
        m_bytesCodepage = m_codepage;
        m_bytes.append(bytes);
        m_cellTabPending = false;
    }

    void DrainBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = Decoder(m_bytesCodepage).Decode(m_bytes);
        m_bytes.clear();
        for (QChar ch : text) {
            if (ch.unicode() >= 0x20 || ch == u'\t')
                m_run.append(ch);
        }
    }

    void UnicodeChar(int value)
    {
        // Writers emit \u as a signed 16-bit number; a few emit whole code points.
        long long cp = value;
        if (cp < 0)
            cp += 65536;
        m_ucSkip = m_cur.uc;
        if (m_cur.dest != Dest::Body || m_cur.chr.hidden)
            return;
        if (cp < 0 || cp > 0x10FFFF || (cp >= 0xFDD0 && cp <= 0xFDEF))
            cp = 0xFFFD;
        if (cp < 0x20 && cp != '\t')
            return;
        if (cp == 0xFFFC)
            return; // would claim to be an embedded object
        BeginText();
        DrainBytes();
        if (cp >= 0xD800 && cp <= 0xDFFF)
            m_runHasSurrogates = true;
        if (cp > 0xFFFF) {
            const char32_t c32 = char32_t(cp);
            m_run.append(QString::fromUcs4(&c32, 1));
        } else {
            m_run.append(QChar(char16_t(cp)));
        }
        m_cellTabPending = false;
    }

    void BodyChar(QChar ch)
    {
        if (m_cur.dest != Dest::Body || m_cur.chr.hidden)
            return;
        BeginText();
        DrainBytes();
        m_run.append(ch);
        m_cellTabPending = false;
    }

    // Paragraph breaks are held back until more text follows, so that the final \par of
    // a document adds no empty line at the end of the text box.
    void Paragraph()
    {
        if (m_cur.dest != Dest::Body)
            return;
        m_cellTabPending = false;
        if (!(m_cur.para == m_blockPara)) {
            EmitPendingBreaks();
            Flush();
            m_sink.SetBlockFormat(ToQt(m_cur.para));
            m_blockPara = m_cur.para;
        }
        DrainBytes();
        ++m_pendingBreaks;
        m_paragraphHasText = false;
    }

    void BeginText()
    {
        if (!(m_cur.chr == m_runProps)) {
            Flush();
            m_runProps = m_cur.chr;
        }
        EmitPendingBreaks();
        m_paragraphHasText = true;
    }

    void EmitPendingBreaks()
    {
        if (m_pendingBreaks == 0)
            return;
        DrainBytes();
        m_run.append(QString(m_pendingBreaks, QLatin1Char('\n')));
        m_pendingBreaks = 0;
    }

    void Flush()
    {
        DrainBytes();
        if (m_run.isEmpty())
            return;
        if (m_runHasSurrogates) {
            RepairSurrogates(m_run);
            m_runHasSurrogates = false;
        }
        m_sink.InsertText(m_run, FormatFor(m_runProps));
        m_run.clear();
    }

    static void RepairSurrogates(QString &s)
    {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                s[i] = QChar(QChar::ReplacementCharacter);
        }
    }

    // The last paragraph has no \par to carry its formatting.
    void AlignOpenParagraph()
    {
        if (!m_paragraphHasText || m_cur.para == m_blockPara)
            return;
        Flush();
        m_sink.SetBlockFormat(ToQt(m_cur.para));
        m_blockPara = m_cur.para;
    }

    void Finish()
    {
        if (m_cur.dest == Dest::FontTable)
            CommitFont();
        if (!m_finished)
            AlignOpenParagraph();
        Flush();
    }

    // ---- fonts, colours, code pages -----------------------------------------------

    void CommitFont()
    {
        if (!m_fontOpen)
            return;
        m_fontOpen = false;
        FontDef def = m_fontDef;
        const int codepage = def.codepage > 0 ? def.codepage : CodepageOfCharset(def.charset);
        def.name = Decoder(codepage > 0 ? codepage : m_ansiCodepage).Decode(m_fontName).trimmed();
        m_fontName.clear();
        m_fonts[m_fontNumber] = def;
        m_codepageFont = -2;
        m_formatValid = false;
    }

    void ResetColor()
    {
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
    }

    CodepageDecoder &Decoder(int codepage)
    {
        codepage = NormalizeCodepage(codepage);
        auto &slot = m_decoders[codepage];
        if (!slot)
            slot = std::make_unique<CodepageDecoder>(codepage);
        return *slot;
    }

    CodepageDecoder &CurrentDecoder()
    {
        const int font = m_cur.chr.font >= 0 ? m_cur.chr.font : m_defaultFont;
        if (font != m_codepageFont) {
            m_codepageFont = font;
            m_codepage = m_ansiCodepage;
            if (const auto it = m_fonts.find(font); it != m_fonts.end()) {
                const FontDef &def = it->second;
                const int cp = def.codepage > 0 ? def.codepage : CodepageOfCharset(def.charset);
                if (cp > 0)
                    m_codepage = NormalizeCodepage(cp);
            }
            m_currentDecoder = &Decoder(m_codepage);
        }
        return *m_currentDecoder;
    }

    QColor Color(int index) const
    {
        return index >= 0 && size_t(index) < m_colors.size() ? m_colors[size_t(index)] : QColor();
    }

    const QTextCharFormat &FormatFor(const CharProps &p)
    {
        if (m_formatValid && p == m_formatProps)
            return m_format;
        QTextCharFormat f;
        if (p.bold)
            f.setFontWeight(QFont::Bold);
        if (p.italic)
            f.setFontItalic(true);
        if (p.underline)
            f.setFontUnderline(true);
        if (p.strike)
            f.setFontStrikeOut(true);
        if (p.vertical != 0)
            f.setVerticalAlignment(p.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
        const int font = p.font >= 0 ? p.font : m_defaultFont;
        if (const auto it = m_fonts.find(font); it != m_fonts.end() && !it->second.name.isEmpty())
            f.setFontFamilies(QStringList{it->second.name});
        if (p.halfPoints > 0)
            f.setFontPointSize(p.halfPoints / 2.0);
        if (const QColor c = Color(p.foreground); c.isValid())
            f.setForeground(c);
        if (const QColor c = Color(p.highlight); p.highlight > 0 && c.isValid())
            f.setBackground(c);
        else if (const QColor s = Color(p.shading); p.shading > 0 && s.isValid())
            f.setBackground(s);
        m_format = f;
        m_formatProps = p;
        m_formatValid = true;
        return m_format;
    }

    const char *m_p;
    const char *m_end;
    RtfSink &m_sink;

    std::vector<Group> m_stack;
    Group m_cur;
    int m_overflow = 0;
    bool m_finished = false;
    bool m_ignorable = false;
    int m_ucSkip = 0;

    int m_ansiCodepage = 1252;
    int m_defaultFont = -1;
    std::unordered_map<int, FontDef> m_fonts;
    std::unordered_map<int, std::unique_ptr<CodepageDecoder>> m_decoders;
    int m_codepageFont = -2; // font whose code page m_codepage holds; -2: none yet
    int m_codepage = 1252;
    CodepageDecoder *m_currentDecoder = nullptr;

    // font table entry being read
    bool m_fontOpen = false;
    int m_fontNumber = 0;
    FontDef m_fontDef;
    QByteArray m_fontName;

    // colour table entry being read
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    // output
    QString m_run;
    CharProps m_runProps;
    QByteArray m_bytes;
    int m_bytesCodepage = 0;
    bool m_runHasSurrogates = false;
    int m_pendingBreaks = 0;
    bool m_paragraphHasText = false;
    bool m_cellTabPending = false;
    ParaProps m_blockPara;
    QTextCharFormat m_format;
    CharProps m_formatProps;
    bool m_formatValid = false;
};

} // namespace

bool LooksLikeRtf(const QByteArray &data)
{
    QByteArrayView v(data);
    if (v.startsWith("\xEF\xBB\xBF"))
        v = v.sliced(3);
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n'))
        v = v.sliced(1);
    return v.startsWith("{\\rtf");
}

namespace {

class CursorSink final : public RtfSink
{
public:
    explicit CursorSink(QTextCursor &cursor, std::function<bool()> stopped = {})
        : m_cursor(cursor), m_stopped(std::move(stopped))
    {
    }
    void InsertText(const QString &text, const QTextCharFormat &format) override
    {
        // Asking now and then is enough: inserting is what costs, parsing on is cheap.
        if (m_stopped && (m_done || (++m_inserts % 256 == 0 && (m_done = m_stopped()))))
            return;
        m_cursor.insertText(text, format);
    }
    void SetBlockFormat(const QTextBlockFormat &format) override { m_cursor.mergeBlockFormat(format); }
    QTextBlockFormat BlockFormat() const override { return m_cursor.blockFormat(); }

private:
    QTextCursor &m_cursor;
    std::function<bool()> m_stopped;
    quint64 m_inserts = 0;
    bool m_done = false;
};

} // namespace

void ReadRtf(const QByteArray &rtf, RtfSink &sink)
{
    RtfParser(rtf, sink).Run();
}

void ReadRtf(const QByteArray &rtf, QTextCursor &cursor)
{
    cursor.beginEditBlock();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    CursorSink sink(cursor);
    RtfParser(rtf, sink).Run();
    cursor.endEditBlock();
}

void LoadRtf(const QByteArray &rtf, QTextDocument *document, const std::function<bool()> &stopped)
{
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    CursorSink sink(cursor, stopped);
    RtfParser(rtf, sink).Run();
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

void LoadRtf(const QByteArray &rtf, QTextDocument *document)
{
    LoadRtf(rtf, document, {});
}

QTextDocumentFragment RtfToFragment(const QByteArray &rtf)
{
    QTextDocument document;
    LoadRtf(rtf, &document);
    return QTextDocumentFragment(&document);
}
