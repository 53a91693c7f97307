#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

// The six languages Korvex searches in, and the spelling dictionaries of them that the
// system has (hunspell's, in /usr/share/hunspell): for hyphens at line ends that the text
// itself cannot settle, and for telling text from what only looks like it.
enum class Language { Polish, English, German, Italian, French, Spanish };

// The language whose commonest short words ("the", "and", "się", "und", ...) a text uses
// most, or nothing where it uses those of none (a tenth of its words at the least).
std::optional<Language> GuessLanguage(const QStringList &words);

// A language's dictionary, loaded once for the program's life on first use; null where the
// system has none. Safe to ask from any thread.
class Dictionary
{
public:
    static const Dictionary *Of(Language language);
    // A word as printed (its case as the dictionary takes it); false for anything with a
    // character the dictionary cannot even write.
    bool Knows(QStringView word) const;

    struct Impl;
    explicit Dictionary(std::unique_ptr<Impl> impl);
    ~Dictionary();

private:
    std::unique_ptr<Impl> m_impl;
};

// How a page's text reads, measured on its words (blank-separated).
struct TextMeasure
{
    int words = 0;  // with a letter in them, or signs that are no punctuation
    int single = 0; // of those, a single letter standing alone
    int tested = 0; // words asked of the dictionary
    int known = 0;  // of those, words it knows
};
TextMeasure MeasureText(const QStringList &words, const Dictionary *dictionary);

// Whether a page's words are text to read: not letter-spaced ("C o m p a n i a"), and,
// where a dictionary is given, mostly words of its language. Too few words tell nothing,
// and pass.
bool ReadsAsWords(const TextMeasure &measure);
