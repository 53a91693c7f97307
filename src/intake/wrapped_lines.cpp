#include "intake/wrapped_lines.h"

#include "intake/dictionaries.h"

#include <algorithm>

namespace {

constexpr char16_t kEmDash = 0x2014;
constexpr char16_t kNonBreakingHyphen = 0x2011;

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
    if (IsSoftHyphen(last))
        return true;
    return (IsBreakingHyphen(last) || last == QChar(kNonBreakingHyphen)) && end >= 2 && line[end - 2].isLetter();
}

bool Knows(const Dictionary &dictionary, const QString &word)
{
    return dictionary.Knows(word) || dictionary.Knows(word.toLower());
}

} // namespace

bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

bool IsSoftHyphen(QChar c)
{
    return c.unicode() == 0x00AD || c.unicode() == 0x1806;
}

bool IsBreakingHyphen(QChar c)
{
    switch (c.unicode()) {
    case 0x002D: case 0x2010: case 0x058A: case 0x2E17: case 0xFE63: case 0xFF0D:
        return true;
    default:
        return false;
    }
}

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
        if (!bare.isEmpty()) {
            m_words.insert(bare.toString().toLower());
            if (m_sample.size() < 4000)
                m_sample.append(bare.toString());
        }
        from = to;
    }
}

void WordLexicon::TakeDictionaryOfItsLanguage()
{
    if (const std::optional<Language> language = GuessLanguage(m_sample))
        m_dictionary = Dictionary::Of(*language);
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

    if (IsSoftHyphen(last)) {
        ++joint.dropAtEnd;
        return joint;
    }
    if (EndsInWordHyphen(line) && IsBreakingHyphen(first) && start + 1 < next.size() && next[start + 1].isLetter()) {
        ++joint.dropAtStart;
        return joint;
    }
    if (last == QChar(kNonBreakingHyphen) && EndsInWordHyphen(line))
        return joint;
    if (EndsInWordHyphen(line) && first.isLetter()) {
        QStringView before = LastWord(line.first(end - 1));
        while (!before.isEmpty() && !before.front().isLetterOrNumber())
            before = before.sliced(1);
        const QStringView after = Bare(FirstWord(next));
        const QString hyphenated = before.toString() + QLatin1Char('-') + after.toString();
        const QString closed = before.toString() + after.toString();
        // The text's own words decide first; only where it has neither form does the shape of
        // the line end.
        bool real = false;
        const Dictionary *dictionary = lexicon.LanguageDictionary();
        if (lexicon.Contains(closed))
            real = false;
        else if (lexicon.Contains(hyphenated))
            real = true;
        else if (dictionary && Knows(*dictionary, closed))
            real = false;
        else if (dictionary && !before.isEmpty() && !after.isEmpty() && Knows(*dictionary, hyphenated))
            real = true;
        else
            real = first.isUpper() || before.size() == 1;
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
        if (IsSoftHyphen(c) || (c.unicode() >= kFirst && c.unicode() <= kLast)) {
            any = true;
            break;
        }
    if (!any)
        return text;
    QString plain;
    plain.reserve(text.size() + 8);
    for (const QChar c : std::as_const(text)) {
        if (IsSoftHyphen(c))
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
    for (QChar &c : normal)
        if (IsLineBreak(c))
            c = QLatin1Char('\n');
    const QStringList lines = normal.split(QLatin1Char('\n'));
    WordLexicon lexicon;
    for (const QString &line : lines)
        lexicon.Add(line);
    lexicon.TakeDictionaryOfItsLanguage();
    const QList<std::optional<LineJoint>> joints = WrappedLineJoints(lines, &lexicon);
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
