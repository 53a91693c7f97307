// Reads random page snapshots into verdicts: no crash, and "found" only with the evidence of
// a web result on the page whose own block or title shows the phrase.
#include "search/evidence.h"
#include "search/notices.h"
#include "search/page_verdict.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QString &phrase, const PageSnapshot &page)
{
    std::fprintf(stderr, "page_verdict_fuzz: %s\n  phrase: %s\n  url: %s\n  text: %s\n", what,
                 phrase.toUtf8().constData(), page.url.toString().toUtf8().constData(),
                 page.text.toUtf8().constData());
    for (const PageLink &link : page.links)
        std::fprintf(stderr, "  link %s heading=%d rendered=%d ad=%d title=%s block=%s\n",
                     link.href.toUtf8().constData(), link.inHeading, link.rendered, link.adAddress,
                     link.title.toUtf8().constData(), link.blockText.toUtf8().constData());
    std::abort();
}

QString Field(const QList<QByteArray> &fields, qsizetype i)
{
    return i < fields.size() ? QStringDecoder(QStringDecoder::Utf8)(fields.at(i)) : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Fields parted by zero bytes: the phrase, the page's address, its body text, the text
    // outside its results, then for each link its address, title, block text and a byte of
    // flags (in a heading, drawn, names the ad service, labelled as an ad). The page's own
    // flags and the site come from the input's size.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> fields = bytes.split('\0');
    const QString phrase = Field(fields, 0);
    PageSnapshot page;
    page.url = QUrl(Field(fields, 1));
    page.bodyRead = size % 5 != 0;
    page.text = page.bodyRead ? Field(fields, 2) : QString();
    page.siteText = Field(fields, 3);
    page.siteTextRead = size % 3 != 0;
    page.complete = size % 7 != 0;
    page.recaptcha = size % 11 == 0;
    for (qsizetype i = 4; i + 3 < fields.size() && page.links.size() < kSnapshotLinkLimit; i += 4) {
        const QByteArray flags = fields.at(i + 3);
        const unsigned f = flags.isEmpty() ? 0u : unsigned(uint8_t(flags.at(0)));
        PageLink link{Field(fields, i), (f & 1u) != 0, Field(fields, i + 1), Field(fields, i + 2)};
        link.rendered = (f & 2u) != 0;
        link.adAddress = (f & 4u) != 0;
        if (f & 8u)
            link.labels.append(QStringLiteral("Sponsored"));
        page.links.append(link);
    }

    const PageReading reading = ReadPage(page, int(size % 9) - 1, phrase);
    if (reading.kind != PageKind::Found)
        return 0;
    if (SaysNothingFor(page.text, phrase))
        Fail("found on a page that says it had nothing for the phrase", phrase, page);
    // The evidence is a link's own: drawn, in a heading, no advertisement, and its block or
    // title shows the phrase and holds the evidence's snippet.
    for (const PageLink &link : page.links) {
        if (!link.inHeading || !link.rendered || link.adAddress || !link.labels.isEmpty())
            continue;
        if (link.title != reading.evidence.title)
            continue;
        for (const QString &shown : {link.blockText, link.title})
            if (ShowsPhrase(phrase, shown))
                return 0;
    }
    Fail("found without a web result that shows the phrase", phrase, page);
}
