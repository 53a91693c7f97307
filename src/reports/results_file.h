#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The results file: one line per findings row, its fields joined by ";", every line
// ending in CR LF, Windows-1250 bytes, no header and no byte-order mark.

inline constexpr char kResultsFileName[] = "plagiat.csv";

// A field as it goes into the file. A field holding ";", a double quote, CR or LF is
// quoted with its double quotes doubled, so a sentence can never add columns or rows;
// a field beginning with "=", "+", "-" or "@" gets a leading "'" so that a spreadsheet
// shows it as text instead of running it as a formula. Every other field is unchanged.
QString ResultsField(const QString &field);

// The whole file for rows given as (caption, sub-items...). No rows give no bytes.
QByteArray ResultsFileBytes(const QList<QStringList> &rows);

// Replaces the file at path with bytes through a temporary file in the same folder, so
// a failure leaves any earlier file as it was. On failure returns false and sets reason
// to the system's explanation.
bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason);
