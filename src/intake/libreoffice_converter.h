#pragma once

#include "app/services.h"

#include <QString>
#include <QStringList>

// Turns documents into HTML by running LibreOffice headless, one process per document.
// Each run gets its own throw-away user profile, so it neither waits for nor disturbs a
// LibreOffice the user has open, and leaves nothing behind. A run that overstays the time
// limit is killed together with every process it started.
class LibreOfficeConverter final : public IDocumentConverter
{
public:
    struct Options
    {
        QString program; // empty: look for soffice on the PATH and in the usual places
        int timeoutMs = 60'000;
    };

    LibreOfficeConverter();
    explicit LibreOfficeConverter(Options options);

    Conversion Convert(const QString &path) override;
    // The HTML alone, or nothing whatever went wrong.
    std::optional<QString> ToHtml(const QString &path);

    // The soffice found on this machine, or an empty text.
    static QString FindProgram();
    // The arguments of one conversion; the input is made absolute so that no file name
    // can pass for an option.
    static QStringList Arguments(const QString &profileDir, const QString &outDir, const QString &input);

private:
    Options m_options;
};

// The HTML LibreOffice wrote, without its pictures: they sit in files beside it that are
// gone once the conversion's folder is removed, and in the text box each would become an
// object character in the middle of the text.
QString HtmlWithoutImages(const QString &html);
