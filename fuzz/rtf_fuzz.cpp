// Fuzz target for our RTF reader: any bytes must read to the end without a crash, a hang
// or a sanitizer report.
#include "intake/rtf_reader.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Formats and fonts want a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before after"));
    QTextCursor cursor(&doc);
    cursor.setPosition(7);
    ReadRtf(rtf, cursor);
    // Reading the result back walks every block and fragment the reader made.
    if (doc.toRawText().size() < 12)
        std::abort();
    return 0;
}
