#pragma once

#include <QString>

#include <optional>

// Turns a document file into HTML that a rich-text box can show.
class IDocumentConverter
{
public:
    virtual ~IDocumentConverter() = default;
    // Returns the HTML, or nothing when the converter is missing, fails or times out.
    virtual std::optional<QString> ToHtml(const QString &path) = 0;
};
