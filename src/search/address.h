#pragma once

#include <QString>

// A Polish letter and the UTF-8 percent escape the search site receives for it.
struct PolishEscape
{
    char16_t letter;
    const char *escape; // upper-case hexadecimal, always six characters
};

inline constexpr int kPolishEscapeCount = 18;

// The letters in the order they are replaced.
const PolishEscape (&PolishEscapes())[kPolishEscapeCount];

// Every Polish letter of the table replaced by its escape; nothing else changes. The
// escapes hold no Polish letter, so encoding an encoded text leaves it as it is.
QString EncodePolishLetters(const QString &text);

// The exact-phrase search address of an encoded phrase on the site of the given index:
// http://<host>/search?hl=<hl>&q="<phrase>".
// The phrase is made to be exactly one query value: "&", "#", "+", control characters,
// a "%" that does not begin one of the Polish escapes, and any other non-ASCII character
// are percent-encoded (UTF-8, upper-case). The Polish escapes, blanks and double quotes
// stay as they are, so a phrase without those characters is used unchanged.
QString SearchAddress(int index, const QString &encodedPhrase);

// The quoted phrase as one query value, escaped as SearchAddress escapes it: "<phrase>".
QString QuotedPhraseValue(const QString &encodedPhrase);
