// Reads any bytes as a web page, with any content type: no crash, never more text than the
// bound, and words inside a script, a style or a hidden element never reach the text.
#include "sources/html_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, const QByteArray &page)
{
    std::fprintf(stderr, "html_text_fuzz: %s\n  page: %s\n", what, page.left(400).constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The content type, a zero byte, the page.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray contentType = cut < 0 ? QByteArray() : bytes.left(cut).left(200);
    const QByteArray page = cut < 0 ? bytes : bytes.mid(cut + 1);
    const qsizetype limit = qsizetype(size % 300) + 1;
    bool truncated = false;
    const HtmlText read = ReadHtmlText(page, contentType, limit, &truncated);
    if (read.text.size() > limit)
        Fail("more text than the bound", page);
    (void)DecodeWebText(page, contentType);

    // The same page with a marked word in each place a reader never sees: the word stays out,
    // however the page around it is made (it may open elements that swallow what follows).
    if (page.contains("korvexq"))
        return 0;
    const QByteArray hidden = "<script>korvexq</script><style>korvexq</style><div hidden>korvexq</div>"
                              "<span style=\"display:none\">korvexq</span><nav>korvexq</nav>";
    const HtmlText marked = ReadHtmlText(hidden + page, "text/html; charset=utf-8", 100000);
    if (marked.text.contains(QStringLiteral("korvexq")))
        Fail("words a reader never sees reached the text", hidden + page);
    return 0;
}
