#include "intake/wrapped_lines.h"

#include <algorithm>

namespace {

constexpr char16_t kSoftHyphen = 0x00AD;
constexpr char16_t kHyphen = 0x2010;
constexpr char16_t kEmDash = 0x2014;

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// The word without the punctuation around it.
QStringView Bare(QStringView word)
{
    qsizetype from = 0, to = word.size();
    while (from < to && !IsWordChar(word[from]))
        ++from;
    while (to > from && !IsWordChar(word[to - 1]))
        --to;
    return word.sliced(from, to - from);
}

qsizetype TrimmedEnd(QStringView line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    return end;
}

qsizetype Indent(QStringView line)
{
    qsizetype start = 0;
    while (start < line.size() && line[start].isSpace())
        ++start;
    return start;
}

bool IsBlank(QStringView line)
{
    return Indent(line) == line.size();
}

QStringView FirstWord(QStringView line)
{
    const qsizetype start = Indent(line);
    qsizetype end = start;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    return line.sliced(start, end - start);
}

// The word a line ends with, from its last blank.
QStringView LastWord(QStringView line)
{
    const qsizetype end = TrimmedEnd(line);
    qsizetype start = end;
    while (start > 0 && !line[start - 1].isSpace())
        --start;
    return line.sliced(start, end - start);
}

bool EndsSentence(QStringView line)
{
    qsizetype end = TrimmedEnd(line);
    static const QString closers = QStringLiteral("\"')]\u201d\u2019\u00bb");
    while (end > 0 && closers.contains(line[end - 1]))
        --end;
    if (end == 0)
        return false;
    static const QString enders = QStringLiteral(".!?:\u2026");
    return enders.contains(line[end - 1]);
}

// A letter, then a hyphen (or the soft one) closing the line: a word may go on below.
bool EndsInWordHyphen(QStringView line)
{
    const qsizetype end = TrimmedEnd(line);
    if (end == 0)
        return false;
    const QChar last = line[end - 1];
    if (last == QChar(kSoftHyphen))
        return true;
    return (last == QLatin1Char('-') || last == QChar(kHyphen)) && end >= 2 && line[end - 2].isLetter();
}

} // namespace

void WordLexicon::Add(QStringView line)
{
    qsizetype from = 0;
    while (from < line.size()) {
        while (from < line.size() && line[from].isSpace())
            ++from;
        qsizetype to = from;
        while (to < line.size() && !line[to].isSpace())
            ++to;
        const QStringView bare = Bare(line.sliced(from, to - from));
        if (!bare.isEmpty())
            m_words.insert(bare.toString().toLower());
        from = to;
    }
}

bool WordLexicon::Contains(QStringView word) const
{
    return m_words.contains(word.toString().toLower());
}

LineJoint JoinOf(QStringView line, QStringView next, const WordLexicon &lexicon)
{
    LineJoint joint;
    const qsizetype end = TrimmedEnd(line);
    const qsizetype start = Indent(next);
    joint.dropAtEnd = line.size() - end;
    joint.dropAtStart = start;
    if (end == 0 || start == next.size())
        return joint; // nothing on one side: nothing to put between
    const QChar last = line[end - 1];
    const QChar first = next[start];

    if (last == QChar(kSoftHyphen)) {
        ++joint.dropAtEnd;
        return joint;
    }
    if (EndsInWordHyphen(line) && first.isLetter()) {
        QStringView before = LastWord(line.first(end - 1));
        while (!before.isEmpty() && !before.front().isLetterOrNumber())
            before = before.sliced(1);
        const QStringView after = Bare(FirstWord(next));
        const QString hyphenated = before.toString() + QLatin1Char('-') + after.toString();
        const QString closed = before.toString() + after.toString();
        // The text's own words decide first; only where it has neither form does the shape of
        // the line end.
        const bool real = !lexicon.Contains(closed) &&
                          (lexicon.Contains(hyphenated) || first.isUpper() || before.size() == 1);
        if (!real)
            ++joint.dropAtEnd;
        return joint;
    }
    if (last == QChar(kEmDash) && end >= 2 && !line[end - 2].isSpace())
        return joint; // a dash set close to its words stays close
    joint.glue = QStringLiteral(" ");
    return joint;
}

QString Joined(QStringView line, QStringView next, const WordLexicon &lexicon)
{
    const LineJoint joint = JoinOf(line, next, lexicon);
    return line.first(line.size() - joint.dropAtEnd).toString() + joint.glue + next.sliced(joint.dropAtStart);
}

QString PlainLetters(QString text)
{
    static const char16_t kFirst = 0xFB00, kLast = 0xFB06;
    static const char *const kSpelt[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    bool any = false;
    for (const QChar c : std::as_const(text))
        if (c.unicode() == kSoftHyphen || (c.unicode() >= kFirst && c.unicode() <= kLast)) {
            any = true;
            break;
        }
    if (!any)
        return text;
    QString plain;
    plain.reserve(text.size() + 8);
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() == kSoftHyphen)
            continue;
        if (c.unicode() >= kFirst && c.unicode() <= kLast)
            plain += QLatin1String(kSpelt[c.unicode() - kFirst]);
        else
            plain += c;
    }
    return plain;
}

QList<std::optional<LineJoint>> WrappedLineJoints(const QStringList &lines, const WordLexicon *given)
{
    WordLexicon own;
    qsizetype width = 0;
    for (const QString &line : lines) {
        if (!given)
            own.Add(line);
        width = std::max(width, TrimmedEnd(line));
    }
    const WordLexicon &lexicon = given ? *given : own;
    QList<std::optional<LineJoint>> joints;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString &next = lines[i + 1];
        if (IsBlank(line) || IsBlank(next) || Indent(next) > Indent(line)) {
            joints.append(std::nullopt);
            continue;
        }
        if (!EndsInWordHyphen(line)) {
            const qsizetype room = width - TrimmedEnd(line);
            const bool wouldFit = FirstWord(next).size() + 1 <= room;
            if (wouldFit && (EndsSentence(line) || room * 4 >= width)) {
                joints.append(std::nullopt);
                continue;
            }
        }
        joints.append(JoinOf(line, next, lexicon));
    }
    return joints;
}

QString JoinWrappedLines(const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        normal.replace(c, QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    const QList<std::optional<LineJoint>> joints = WrappedLineJoints(lines);
    QString joined;
    joined.reserve(normal.size());
    qsizetype skipStart = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = QStringView(lines[i]).sliced(std::min(skipStart, lines[i].size()));
        skipStart = 0;
        if (i + 1 < lines.size() && joints[i]) {
            joined += line.first(std::max<qsizetype>(0, line.size() - joints[i]->dropAtEnd));
            joined += joints[i]->glue;
            skipStart = joints[i]->dropAtStart;
        } else {
            joined += line;
            if (i + 1 < lines.size())
                joined += QLatin1Char('\n');
        }
    }
    return joined;
}
