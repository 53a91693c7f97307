/*
 * Reads one PDF from standard input under limits it puts on its own process, and writes the text
 * to standard output. The arguments are checked first, then the limits are set, and only then is
 * the first byte taken in, so the reading in ReadPdfData falls under them too.
 */
#include "intake/pdf_source_child.h"

#include "intake/pdf_reader.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Limit(int resource, rlim_t value)
{
    // Soft and hard limit are equal, so an ordinary process cannot raise it again.
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

} // namespace

int RunPdfSourceChild(int argc, char **argv)
{
    if (argc != 4 || std::strcmp(argv[1], kReadPdfSourceArgument) != 0)
        return -1;
    const long long memory = std::atoll(argv[2]);
    const long long seconds = std::atoll(argv[3]);
    if (memory <= 0 || seconds <= 0)
        return 1;
    // First of all: nothing the PDF does may take more than this, or write a file.
    Limit(RLIMIT_AS, rlim_t(memory));
    Limit(RLIMIT_CPU, rlim_t(seconds));
    Limit(RLIMIT_FSIZE, 0);
    Limit(RLIMIT_CORE, 0);

    QByteArray pdf;
    char buffer[65536];
    for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;)
        pdf.append(buffer, qsizetype(n));
    QCoreApplication app(argc, argv);
    const PdfReading reading = ReadPdfData(pdf, [] { return false; });
    if (reading.outcome != PdfReading::Outcome::Read)
        return 1;
    const QByteArray text = reading.paragraphs.join(QLatin1Char('\n')).toUtf8();
    for (qsizetype done = 0; done < text.size();) {
        // A pipe may take fewer bytes than offered, so the loop goes on from done.
        const ssize_t n = write(STDOUT_FILENO, text.constData() + done, size_t(text.size() - done));
        if (n <= 0)
            return 1;
        done += n;
    }
    return 0;
}
