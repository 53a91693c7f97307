#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What became of reading a PDF.
struct PdfReading
{
    enum class Outcome {
        Read,      // paragraphs hold its text
        Encrypted, // it opens only with a password
        NoText,    // its pages are pictures: nothing to read without text recognition
        NotWords,  // its text cannot be read as words (fonts without their letters, letter-spaced)
        Damaged,   // not a PDF that can be read, or pages of it are missing
        Cancelled, // stopped said yes
    };
    Outcome outcome = Outcome::Damaged;
    QStringList paragraphs; // each one line, in reading order (see PdfLayout)
    // For each paragraph, how it is set against the body: points set in, size against the
    // body's (see PdfLayout::Read).
    struct Look
    {
        qreal setIn = 0;
        qreal size = 1;
    };
    QList<Look> looks;
    QList<int> leftOut; // pages, from 1, whose text could not be read as words
};

// Reads a PDF's text as a reader reads it, page by page: stopped is asked before each page
// and while a page is read, and progress hears after each page how many of how many are
// done. Runs on whatever thread calls it; the window calls it from a reading thread.
PdfReading ReadPdf(const QString &path, const std::function<bool()> &stopped,
                   const std::function<void(int done, int total)> &progress = {});

// The same for a PDF held in memory (a source page that is a PDF, never written to a file).
PdfReading ReadPdfData(const QByteArray &data, const std::function<bool()> &stopped);

// Whether a file is a PDF: it starts with the PDF header (readers allow some bytes before
// it), or, failing that, is named .pdf, so that a broken one is said to be broken.
bool IsPdf(const QString &path, const QByteArray &firstBytes);
