// Reads any phrase against any result text: no crash, spans inside the text, and a text that
// holds the phrase whole always shows it.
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

    // Whole, between other words, the phrase is shown: unless it holds an ellipsis of its
    // own, which cuts it into pieces as it cuts a snippet.
    const bool cutsItself = phrase.contains(QChar(0x2026)) || phrase.contains(QLatin1String("..."));
    if (!cutsItself && !ComparableWords(phrase).isEmpty()) {
        const QString holding = QStringLiteral("before ") + phrase + QStringLiteral(" after");
        if (!ShowsPhrase(phrase, holding))
            Fail("a text holding the phrase whole does not show it", phrase, holding);
    }
    return 0;
}
