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

// Characters that only steer how a text is drawn or broken: a soft hyphen, zero-width
// spaces and joiners, the byte-order mark. A page may put them inside any word.
bool IsIgnorable(char32_t c)
{
    switch (c) {
    case U'\u00AD': // soft hyphen
    case U'\u034F': // combining grapheme joiner
    case U'\u180E': // Mongolian vowel separator
    case U'\u200B': // zero-width space
    case U'\u200C': // zero-width non-joiner
    case U'\u200D': // zero-width joiner
    case U'\u2060': // word joiner
    case U'\u2061':
    case U'\u2062':
    case U'\u2063':
    case U'\u2064':
    case U'\uFEFF': // byte-order mark, zero-width no-break space
        return true;
    default:
        return false;
    }
}

bool IsMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Full case folding where it differs from the simple one Qt does: "Straße" and "STRASSE"
// are one word.
QString FullFold(const QString &text)
{
    QString folded = text.toCaseFolded();
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t c = folded.at(i).unicode();
        const char16_t *with = nullptr;
        switch (c) {
        case u'\u00DF':
            with = u"ss";
            break; // ß
        case u'\u1E9E':
            with = u"ss";
            break; // ẞ
        case u'\u0149':
            with = u"\u02BCn";
            break; // ŉ
        case u'\u01F0':
            with = u"j\u030C";
            break; // ǰ
        case u'\u0130':
            with = u"i\u0307";
            break; // İ
        case u'\u1E96':
            with = u"h\u0331";
            break; // ẖ
        case u'\u1E97':
            with = u"t\u0308";
            break; // ẗ
        case u'\u1E98':
            with = u"w\u030A";
            break; // ẘ
        case u'\u1E99':
            with = u"y\u030A";
            break; // ẙ
        case u'\u1E9A':
            with = u"a\u02BE";
            break; // ẚ
        default:
            break;
        }
        if (with) {
            const QString replacement = QString::fromUtf16(with);
            folded.replace(i, 1, replacement);
            i += replacement.size() - 1;
        }
    }
    return folded;
}

// The code point at i, and where the next one begins.
char32_t CodePointAt(const QString &text, qsizetype i, qsizetype *next)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *next = i + 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    *next = i + 1;
    return text.at(i).unicode();
}

// The words of a text with where they stand, each in the piece between two ellipses
// that holds it. Each letter is compared with the marks that follow it, as one: "e" with a
// combining acute and "é" are the same letter, and characters that only steer drawing are
// left out, so a text reads the same however it was encoded.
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
        const char32_t c = CodePointAt(text, i, &i);
        // A mark with no letter before it (at the start of a text, say) belongs to nothing
        // a reader would read: it is left out as the characters that only steer drawing are.
        if (IsIgnorable(c) || IsMark(c)) {
            if (!current.text.isEmpty())
                current.span.length = i - current.span.start;
            continue;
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
        // The letter and the marks that follow it (soft hyphens and the like among them).
        QString cluster = QString::fromUcs4(&c, 1);
        while (i < text.size()) {
            qsizetype after = i;
            const char32_t m = CodePointAt(text, i, &after);
            if (IsMark(m))
                cluster += QString::fromUcs4(&m, 1);
            else if (!IsIgnorable(m))
                break;
            i = after;
        }
        const QString plain = FullFold(cluster.normalized(QString::NormalizationForm_KC));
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
