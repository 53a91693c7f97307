#pragma once

// A small typesetter for PDF fixtures of layouts that LibreOffice does not print: columns
// of any number, floats at the top of a column, lists with hanging lines, hyphenated words,
// running heads. Courier (every letter 0.6 of the size wide), so that where each word stands
// is known exactly; Polish letters through the font's encoding. The text it sets is kept
// as the source the PDF's reading is measured against.
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class TypesetPdf
{
public:
    struct Column
    {
        qreal left, right, top, bottom;
    };

    // Columns that the flow fills in turn on each page; a page is added when they are full.
    void SetColumns(QList<Column> columns) { m_columns = std::move(columns); }
    // Something spanning the page above its columns, on the page the flow stands on.
    void Spanning(qreal top, qreal size, const QString &text, qreal left = 72)
    {
        Text(left, top, size, text);
        m_source << text;
    }
    // Body text: words with U+00AD where they may be broken with a hyphen, a hyphenated
    // compound breaking after its hyphen. Paragraphs after the first are indented.
    void Paragraph(const QString &text, bool indent = true) { Flow(text, indent ? 2 : 0, QString()); }
    void Heading(const QString &text)
    {
        NeedLines(3);
        Flow(text, 0, QString());
        m_y += m_size * 0.6;
    }
    // A list item: the marker in the margin of its text, the lines hanging under the text.
    void Item(const QString &marker, const QString &text) { Flow(text, 0, marker); }
    // Lines set smaller at the top of the next column the flow reaches (a figure's text and
    // its caption); the source has them after the paragraph they interrupt.
    void FloatAtNextColumn(const QStringList &lines, const QString &caption)
    {
        m_float = lines;
        m_caption = caption;
    }
    // Heads and page numbers: on every page but the first.
    void SetRunningHead(const QString &head) { m_head = head; }
    void NextColumn() { Advance(); }
    // Polish sets a compound's hyphen again at the start of the next line.
    void RepeatHyphens(bool repeat) { m_repeatHyphen = repeat; }
    // Text set apart anywhere, read as nothing of the source (a page number, a table cell
    // that the test checks by itself).
    void Text(qreal left, qreal top, qreal size, const QString &text, qreal wordSpacing = 0);
    // A run of text in a font that keeps its letters to itself.
    void Unmapped(qreal left, qreal top, const QString &text);

    void AddToSource(const QString &paragraph) { m_source << paragraph; }
    QString Source() const { return m_source.join(QLatin1Char('\n')); }
    QByteArray Pdf();

    int wordBreaks = 0, compoundBreaks = 0; // at line ends, so far

    static qreal Width(const QString &text, qreal size) { return 0.6 * size * text.size(); }

private:
    struct Piece
    {
        qreal left, top, size, wordSpacing;
        QByteArray bytes;
        int font;
    };
    void Flow(const QString &text, int indentChars, const QString &marker);
    void SetLine(const QStringList &words, qreal left, qreal right, bool justify);
    void Advance();
    void NeedLines(int lines);
    void StartPage();

    QList<Column> m_columns{{72, 523, 72, 770}};
    QList<QList<Piece>> m_pages;
    int m_column = -1;
    qreal m_y = 0;
    qreal m_size = 10;
    QStringList m_source;
    QStringList m_float;
    QString m_caption;
    QString m_head;
    bool m_repeatHyphen = false;
    QString m_unmappedOrder; // the letters the font without a map has, in the order of their codes
    QStringList m_pendingSource; // what the float adds after the paragraph it interrupts
};
