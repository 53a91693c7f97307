#include "reports/html_report.h"

#include "i18n/evidence_texts.h"
#include "i18n/findings_texts.h"
#include "i18n/left_out_texts.h"
#include "i18n/run_messages.h"
#include "i18n/texts.h"
#include "search/evidence.h"
#include "search/sites.h"

#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

using i18n::Text;

const char *const kStyle =
    "body{font-family:sans-serif;margin:2em auto;max-width:60em;padding:0 1em;color:#222;background:#fff}"
    "h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.5em;border-bottom:1px solid #ccc}"
    "table.figures{border-collapse:collapse}"
    "table.figures th{text-align:left;font-weight:normal;padding:.2em 1.5em .2em 0}"
    "table.figures td{text-align:right;font-weight:bold}"
    "ol.left-out li{color:#666}ol.left-out .kind{font-style:italic;margin-right:.5em}"
    ".text{white-space:pre-wrap;border:1px solid #ccc;padding:1em;line-height:1.5}"
    "mark{background:#f33;color:#fff}"
    // A possible match must never read as a finding: no fill, a dashed amber underline.
    "mark.possible{background:none;color:inherit;border-bottom:2px dashed #d98200}"
    "blockquote{margin:.3em 0 .3em 1em;padding-left:.7em;border-left:3px solid #ccc;color:#333}"
    ".finding{margin-bottom:1em}.sentence{font-style:italic}"
    ".address{color:#555;word-break:break-all}"
    "a{color:#0645ad}";

// Where the sentences stand in the text: [start, end) ranges, sorted, joined where they
// meet or overlap. Each sentence is looked for as the text box marks it: letter case
// ignored, every occurrence after the end of the previous one.
QList<std::pair<qsizetype, qsizetype>> MarkedRanges(const QString &text, const QList<ReportFinding> &findings)
{
    QList<std::pair<qsizetype, qsizetype>> ranges;
    for (const ReportFinding &finding : findings) {
        const QString &sentence = finding.sentence;
        if (sentence.isEmpty())
            continue;
        for (qsizetype at = text.indexOf(sentence, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(sentence, at + sentence.size(), Qt::CaseInsensitive))
            ranges.append({at, at + sentence.size()});
    }
    std::sort(ranges.begin(), ranges.end());
    QList<std::pair<qsizetype, qsizetype>> joined;
    for (const auto &range : ranges) {
        if (!joined.isEmpty() && range.first <= joined.last().second)
            joined.last().second = std::max(joined.last().second, range.second);
        else
            joined.append(range);
    }
    return joined;
}

struct Mark
{
    qsizetype start, end;
    bool possible;
};

// The marks of the findings, and those of the possible matches where no finding is marked.
QList<Mark> Marks(const QString &text, const QList<ReportFinding> &findings,
                  const QList<ReportFinding> &possible)
{
    QList<Mark> marks;
    const auto found = MarkedRanges(text, findings);
    for (const auto &[start, end] : found)
        marks.append({start, end, false});
    for (auto [start, end] : MarkedRanges(text, possible)) {
        for (const auto &[fStart, fEnd] : found) {
            if (fEnd <= start || fStart >= end)
                continue;
            if (fStart > start)
                marks.append({start, fStart, true});
            start = std::max(start, fEnd);
        }
        if (start < end)
            marks.append({start, end, true});
    }
    std::sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.start < b.start; });
    return marks;
}

QString MarkedText(const QString &text, const QList<ReportFinding> &findings,
                   const QList<ReportFinding> &possible)
{
    QString out;
    qsizetype done = 0;
    for (const Mark &mark : Marks(text, findings, possible)) {
        out += HtmlEscaped(text.mid(done, mark.start - done));
        out += QLatin1String(mark.possible ? "<mark class=\"possible\">" : "<mark>") +
               HtmlEscaped(text.mid(mark.start, mark.end - mark.start)) + QLatin1String("</mark>");
        done = mark.end;
    }
    out += HtmlEscaped(text.mid(done));
    return out;
}

// A link when the address is a web address; the address as text otherwise.
QString Link(const QString &address, const QString &label)
{
    const QString shown = HtmlEscaped(label.isEmpty() ? address : label);
    const QUrl url(address);
    if (!IsWebAddress(url))
        return QLatin1String("<span class=\"address\">") + shown + QLatin1String("</span>");
    return QLatin1String("<a href=\"") + HtmlEscaped(url.toString(QUrl::FullyEncoded)) +
           QLatin1String("\" rel=\"noopener noreferrer\">") + shown + QLatin1String("</a>");
}

QString Figure(const char *caption, const QString &value)
{
    return QLatin1String("<tr><th>") + HtmlEscaped(Text(caption)) + QLatin1String("</th><td>") +
           HtmlEscaped(value) + QLatin1String("</td></tr>\n");
}

// One finding, or one possible match (no evidence; its sources are its first results).
QString FindingHtml(const ReportFinding &finding, const i18n::FindingsTexts &t, const char *sourcesCaption,
                    const i18n::EvidenceTexts &e)
{
    QString out = QLatin1String("<li class=\"finding\">\n<p class=\"sentence\">") +
                  HtmlEscaped(finding.sentence) + QLatin1String("</p>\n");
    const Evidence &evidence = finding.evidence;
    if (finding.fromSource)
        out += QLatin1String("<p class=\"from-source\">") + HtmlEscaped(Text(e.fromSource)) +
               QLatin1String("</p>\n");
    if (!evidence.address.isEmpty()) {
        out += QLatin1String("<p>") + HtmlEscaped(Text(e.evidence)) + QLatin1String(": ") +
               Link(evidence.address, evidence.title) + QLatin1String("<br><span class=\"address\">") +
               HtmlEscaped(evidence.address) + QLatin1String("</span></p>\n");
        if (!evidence.snippet.isEmpty())
            out += QLatin1String("<blockquote>") + PhraseWordsInBold(finding.sentence, evidence.snippet) +
                   QLatin1String("</blockquote>\n");
    }
    if (finding.sources.isEmpty()) {
        out += QLatin1String("<p>") + HtmlEscaped(Text(t.noSources)) + QLatin1String("</p>\n");
    } else {
        out += QLatin1String("<p>") + HtmlEscaped(Text(sourcesCaption)) + QLatin1String(":</p>\n<ol>\n");
        for (const Source &source : finding.sources) {
            out += QLatin1String("<li>") + Link(source.address, source.title);
            if (!source.title.isEmpty())
                out += QLatin1String("<br><span class=\"address\">") + HtmlEscaped(source.address) +
                       QLatin1String("</span>");
            out += QLatin1String("</li>\n");
        }
        out += QLatin1String("</ol>\n");
    }
    out += QLatin1String("<p>") + Link(finding.searchAddress, Text(t.searchResults)) +
           QLatin1String(" <span class=\"engine\">(") + HtmlEscaped(EngineName(finding.engine)) +
           QLatin1String(")</span></p>\n</li>\n");
    return out;
}

} // namespace

QString HtmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

int CountWords(const QString &text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool blank = c.isSpace();
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

QString PhraseWordsInBold(const QString &phrase, const QString &text)
{
    QString out;
    qsizetype done = 0;
    for (const TextSpan &span : PhraseWordSpans(phrase, text)) {
        out += HtmlEscaped(text.mid(done, span.start - done)) + QLatin1String("<b>") +
               HtmlEscaped(text.mid(span.start, span.length)) + QLatin1String("</b>");
        done = span.start + span.length;
    }
    return out + HtmlEscaped(text.mid(done));
}

QString HtmlReport(const ReportData &data)
{
    const i18n::FindingsTexts &t = i18n::FindingsTextsFor(data.siteIndex);
    const i18n::EvidenceTexts &e = i18n::EvidenceTextsFor(data.siteIndex);
    QString text = data.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    QString out = QLatin1String("<!DOCTYPE html>\n<html lang=\"") + QLatin1String(Site(data.siteIndex).hl) +
                  QLatin1String("\">\n<head>\n<meta charset=\"utf-8\">\n"
                                // Should anything slip through, the page still loads and runs nothing.
                                "<meta http-equiv=\"Content-Security-Policy\" "
                                "content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
                                "<meta name=\"referrer\" content=\"no-referrer\">\n<title>") +
                  HtmlEscaped(Text(t.reportTitle)) + QLatin1String("</title>\n<style>") +
                  QLatin1String(kStyle) + QLatin1String("</style>\n</head>\n<body>\n<h1>") +
                  HtmlEscaped(Text(t.reportTitle)) + QLatin1String("</h1>\n");
    if (!data.madeOn.isEmpty())
        out += QLatin1String("<p>") + HtmlEscaped(Text(t.madeOn)) + QLatin1String(": ") +
               HtmlEscaped(data.madeOn) + QLatin1String("</p>\n");
    out += QLatin1String("<table class=\"figures\">\n") + Figure(t.lines, QString::number(data.lines)) +
           Figure(t.words, QString::number(data.words)) +
           Figure(t.sentencesChecked, QString::number(data.sentencesChecked)) +
           Figure(t.sentencesFound, QString::number(data.findings.size())) +
           Figure(t.plagiarized, data.percent) +
           // Apart from the findings and their share, as everywhere: never counted among them.
           Figure(e.possibleMatches, QString::number(data.possible.size())) +
           Figure(t.searchesSaved, QString::number(data.searchesSaved)) +
           (data.leftOut.isEmpty() ? QString()
                                   : Figure(i18n::LeftOutTextsFor(data.siteIndex).figure,
                                            QString::number(data.leftOut.size()))) +
           Figure(t.duration, i18n::Duration(data.seconds)) + QLatin1String("</table>\n");
    out += QLatin1String("<h2>") + HtmlEscaped(Text(t.checkedText)) +
           QLatin1String("</h2>\n<div class=\"text\">") + MarkedText(text, data.findings, data.possible) +
           QLatin1String("</div>\n");
    out += QLatin1String("<h2>") + HtmlEscaped(Text(t.foundSentences)) + QLatin1String("</h2>\n");
    if (!data.findings.isEmpty()) {
        out += QLatin1String("<ol>\n");
        for (const ReportFinding &finding : data.findings)
            out += FindingHtml(finding, t, t.sources, e);
        out += QLatin1String("</ol>\n");
    }
    if (!data.possible.isEmpty()) {
        out += QLatin1String("<h2>") + HtmlEscaped(Text(e.possibleMatches)) + QLatin1String("</h2>\n<p>") +
               HtmlEscaped(Text(e.possibleNote)) + QLatin1String("</p>\n<ol>\n");
        for (const ReportFinding &match : data.possible)
            out += FindingHtml(match, t, e.firstResults, e);
        out += QLatin1String("</ol>\n");
    }
    if (!data.leftOut.isEmpty()) {
        const i18n::LeftOutTexts &l = i18n::LeftOutTextsFor(data.siteIndex);
        out += QLatin1String("<h2>") + HtmlEscaped(Text(l.reportSection)) + QLatin1String("</h2>\n<p>") +
               HtmlEscaped(Text(l.reportNote)) + QLatin1String("</p>\n<ol class=\"left-out\">\n");
        for (const LeftOutSentence &sentence : data.leftOut)
            out += QLatin1String("<li><span class=\"kind\">") +
                   HtmlEscaped(i18n::LeftOutKind(data.siteIndex, sentence.reason)) +
                   QLatin1String("</span> ") + HtmlEscaped(sentence.sentence) + QLatin1String("</li>\n");
        out += QLatin1String("</ol>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return out;
}

bool SaveHtmlReport(const QString &path, const QString &html, QString *reason)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = html.toUtf8();
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    if (reason)
        *reason = file.errorString();
    return false;
}
