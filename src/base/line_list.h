#pragma once

#include <QString>
#include <QStringList>

// An ordered list of text lines, the shape of every multi-line store of the window
// (the sentence queue, the checked list, the stored page text). Reading past the end
// gives an empty line and writing past it is ignored, so callers need no bounds checks.
class LineList final
{
public:
    LineList() = default;
    explicit LineList(QStringList lines) : m_lines(std::move(lines)) {}

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    QString Line(int i) const { return (i >= 0 && i < Count()) ? m_lines.at(i) : QString(); }
    void Replace(int i, const QString &text);
    // Adds one line per piece when the text holds line breaks (CR LF, CR or LF).
    void Append(const QString &text);
    void Delete(int i);
    void Clear() { m_lines.clear(); }
    // Every line followed by CR LF.
    QString Text() const;
    // Replaces the whole content, cutting at CR LF, lone CR and lone LF; a final break
    // adds no empty line and an empty text gives no lines.
    void SetText(const QString &text);

    const QStringList &Lines() const { return m_lines; }
    QStringList &Lines() { return m_lines; }

    // Splits a text into lines the way SetText does.
    static QStringList SplitLines(const QString &text);

private:
    QStringList m_lines;
};
