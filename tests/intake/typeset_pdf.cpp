/*
 * Sets words into columns by Courier's fixed letter width and writes them out as PDF bytes. Flow
 * cuts a paragraph into lines, SetLine places them at m_y, and Advance moves to the next column or
 * page and sets a waiting float there. What is set gathers as pieces in m_pages, measured in
 * points from the page's top, until Pdf turns them into objects. Flow also records the unbroken
 * text in m_source.
 */
#include "typeset_pdf.h"

#include "pdf_maker.h"

namespace {

// The order must match kPolishNames: a letter's index plus 128 is its code, and the font's
// Differences list names glyphs from 128 on. Thus ł, index 3, is byte 131 and /lslash. The letter
// ó is not needed here, being in Latin-1.
const QString kPolish = QStringLiteral("ąćęłńśźżĄĆĘŁŃŚŹŻ");
const char *const kPolishNames = "/aogonek /cacute /eogonek /lslash /nacute /sacute /zacute /zdotaccent "
                                 "/Aogonek /Cacute /Eogonek /Lslash /Nacute /Sacute /Zacute /Zdotaccent";

QByteArray Encode(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const qsizetype polish = kPolish.indexOf(c);
        // What no branch below covers, an em dash for instance, is set as a question mark, so a
        // character still takes one glyph and Width, which counts characters, stays right.
        char byte = '?';
        if (polish >= 0)
            byte = char(128 + polish);
        else if (c == QChar(0x2022))
            byte = char(0x95); // the bullet, where WinAnsi has it
        else if (c.unicode() < 128 || (c.unicode() >= 0xA0 && c.unicode() < 0x100))
            byte = char(c.unicode());
        if (byte == '(' || byte == ')' || byte == '\\')
            bytes += '\\';
        bytes += byte;
    }
    return bytes;
}

QString WithoutSoftHyphens(QString text)
{
    return text.remove(QChar(0x00AD));
}

} // namespace

void TypesetPdf::StartPage()
{
    m_pages.append(QList<Piece>());
    const int number = int(m_pages.size());
    if (number > 1 && !m_head.isEmpty()) {
        m_pages.back().append({72, 40, 9, 0, Encode(m_head), 1});
        const QString n = QString::number(number);
        m_pages.back().append({297.5 - Width(n, 9) / 2, 800, 9, 0, Encode(n), 1});
    }
}

void TypesetPdf::Text(qreal left, qreal top, qreal size, const QString &text, qreal wordSpacing)
{
    if (m_pages.isEmpty())
        StartPage();
    m_pages.back().append({left, top, size, wordSpacing, Encode(text), 1});
}

void TypesetPdf::Unmapped(qreal left, qreal top, const QString &text)
{
    if (m_pages.isEmpty())
        StartPage();
    // Codes given in the order the letters first come, as a font cut down to the letters a
    // document uses numbers them, under names that tell nothing.
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            bytes += ' ';
            continue;
        }
        qsizetype code = m_unmappedOrder.indexOf(c);
        if (code < 0) {
            code = m_unmappedOrder.size();
            m_unmappedOrder += c;
        }
        // Codes run from 33 to 122, within the 33 to 126 that Pdf names for this font.
        // m_unmappedOrder outlives the call, so a letter keeps its code from run to run: a first
        // run "abca" gets 33, 34, 35, 33.
        const char byte = char(33 + code % 90);
        if (byte == '(' || byte == ')' || byte == '\\')
            bytes += '\\';
        bytes += byte;
    }
    m_pages.back().append({left, top, m_size, 0, bytes, 2});
}

void TypesetPdf::Advance()
{
    if (m_pages.isEmpty())
        StartPage();
    ++m_column;
    if (m_column >= m_columns.size()) {
        StartPage();
        m_column = 0;
    }
    m_y = m_columns[m_column].top;
    if (!m_float.isEmpty() || !m_caption.isEmpty()) {
        const Column &c = m_columns[m_column];
        for (const QString &line : std::as_const(m_float)) {
            Text(c.left, m_y, 8, line);
            m_y += 10;
        }
        m_y += 2;
        // The caption wraps like any text, in the float's size.
        QStringList words = m_caption.split(QLatin1Char(' '));
        QStringList line;
        const qreal width = c.right - c.left;
        for (const QString &word : words) {
            if (!line.isEmpty() && Width(line.join(QLatin1Char(' ')) + QLatin1Char(' ') + word, 8) > width) {
                Text(c.left, m_y, 8, line.join(QLatin1Char(' ')));
                m_y += 10;
                line.clear();
            }
            line << word;
        }
        if (!line.isEmpty()) {
            Text(c.left, m_y, 8, line.join(QLatin1Char(' ')));
            m_y += 10;
        }
        m_y += 12;
        // Held back from m_source, because Flow can get here in the middle of a paragraph whose
        // text it has not recorded yet.
        m_pendingSource << m_float.join(QLatin1Char(' ')) << m_caption;
        m_float.clear();
        m_caption.clear();
    }
}

void TypesetPdf::NeedLines(int lines)
{
    // The test for -1 comes first, as m_columns must not be indexed before the flow has entered a
    // column. In the default column, 72 to 770, a 58th line ends at 768 and fits; a 59th would end
    // at 780 and moves on.
    if (m_column < 0 || m_y + lines * 12 > m_columns[m_column].bottom)
        Advance();
}

void TypesetPdf::SetLine(const QStringList &words, qreal left, qreal right, bool justify)
{
    const QString text = words.join(QLatin1Char(' '));
    qreal spacing = 0;
    // The slack is shared among the gaps: 10 words in 70 characters at size 10 are 420 wide, so a
    // line of 451 has 31 left, 3.444 for each of 9 gaps. A lone word has no gap to divide by.
    if (justify && words.size() > 1)
        spacing = (right - left - Width(text, m_size)) / (words.size() - 1);
    Text(left, m_y, m_size, text, spacing);
    m_y += 12;
}

void TypesetPdf::Flow(const QString &text, int indentChars, const QString &marker)
{
    NeedLines(1);
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qreal charWidth = 0.6 * m_size;
    const qreal hang = marker.isEmpty() ? 0 : 3 * charWidth;
    QStringList line;
    bool first = true;
    const auto lineLeft = [&] {
        return m_columns[m_column].left + hang + (first ? indentChars * charWidth : 0);
    };
    // lineLeft reads first, so it is cleared only once the line is placed. The column changes
    // here, right after the line, so that the next word is measured against the new column's
    // width.
    const auto setLine = [&](bool justify) {
        if (first && !marker.isEmpty())
            Text(m_columns[m_column].left, m_y, m_size, marker);
        SetLine(line, lineLeft(), m_columns[m_column].right, justify);
        line.clear();
        first = false;
        if (m_y + 12 > m_columns[m_column].bottom)
            Advance();
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words[i];
        const qreal room = m_columns[m_column].right - lineLeft();
        const QString plain = WithoutSoftHyphens(word);
        const QString with = line.isEmpty() ? plain : line.join(QLatin1Char(' ')) + QLatin1Char(' ') + plain;
        if (Width(with, m_size) <= room) {
            line << plain;
            continue;
        }
        // Broken where it may be: the longest head that fits, with its hyphen.
        qsizetype best = -1;
        // Heads grow with at, so the last one that fits is the longest. A hyphen at either end of
        // the word is no break point, which keeps one repeated at the start of a rest from being
        // split off again.
        for (qsizetype at = 0; at < word.size(); ++at) {
            const bool soft = word[at] == QChar(0x00AD);
            const bool hard = word[at] == QLatin1Char('-') && at > 0 && at + 1 < word.size();
            if (!soft && !hard)
                continue;
            const QString head = WithoutSoftHyphens(word.left(at)) + QLatin1Char('-');
            const QString candidate =
                line.isEmpty() ? head : line.join(QLatin1Char(' ')) + QLatin1Char(' ') + head;
            if (Width(candidate, m_size) <= room)
                best = at;
        }
        if (best >= 0) {
            line << WithoutSoftHyphens(word.left(best)) + QLatin1Char('-');
            QString rest = word.mid(best + 1);
            // Polish sets a compound's hyphen again at the start of the next line.
            if (word[best] == QLatin1Char('-')) {
                ++compoundBreaks;
                if (m_repeatHyphen)
                    rest.prepend(QLatin1Char('-'));
            } else {
                ++wordBreaks;
            }
            setLine(true);
            words.insert(i + 1, rest);
            continue;
        }
        // With no head that fits, the word opens the next line whole, even where it is wider than
        // the column.
        if (!line.isEmpty())
            setLine(true);
        line << plain;
    }
    if (!line.isEmpty())
        setLine(false);
    m_source << WithoutSoftHyphens(text); // a list's markers are no text, as in a converted document
    m_source += m_pendingSource;
    m_pendingSource.clear();
}

QByteArray TypesetPdf::Pdf()
{
    PdfWriter writer;
    const auto object = [&](const QByteArray &body) { writer.Object(body); };
    // 1 catalog, 2 page tree, 3 Courier, 4 the font without a map; then a page and its content each.
    const int first = 5;
    // The references count on this order of objects: page i is object 5 + 2i and its content the
    // one after, so two pages give "5 0 R 7 0 R".
    QByteArray kids;
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        kids += QByteArray::number(first + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_pages.size()) + " >>");
    object(QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding << /BaseEncoding "
                      "/WinAnsiEncoding /Differences [128 ") +
           kPolishNames + "] >> >>");
    QByteArray names;
    // Multiplying by 7 modulo 97 scatters the numbers with no two alike: code 33 is /zz37, code 34
    // is /zz44.
    for (int c = 33; c < 127; ++c)
        names += "/zz" + QByteArray::number(c * 7 % 97) + " ";
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding << /Differences [33 " + names +
           "] >> >>");
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        QByteArray content;
        // PDF measures upwards, to the baseline: top 72 at size 10 becomes 842 - 72 - 8 = 762.
        // Word spacing outlasts a text object, so each piece sets its own, zero included.
        for (const Piece &p : std::as_const(m_pages[i]))
            content += "BT /F" + QByteArray::number(p.font) + " " + QByteArray::number(p.size) + " Tf " +
                       QByteArray::number(p.wordSpacing, 'f', 3) + " Tw 1 0 0 1 " +
                       QByteArray::number(p.left, 'f', 2) + " " +
                       QByteArray::number(842 - p.top - 0.8 * p.size, 'f', 2) + " Tm (" + p.bytes +
                       ") Tj ET\n";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " +
               QByteArray::number(first + 2 * i + 1) +
               " 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>");
        object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
               "\nendstream");
    }
    return writer.End();
}
