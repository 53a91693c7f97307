// Feeds any text to the queue preparation and checks the rules every phrase obeys.
#include "base/line_list.h"
#include "search/check_run.h"
#include "sentences/sentences.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &line)
{
    std::fprintf(stderr, "preparation_fuzz: %s: [%s] (%lld)\n", what, line.toUtf8().constData(),
                 static_cast<long long>(line.size()));
    std::abort();
}

// A document reaches the text box as UTF-8 when it is valid UTF-8, as an 8-bit code page
// otherwise; Latin-1 stands in for the code page and keeps every byte a character.
QString Decode(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// The queue as the literal order of steps builds it: every item appended whole, then the
// passes. The preparation itself takes a shorter road to the same queue.
LineList ByTheSteps(const QString &text)
{
    LineList queue;
    for (const QString &item : SplitSentences(text))
        queue.Append(item);
    TrimPass(queue);
    for (const int threshold : {20, 40, 60, 80, 100, 110, 120, 140, 160, 180, 200}) {
        if (queue.Count() > threshold) {
            TrimPass(queue);
            TrimPass(queue);
        }
    }
    for (int i = 0; i < kLastCharacterSteps; ++i)
        LastCharacterStep(queue);
    return queue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Decode(data, size);

    LineList queue(QStringList{QStringLiteral("left over from an earlier document")});
    QString marker = QStringLiteral("Labelkliknieto");
    if (!PrepareQueue(text, queue, marker) || marker != SplitDoneMarker())
        Fail("the first preparation must run the last-character steps", marker);

    for (const QString &line : queue.Lines()) {
        if (line.isEmpty())
            Fail("empty line", line);
        if (line.size() < kMinPhraseLength || line.size() > kPhraseCutLength)
            Fail("line outside 44..72", line);
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            Fail("line break inside a line", line);
        if (line.contains(QLatin1String("  ")))
            Fail("blank pair left", line);
        if (line.back().isHighSurrogate() || line.front().isLowSurrogate())
            Fail("surrogate pair cut", line);
    }
    // The same text cut by a check run: its queue is the preparation of that text.
    CheckRun run(nullptr);
    run.Cut(text);
    if (run.Queue().Lines() != queue.Lines() || run.QueuedCount() != queue.Count())
        Fail("the run's queue differs from the preparation of its text", text);

    const LineList reference = ByTheSteps(text);
    if (reference.Lines() != queue.Lines())
        Fail("the preparation differs from the steps taken one by one", reference.Text());
    return 0;
}
