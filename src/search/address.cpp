#include "search/address.h"

#include "search/sites.h"

#include <QByteArray>

namespace {

constexpr PolishEscape kEscapes[kPolishEscapeCount] = {
    {u'ś', "%C5%9B"}, {u'ą', "%C4%85"}, {u'ź', "%C5%BA"}, {u'ł', "%C5%82"}, {u'ć', "%C4%87"},
    {u'ę', "%C4%99"}, {u'ń', "%C5%84"}, {u'ó', "%C3%B3"}, {u'ż', "%C5%BC"}, {u'Ś', "%C5%9A"},
    {u'Ą', "%C4%84"}, {u'Ź', "%C5%B9"}, {u'Ł', "%C5%81"}, {u'Ć', "%C4%86"}, {u'Ę', "%C4%98"},
    {u'Ń', "%C5%83"}, {u'Ó', "%C3%93"}, {u'Ż', "%C5%BB"},
};
constexpr int kEscapeLength = 6;

const char *EscapeOf(char16_t c)
{
    for (const PolishEscape &e : kEscapes) {
        if (e.letter == c)
            return e.escape;
    }
    return nullptr;
}

// Whether the text holds one of the Polish escapes at position i.
bool PolishEscapeAt(QStringView text, qsizetype i)
{
    if (text.size() - i < kEscapeLength)
        return false;
    const QStringView candidate = text.sliced(i, kEscapeLength);
    for (const PolishEscape &e : kEscapes) {
        if (candidate == QLatin1String(e.escape, kEscapeLength))
            return true;
    }
    return false;
}

void AppendPercentEscapes(QString &out, const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out.append(QLatin1Char('%'));
        out.append(QLatin1Char(hex[u >> 4]));
        out.append(QLatin1Char(hex[u & 0x0F]));
    }
}

// Left as they are, "&" would end the q value, "#" would end the query, "+" would read as
// a blank and a stray "%" would be taken as the start of an escape: the site would then
// search for something else than the sentence.
QString EscapeQueryValue(QStringView phrase)
{
    QString out;
    out.reserve(phrase.size() + 16);
    const qsizetype n = phrase.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = phrase[i].unicode();
        if (c == u'%' && PolishEscapeAt(phrase, i)) {
            out.append(phrase.sliced(i, kEscapeLength));
            i += kEscapeLength - 1;
            continue;
        }
        const bool plain = c >= 0x20 && c < 0x7F && c != u'&' && c != u'#' && c != u'+' && c != u'%';
        if (plain) {
            out.append(QChar(c));
            continue;
        }
        qsizetype len = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && phrase[i + 1].isLowSurrogate())
            len = 2;
        AppendPercentEscapes(out, phrase.sliced(i, len).toUtf8());
        i += len - 1;
    }
    return out;
}

} // namespace

const PolishEscape (&PolishEscapes())[kPolishEscapeCount]
{
    return kEscapes;
}

QString EncodePolishLetters(const QString &text)
{
    // One sweep gives what replacing letter after letter in table order gives, because
    // no escape holds a letter of the table.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (const char *escape = EscapeOf(c.unicode()))
            out.append(QLatin1String(escape, kEscapeLength));
        else
            out.append(c);
    }
    return out;
}

QString QuotedPhraseValue(const QString &encodedPhrase)
{
    return QLatin1Char('"') + EscapeQueryValue(encodedPhrase) + QLatin1Char('"');
}

QString SearchAddress(int index, const QString &encodedPhrase)
{
    const SearchSite &site = Site(index);
    return QLatin1String("http://") + QLatin1String(site.host) + QLatin1String("/search?hl=") +
           QLatin1String(site.hl) + QLatin1String("&q=") + QuotedPhraseValue(encodedPhrase);
}
