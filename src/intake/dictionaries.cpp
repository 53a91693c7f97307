#include "intake/dictionaries.h"

#include <QFile>
#include <QSet>
#include <QStringConverter>

#include <hunspell.hxx>

#include <array>
#include <memory>
#include <mutex>

namespace {

struct LanguageInfo
{
    Language language;
    const char *file; // in /usr/share/hunspell
    const char *common;
};

// Twenty of the commonest words of each language.
const std::array<LanguageInfo, 6> kLanguages = {{
    {Language::Polish, "pl_PL", "w i na z się nie do to że jest o a jak od po przez dla oraz są by"},
    {Language::English, "en_US", "the of and to in is that for it as with was on be by are this which or from"},
    {Language::German, "de_DE", "der die und in den von zu das mit sich des auf für ist im dem nicht ein eine als"},
    {Language::Italian, "it_IT", "di e il la che in a per un è del non una i le si con da sono della"},
    {Language::French, "fr_FR", "de la le et les des en un du une que est pour qui dans par sur pas au avec"},
    {Language::Spanish, "es_ES", "de la que el en y a los del se las por un para con no una su al es"},
}};

constexpr int kLeastWords = 30;     // on a page, to measure it by
constexpr double kMostSingle = 0.4; // letters standing alone, of its words
constexpr double kLeastKnown = 0.3; // dictionary words, of the words asked (a page of names and titles has more)
constexpr int kMostTested = 120;    // words asked of a page's text

QStringView Bare(QStringView word)
{
    qsizetype from = 0, to = word.size();
    while (from < to && !word[from].isLetterOrNumber())
        ++from;
    while (to > from && !word[to - 1].isLetterOrNumber())
        --to;
    return word.sliced(from, to - from);
}

} // namespace

struct Dictionary::Impl
{
    std::unique_ptr<Hunspell> speller;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool latin2 = false; // Qt has no ISO 8859-2 codec of its own
    mutable std::mutex mutex;
};

Dictionary::Dictionary(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
}

Dictionary::~Dictionary() = default;

std::optional<Language> GuessLanguage(const QStringList &words)
{
    static const std::array<QSet<QString>, 6> common = [] {
        std::array<QSet<QString>, 6> sets;
        for (size_t i = 0; i < kLanguages.size(); ++i)
            for (const QString &w : QString::fromUtf8(kLanguages[i].common).split(QLatin1Char(' ')))
                sets[i].insert(w);
        return sets;
    }();
    std::array<int, 6> counts{};
    int all = 0;
    for (const QString &word : words) {
        const QString bare = Bare(word).toString().toLower();
        if (bare.isEmpty())
            continue;
        ++all;
        for (size_t i = 0; i < common.size(); ++i)
            counts[i] += common[i].contains(bare);
    }
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    if (all == 0 || counts[best] * 10 < all)
        return std::nullopt;
    return kLanguages[best].language;
}

const Dictionary *Dictionary::Of(Language language)
{
    static std::mutex mutex;
    static std::array<std::unique_ptr<Dictionary>, 6> loaded;
    static std::array<bool, 6> tried{};
    const size_t i = size_t(language);
    std::lock_guard lock(mutex);
    if (!tried[i]) {
        tried[i] = true;
        const QString base = QStringLiteral("/usr/share/hunspell/") + QLatin1String(kLanguages[i].file);
        const QString aff = base + QStringLiteral(".aff"), dic = base + QStringLiteral(".dic");
        if (QFile::exists(aff) && QFile::exists(dic)) {
            auto impl = std::make_unique<Impl>();
            impl->speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                       QFile::encodeName(dic).constData());
            const QString encoding = QString::fromStdString(impl->speller->get_dict_encoding()).toUpper();
            impl->latin2 = encoding == QStringLiteral("ISO8859-2");
            if (encoding == QStringLiteral("ISO8859-1"))
                impl->encoding = QStringConverter::Latin1;
            loaded[i] = std::make_unique<Dictionary>(std::move(impl));
        }
    }
    return loaded[i].get();
}

namespace {

// ISO 8859-2 above 0xA0, as Unicode.
constexpr char16_t kLatin2[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

std::optional<std::string> Latin2(QStringView word)
{
    std::string bytes;
    bytes.reserve(size_t(word.size()));
    for (const QChar c : word) {
        if (c.unicode() < 0xA0) {
            bytes += char(c.unicode());
            continue;
        }
        const char16_t *at = std::find(std::begin(kLatin2), std::end(kLatin2), c.unicode());
        if (at == std::end(kLatin2))
            return std::nullopt;
        bytes += char(0xA0 + (at - std::begin(kLatin2)));
    }
    return bytes;
}

} // namespace

bool Dictionary::Knows(QStringView word) const
{
    if (word.isEmpty())
        return false;
    std::string bytes;
    if (m_impl->latin2) {
        const std::optional<std::string> latin2 = Latin2(word);
        if (!latin2)
            return false;
        bytes = *latin2;
    } else if (m_impl->encoding == QStringConverter::Latin1) {
        if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            return false;
        bytes = word.toLatin1().toStdString();
    } else {
        bytes = word.toUtf8().toStdString();
    }
    std::lock_guard lock(m_impl->mutex);
    return m_impl->speller->spell(bytes);
}

TextMeasure MeasureText(const QStringList &words, const Dictionary *dictionary)
{
    static const QString punctuation = QStringLiteral(".,;:!?-\u2013\u2014()[]\"'\u201e\u201d\u201c\u2026/&%*+=<>");
    TextMeasure m;
    QList<QStringView> candidates; // an empty one for signs that make no word
    for (const QString &word : words) {
        const QStringView bare = Bare(word);
        if (bare.isEmpty()) {
            if (std::any_of(word.begin(), word.end(), [](QChar c) { return !c.isSpace() && !punctuation.contains(c); })) {
                ++m.words;
                candidates.append(QStringView());
            }
            continue;
        }
        if (!std::any_of(bare.begin(), bare.end(), [](QChar c) { return c.isLetter(); }))
            continue; // a number
        ++m.words;
        if (bare.size() == 1)
            ++m.single;
        else
            candidates.append(bare);
    }
    if (!dictionary || candidates.isEmpty())
        return m;
    // Spread over the page, so that one table or formula does not decide for all of it.
    const qsizetype step = std::max<qsizetype>(1, candidates.size() / kMostTested);
    for (qsizetype i = 0; i < candidates.size(); i += step) {
        const QStringView w = candidates[i];
        ++m.tested;
        const bool plain = !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) {
            return c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019);
        });
        m.known += plain && (dictionary->Knows(w) || dictionary->Knows(w.toString().toLower()));
    }
    return m;
}

bool ReadsAsWords(const TextMeasure &m)
{
    if (m.words < kLeastWords)
        return true;
    if (m.single > kMostSingle * m.words)
        return false;
    return m.tested < kLeastWords || m.known >= kLeastKnown * m.tested;
}
