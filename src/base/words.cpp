#include "base/words.h"

#include <algorithm>

namespace {

using Word = TextWord;

bool IsApostrophe(char32_t c)
{
    switch (c) {
    case U'\'':
    case U'\u2019': // ’
    case U'\u2018': // ‘
    case U'\u02BC': // ʼ
    case U'\u0060': // `
    case U'\u00B4': // ´
    case U'\u2032': // ′
        return true;
    default:
        return false;
    }
}

// The words of a text with where they stand, each in the piece between two ellipses
// that holds it.
QList<Word> Words(const QString &text)
{
    QList<Word> words;
    Word current;
    int piece = 0;
    const auto finish = [&] {
        if (!current.text.isEmpty()) {
            current.piece = piece;
            words.append(current);
        }
        current = Word();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = i;
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            i += 1;
        }
        if (c == U'\u2026' || (c == U'.' && text.mid(at, 3) == QLatin1String("..."))) {
            finish();
            ++piece;
            while (c == U'.' && i < text.size() && text.at(i) == QLatin1Char('.'))
                ++i; // the rest of a run of dots
            if (c == U'.')
                i = std::max(i, at + 3);
            continue;
        }
        if (IsApostrophe(c)) {
            if (!current.text.isEmpty())
                current.span.length = i - current.span.start;
            continue; // "don’t" and "dont" are one word
        }
        const QString plain =
            QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toCaseFolded();
        bool wordCharacter = !plain.isEmpty();
        for (const QChar ch : plain)
            wordCharacter = wordCharacter && (ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate());
        if (!wordCharacter) {
            finish();
            continue;
        }
        if (current.text.isEmpty())
            current.span.start = at;
        current.text += plain;
        current.span.length = i - current.span.start;
    }
    finish();
    return words;
}

} // namespace

QList<TextWord> TextWords(const QString &text)
{
    return Words(text);
}

QStringList ComparableWords(const QString &text)
{
    QStringList out;
    for (const Word &word : Words(text))
        out.append(word.text);
    return out;
}

QString TextAround(const QString &text, TextSpan span, int limit)
{
    const qsizetype start = span.start;
    const qsizetype end = span.start + span.length;
    const qsizetype room = std::max<qsizetype>(0, (limit - (end - start)) / 2);
    qsizetype from = std::max<qsizetype>(0, start - room);
    qsizetype to = std::min<qsizetype>(text.size(), end + room);
    while (from > 0 && from < start && !text.at(from - 1).isSpace())
        ++from;
    while (to < text.size() && to > end && !text.at(to).isSpace())
        --to;
    QString around = text.mid(from, to - from).simplified();
    if (!around.isEmpty() && around.back().isHighSurrogate())
        around.chop(1);
    return (from > 0 ? QString(QChar(0x2026)) : QString()) + around +
           (to < text.size() ? QString(QChar(0x2026)) : QString());
}
