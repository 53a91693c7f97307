#pragma once

#include <QByteArray>
#include <QString>

// A PDF from the web is read in a child process, this program started in a reading mode of
// its own: whatever the PDF makes Poppler do (a page that inflates to gigabytes, a loop),
// it costs that child, which the parent limits and ends.
//
// The child is started as `korvex --read-pdf-source <memory bytes> <cpu seconds>` with the
// PDF on its standard input. It holds itself to that much address space and processor
// time, reads the PDF, and writes its text as UTF-8 to standard output, paragraphs one a
// line; it exits with 0 when the PDF was read and 1 when it could not be.
inline constexpr char kReadPdfSourceArgument[] = "--read-pdf-source";

// Runs the reading mode when argv asks for it and returns its exit code; returns -1 and does
// nothing otherwise. main() calls it before anything else.
int RunPdfSourceChild(int argc, char **argv);
