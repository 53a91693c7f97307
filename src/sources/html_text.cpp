/*
 * Turns the raw bytes of a web page into its title and its visible text. The bytes become a
 * QString under the best charset at hand, go back to UTF-8 for Gumbo, and the resulting tree is
 * read twice: once for the title, once for the text. The text walk decides which elements count
 * and where lines end, while the writer it feeds collapses blanks and watches the length. Once the
 * writer is full the walk unwinds without reading further. Everything taken from the tree is
 * copied into QStrings before the tree is destroyed.
 */
#include "sources/html_text.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <gumbo.h>

#include <cstring>

namespace {

// Gives the bare name, without quotes: text/html; charset="utf-8" yields utf-8. Empty when the
// header names none, which lets the caller fall back.
QByteArray CharsetOf(const QByteArray &contentType)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// The charset a page declares in its first kilobytes: <meta charset> or the http-equiv form.
QByteArray DeclaredCharset(const QByteArray &html)
{
    // [^>]+ keeps the match inside one tag, and since it also runs over other attributes,
    // content="text/html; charset=iso-8859-2" yields iso-8859-2.
    static const QRegularExpression meta(QStringLiteral("<meta[^>]+charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(QString::fromLatin1(html.left(4096)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

QString Decode(const QByteArray &bytes, const QByteArray &named)
{
    // A UTF-8 byte order mark outranks the named charset and is cut off, so it never reaches the
    // text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (!named.isEmpty()) {
        QStringDecoder decoder(named.constData());
        // A name Qt has no decoder for is passed over and the guessing below takes its place. A
        // known name is final, even if some bytes do not fit it.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() returns a lazy result; storing it as a QString is what runs the decoding, so
    // hasError() below has something to report. With auto the check would come too early.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder western("windows-1252");
    return western.isValid() ? QString(western.decode(bytes)) : QString::fromLatin1(bytes);
}

// The returned string belongs to the Gumbo tree and lives only as long as it. Null means the
// attribute is absent; one written without a value gives an empty string, so a bare hidden still
// counts.
const char *Attribute(const GumboElement &element, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&element.attributes, name);
    return a ? a->value : nullptr;
}

bool Hidden(const GumboElement &element)
{
    if (Attribute(element, "hidden"))
        return true;
    if (const char *aria = Attribute(element, "aria-hidden"); aria && QByteArray(aria).trimmed() == "true")
        return true;
    if (element.tag == GUMBO_TAG_INPUT)
        return true; // a control's value is no text of the page
    if (const char *style = Attribute(element, "style")) {
        // Lower case and no spaces, so "Display: None" is found as display:none.
        const QByteArray s = QByteArray(style).toLower().replace(' ', "");
        if (s.contains("display:none") || s.contains("visibility:hidden"))
            return true;
    }
    return false;
}

// Elements dropped with everything below them. The head is among them, so the title has to be
// fetched separately by TitleOf.
bool Skipped(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_MAP:
        return true;
    default:
        return false;
    }
}

// Elements that end the line before them and after them. For an empty one such as BR the second
// break finds nothing to write, so it makes one line end, not two.
bool Block(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// Gathers the drawn text into lines, blanks collapsed within a line.
class TextWriter
{
public:
    explicit TextWriter(qsizetype maxChars) : m_max(maxChars) {}

    void Text(const char *utf8, bool pre)
    {
        if (Full())
            return;
        const QString piece = QString::fromUtf8(utf8);
        for (const QChar c : piece) {
            if (c == QLatin1Char('\n') && pre) {
                Break();
            } else if (c.isSpace()) {
                // A blank is only remembered here and written before the next visible character,
                // so blanks at either end of a line vanish: "  a   b " becomes "a b". The flag
                // outlasts the call, which keeps the blank between words in neighbouring inline
                // elements.
                m_blank = !m_line.isEmpty();
            } else {
                if (m_blank)
                    m_line += QLatin1Char(' ');
                m_blank = false;
                m_line += c;
            }
        }
        // Checked once per piece, so the piece that crosses the limit is still gathered whole and
        // Take cuts it. With a limit of 10, 8 characters out and 5 in the line make 13, and later
        // pieces are refused.
        if (m_out.size() + m_line.size() > m_max)
            m_truncated = true;
    }
    // An empty line writes nothing, so repeated breaks from nested blocks leave no empty lines.
    void Break()
    {
        if (!m_line.isEmpty()) {
            if (!m_out.isEmpty())
                m_out += QLatin1Char('\n');
            m_out += m_line;
        }
        m_line.clear();
        m_blank = false;
    }
    bool Full() const { return m_truncated; }
    QString Take(bool *truncated)
    {
        // The last line may still be pending; without this break it would be lost.
        Break();
        if (truncated)
            *truncated = m_truncated;
        return m_out.left(m_max);
    }

private:
    qsizetype m_max;
    QString m_out;
    QString m_line;
    bool m_blank = false;
    bool m_truncated = false;
};

void Walk(const GumboNode *node, TextWriter &out, bool pre, int depth)
{
    if (out.Full() || depth > 500)
        return; // deeper than any page is drawn: no text of its own worth the stack
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
        out.Text(node->v.text.text, pre);
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        break;
    default:
        return;
    }
    const GumboElement &element = node->v.element;
    if (Skipped(element.tag) || Hidden(element))
        return;
    const bool block = Block(element.tag);
    if (block)
        out.Break();
    // Inherited by the whole subtree, so line breaks in a span inside a PRE still end lines.
    const bool inPre = pre || element.tag == GUMBO_TAG_PRE;
    for (unsigned i = 0; i < element.children.length; ++i)
        Walk(static_cast<const GumboNode *>(element.children.data[i]), out, inPre, depth + 1);
    if (block)
        out.Break();
    else if (element.tag == GUMBO_TAG_IMG) {
        // An image stands between words like a blank.
        out.Text(" ", false);
    }
}

// Depth-first, so the first title with text in document order wins; an empty one lets the search
// go on.
QString TitleOf(const GumboNode *node, int depth)
{
    if (node->type != GUMBO_NODE_ELEMENT || depth > 500)
        return {};
    const GumboElement &element = node->v.element;
    if (element.tag == GUMBO_TAG_TITLE) {
        QString title;
        for (unsigned i = 0; i < element.children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(element.children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                title += QString::fromUtf8(child->v.text.text);
        }
        return title.simplified();
    }
    // A title inside a drawing names the drawing, not the page.
    if (element.tag == GUMBO_TAG_SVG)
        return {};
    for (unsigned i = 0; i < element.children.length; ++i) {
        const QString title = TitleOf(static_cast<const GumboNode *>(element.children.data[i]), depth + 1);
        if (!title.isEmpty())
            return title;
    }
    return {};
}

} // namespace

QString DecodeWebText(const QByteArray &bytes, const QByteArray &contentType)
{
    return Decode(bytes, CharsetOf(contentType));
}

HtmlText ReadHtmlText(const QByteArray &html, const QByteArray &contentType, qsizetype maxChars,
                      bool *truncated)
{
    QByteArray charset = CharsetOf(contentType);
    if (charset.isEmpty())
        charset = DeclaredCharset(html);
    // Gumbo reads UTF-8 only. The buffer is a named local because the tree keeps pointers into it
    // and must not outlive it.
    const QByteArray utf8 = Decode(html, charset).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 100; // the parse goes on after them; only the list of errors is capped
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    HtmlText result;
    if (!output) {
        if (truncated)
            *truncated = false;
        return result;
    }
    result.title = TitleOf(output->root, 0);
    TextWriter writer(maxChars);
    Walk(output->root, writer, false, 0);
    result.text = writer.Take(truncated);
    // Only after both walks, as this frees the nodes they read.
    gumbo_destroy_output(&options, output);
    return result;
}
