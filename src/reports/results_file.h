#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The results file: one line per findings row, its fields joined by ";", every line
// ending in CR LF, Windows-1250 bytes, no header and no byte-order mark.

inline constexpr char kResultsFileName[] = "plagiat.csv";

// A field as it goes into the file. A field that a spreadsheet would split or misread
// unquoted (one holding ";", CR or LF, or beginning with a double quote) is quoted with
// its double quotes doubled; every other field goes as it is, double quotes inside it
// included, which spreadsheets read as they stand. A field beginning with "=", "+", "-"
// or "@" gets a leading "'" so that a spreadsheet shows it as text instead of running it
// as a formula.
QString ResultsField(const QString &field);

// A search address as the file writes it: the same address on the wire, with every ";" of
// the phrase as %3B and every character Windows-1250 cannot hold as its UTF-8 escapes, so
// that the field needs no quotes and loses no letter.
QString ResultsAddress(const QString &address);

// Windows-1250 bytes of a text. A character the code page lacks becomes its nearest letter
// where it has one (à → a, œ → oe) and "?" otherwise.
QByteArray Windows1250Bytes(const QString &text);

// The whole file for rows given as (sentence, search addresses...). No rows give no bytes.
QByteArray ResultsFileBytes(const QList<QStringList> &rows);

// Replaces the file at path with bytes through a temporary file in the same folder, so
// a failure leaves any earlier file as it was. On failure returns false and sets reason
// to the system's explanation.
bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason);

// How many lines of an earlier results file the new one does not hold (each line counted as
// often as it stands there): the findings that writing the new file would lose.
int ResultsRowsMissingFrom(const QByteArray &earlier, const QByteArray &replacement);
