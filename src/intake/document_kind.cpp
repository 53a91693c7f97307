#include "intake/document_kind.h"

#include "intake/rtf_reader.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

bool StartsWithAny(QByteArrayView bytes, std::initializer_list<QByteArrayView> magics)
{
    return std::any_of(magics.begin(), magics.end(), [&](QByteArrayView m) { return bytes.startsWith(m); });
}

bool LooksLikeMarkup(QByteArrayView head)
{
    const QByteArray lower = head.toByteArray().toLower();
    QByteArrayView v(lower);
    if (v.startsWith("\xef\xbb\xbf"))
        v = v.sliced(3);
    v = v.trimmed();
    if (v.startsWith("<!doctype html") || v.startsWith("<html"))
        return true;
    // Word's XML and flat OpenDocument name themselves near the top.
    if (v.startsWith("<?xml"))
        return v.contains("<?mso-application") || v.contains("w:worddocument") ||
               v.contains("office:document") || v.contains("<html");
    return false;
}

} // namespace

bool NeedsConverter(const QString &path, const QByteArray &firstBytes)
{
    const QByteArrayView head =
        QByteArrayView(firstBytes).first(std::min<qsizetype>(firstBytes.size(), kDocumentSniffBytes));
    if (LooksLikeRtf(firstBytes))
        return false;
    if (StartsWithAny(head, {
                                "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", // OLE: .doc, .wps, .xls
                                "PK\x03\x04",                       // zip: .docx, .odt, .sxw
                                "\xFFWPC",                          // WordPerfect
                                "\x31\xBE\x00\x00",                 // Write / Word for DOS
                                "\x32\xBE\x00\x00",
                            }))
        return true;
    if (LooksLikeMarkup(head))
        return true;
    static const std::array<QLatin1StringView, 24> kDocumentSuffixes = {
        QLatin1StringView("doc"),   QLatin1StringView("docx"),  QLatin1StringView("docm"),
        QLatin1StringView("dot"),   QLatin1StringView("dotx"),  QLatin1StringView("dotm"),
        QLatin1StringView("odt"),   QLatin1StringView("ott"),   QLatin1StringView("fodt"),
        QLatin1StringView("sxw"),   QLatin1StringView("stw"),   QLatin1StringView("wpd"),
        QLatin1StringView("wps"),   QLatin1StringView("wri"),   QLatin1StringView("htm"),
        QLatin1StringView("html"),  QLatin1StringView("xhtml"), QLatin1StringView("mht"),
        QLatin1StringView("mhtml"), QLatin1StringView("abw"),   QLatin1StringView("zabw"),
        QLatin1StringView("lwp"),   QLatin1StringView("hwp"),   QLatin1StringView("602"),
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    return std::any_of(kDocumentSuffixes.begin(), kDocumentSuffixes.end(),
                       [&](QLatin1StringView s) { return suffix == s; });
}
