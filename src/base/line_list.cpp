#include "base/line_list.h"

void LineList::Replace(int i, const QString &text)
{
    if (i >= 0 && i < Count())
        m_lines[i] = text;
}

void LineList::Append(const QString &text)
{
    const QStringList pieces = SplitLines(text);
    if (pieces.isEmpty())
        m_lines.append(QString());
    else
        m_lines.append(pieces);
}

void LineList::Delete(int i)
{
    if (i >= 0 && i < Count())
        m_lines.removeAt(i);
}

QString LineList::Text() const
{
    qsizetype size = 0;
    for (const QString &l : m_lines)
        size += l.size() + 2;
    QString out;
    out.reserve(size);
    for (const QString &l : m_lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

void LineList::SetText(const QString &text)
{
    m_lines = SplitLines(text);
}

QStringList LineList::SplitLines(const QString &text)
{
    QStringList out;
    const QChar *d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = d[i];
        if (c == QChar(0))
            break;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out.append(QString(d + start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && d[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (i > start)
        out.append(QString(d + start, i - start));
    return out;
}
