// Builds the search address of any phrase and reads it back with Qt's URL parser: the
// phrase must come back whole as the single q value.
#include "search/address.h"

#include <QString>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &address, const QString &got)
{
    std::fprintf(stderr, "address_fuzz: %s\n  address: %s\n  got: %s\n", what, address.toUtf8().constData(),
                 got.toUtf8().constData());
    std::abort();
}

// The phrase as the site reads it: each Polish escape stands for its letter.
QString DecodePolishEscapes(QString phrase)
{
    for (const PolishEscape &e : PolishEscapes())
        phrase.replace(QLatin1String(e.escape), QString(QChar(e.letter)));
    return phrase;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the site; the rest is the sentence, as UTF-8 (invalid bytes
    // become replacement characters, as a decoded document would hold them).
    const int index = data[0] % 7;
    const QString text = QStringDecoder(QStringDecoder::Utf8)(
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    // The queue never holds a line break inside a line, but the address must not care.
    const QString phrase = EncodePolishLetters(text);
    if (EncodePolishLetters(phrase) != phrase)
        Fail("encoding twice changed the phrase", phrase, EncodePolishLetters(phrase));

    const QString address = SearchAddress(index, phrase);
    const QUrl url(address); // tolerant, as a browser takes what it is given
    if (!url.isValid())
        Fail("address is not a valid URL", address, url.errorString());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyEncoded);
    if (items.size() != 2 || items[0].first != QStringLiteral("hl") || items[1].first != QStringLiteral("q"))
        Fail("query does not hold exactly hl and q", address, query.query(QUrl::FullyEncoded));
    const QString expected = QLatin1Char('"') + DecodePolishEscapes(phrase) + QLatin1Char('"');
    // Qt's own full decoding turns noncharacters such as U+FDD0 into U+FFFD, which a site
    // does not do; so the value is taken as it stands on the wire and decoded as UTF-8.
    const QString onTheWire = query.queryItemValue(QStringLiteral("q"), QUrl::FullyEncoded);
    const QString got = QUrl::fromPercentEncoding(onTheWire.toLatin1());
    if (got != expected)
        Fail("q value is not the phrase", address, got);
    // A site reads "+" in a query as a blank.
    if (onTheWire.contains(QLatin1Char('+')))
        Fail("a plus sign stands unescaped", address, onTheWire);
    if (url.fragment(QUrl::FullyDecoded) != QString() || url.hasFragment())
        Fail("the phrase made a fragment", address, url.fragment());
    return 0;
}
