// Reads any phrase against any result text: no crash, spans inside the text; a text that
// holds the phrase whole always shows it, and one that holds it with an inner word replaced
// or two words swapped never does.
#include "search/evidence.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &phrase, const QString &text)
{
    std::fprintf(stderr, "evidence_fuzz: %s\n  phrase: %s\n  text: %s\n", what, phrase.toUtf8().constData(),
                 text.toUtf8().constData());
    std::abort();
}

bool Inside(const TextSpan &span, const QString &text)
{
    return span.start >= 0 && span.length >= 0 && span.start + span.length <= text.size();
}

// Words that cannot line up with one another by accident: all different, none the start
// or the end of another (a cut word at a snippet's edge may be either), none a marker of
// the texts built below.
bool Distinct(const QStringList &words)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("before") || words.at(i) == QLatin1String("after") ||
            words.at(i) == QLatin1String("korvexq"))
            return false;
        for (qsizetype j = 0; j < words.size(); ++j)
            if (i != j && (words.at(j).startsWith(words.at(i)) || words.at(j).endsWith(words.at(i))))
                return false;
    }
    return true;
}

QString Joined(const QStringList &words)
{
    return QStringLiteral("before ") + words.join(QLatin1Char(' ')) + QStringLiteral(" after");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The phrase, a zero byte, the result's text; both as UTF-8.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray first = cut < 0 ? bytes : bytes.left(cut);
    const QByteArray second = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    const QString phrase = QStringDecoder(QStringDecoder::Utf8)(first);
    const QString text = QStringDecoder(QStringDecoder::Utf8)(second);

    const PhraseMatch match = MatchPhrase(phrase, text);
    if (match.words < 0 || match.words > ComparableWords(phrase).size())
        Fail("more words shown than the phrase has", phrase, text);
    if (match.words > 0 && !Inside(match.span, text))
        Fail("the match's span leaves the text", phrase, text);
    for (const TextSpan &span : PhraseWordSpans(phrase, text))
        if (!Inside(span, text) || span.length == 0)
            Fail("a bold word's span leaves the text", phrase, text);
    (void)ShowsPhrase(phrase, text);

    // Whole, between other words, the phrase is shown, its own ellipses and all.
    if (!ComparableWords(phrase).isEmpty()) {
        const QString holding = QStringLiteral("before ") + phrase + QStringLiteral(" after");
        if (!ShowsPhrase(phrase, holding))
            Fail("a text holding the phrase whole does not show it", phrase, holding);
    }

    // Changed inside, the phrase is not shown: another word in its middle, or two of its
    // words swapped. Built from the phrase's words as compared, so that nothing of the
    // phrase's own punctuation can cut it into pieces.
    const QStringList words = ComparableWords(phrase);
    if (words.size() >= 3 && Distinct(words)) {
        const qsizetype n = words.size();
        const qsizetype inner = 1 + qsizetype(size % size_t(n - 2));
        QStringList replaced = words;
        replaced[inner] = QStringLiteral("korvexq");
        if (ShowsPhrase(phrase, Joined(replaced)))
            Fail("a text with an inner word replaced shows the phrase", phrase, Joined(replaced));
        const qsizetype a = qsizetype(size % size_t(n));
        const qsizetype b = qsizetype((size / 7 + 1) % size_t(n));
        if (a != b) {
            QStringList swapped = words;
            swapped.swapItemsAt(a, b);
            if (ShowsPhrase(phrase, Joined(swapped)))
                Fail("a text with two words swapped shows the phrase", phrase, Joined(swapped));
        }
    }
    return 0;
}
