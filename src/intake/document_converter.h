#pragma once

#include <QObject>
#include <QString>

// What became of a document's conversion.
struct Conversion
{
    enum class Outcome {
        Converted, // html holds the document
        Missing,   // no converter program on this machine
        Failed,    // the converter ran and gave nothing usable (an error, a crash, its time limit)
    };
    Outcome outcome = Outcome::Failed;
    QString html;
};

// Turns a document file into HTML that a rich-text box can show. A conversion can take
// long (a converter starting, a big document), so it runs while the window goes on.
class IDocumentConverter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IDocumentConverter() override = default;
    // Starts converting; Finished follows once, from the event loop, unless Cancel comes
    // first. One conversion at a time: a Start during another one cancels it.
    virtual void Start(const QString &path) = 0;
    // Ends the conversion under way at once, with everything it started; nothing follows.
    virtual void Cancel() = 0;
    virtual bool Busy() const = 0;

signals:
    void Finished(const Conversion &conversion);
};
