#include "intake/document_source.h"
#include "intake_window.h"
#include "pdf_maker.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(DocumentArgument, NamesTheFileAsAnAbsolutePath)
{
    const QString cwd = QStringLiteral("/home/ala/prace");
    const struct
    {
        const char *name;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"nothing named", {}, QString()},
        {"relative to the working folder", {QStringLiteral("rozdzial 1.docx")},
         QStringLiteral("/home/ala/prace/rozdzial 1.docx")},
        {"absolute", {QStringLiteral("/tmp/../tmp/a.txt")}, QStringLiteral("/tmp/a.txt")},
        {"a file address", {QStringLiteral("file:///tmp/z%C5%BC%20b.odt")}, QStringLiteral("/tmp/zż b.odt")},
        {"unknown options pass", {QStringLiteral("--verbose"), QStringLiteral("a.rtf")},
         QStringLiteral("/home/ala/prace/a.rtf")},
        {"a dash name after --", {QStringLiteral("--"), QStringLiteral("-notes.txt")},
         QStringLiteral("/home/ala/prace/-notes.txt")},
        {"the first of several", {QStringLiteral("a.txt"), QStringLiteral("b.txt")},
         QStringLiteral("/home/ala/prace/a.txt")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocumentArgument(c.arguments, cwd), c.expected) << c.name;
}

QMimeData *Drag(const QList<QUrl> &urls, const QString &text = QString())
{
    auto *mime = new QMimeData;
    if (!urls.isEmpty())
        mime->setUrls(urls);
    if (!text.isEmpty())
        mime->setText(text);
    return mime;
}

// Sends a whole drag and drop to a widget, as the desktop does; true when it took the drop.
bool DropOn(QWidget *target, QMimeData *mime)
{
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

class DroppedFiles : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    IntakeWindow w;
};

TEST_F(DroppedFiles, AFileDroppedOnTheTextBoxOrTheWindowIsLoaded)
{
    const QString first = WriteFile(m_dir, QStringLiteral("first.txt"), "Pierwszy tekst.");
    const QString second = WriteFile(m_dir, QStringLiteral("second.rtf"), "{\\rtf1 Drugi {\\b tekst}.}");
    w->show();
    w->RichEdit1->setPlainText(QStringLiteral("typed"));
    new QTreeWidgetItem(w->ListView1, {QStringLiteral("found"), QStringLiteral("http://x/")});

    std::unique_ptr<QMimeData> mime(Drag({QUrl::fromLocalFile(first)}, QUrl::fromLocalFile(first).toString()));
    EXPECT_TRUE(DropOn(w->RichEdit1->viewport(), mime.get()));
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Pierwszy tekst."));
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0); // loaded as the load button does

    // Several files, one of them not local: the first local one counts.
    mime.reset(Drag({QUrl(QStringLiteral("https://example.com/x.txt")), QUrl::fromLocalFile(second)}));
    EXPECT_TRUE(DropOn(w.window.get(), mime.get()));
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Drugi tekst."));
    EXPECT_TRUE(w.messages->errors.isEmpty());

    // A PDF goes to the PDF reader: its text, not its bytes.
    const QString third = WriteFile(m_dir, QStringLiteral("third.pdf"), MakePdf({{QStringLiteral("Trzeci tekst.")}}));
    mime.reset(Drag({QUrl::fromLocalFile(third)}));
    EXPECT_TRUE(DropOn(w->RichEdit1->viewport(), mime.get()));
    WaitForLoad(*w);
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Trzeci tekst."));
    EXPECT_TRUE(w.messages->errors.isEmpty());

    // A file that is gone by the time it is dropped is reported as a load reports it.
    mime.reset(Drag({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.txt")))}));
    EXPECT_TRUE(DropOn(w->RichEdit1->viewport(), mime.get()));
    WaitForLoad(*w);
    ASSERT_EQ(w.messages->errors.size(), 1);
    EXPECT_TRUE(w.messages->errors.first().contains(QStringLiteral("gone.txt")));
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("Trzeci tekst."));
}

TEST_F(DroppedFiles, TextAndWebAddressesAreStillDroppedAsText)
{
    w->show();
    std::unique_ptr<QMimeData> mime(Drag({}, QStringLiteral("wklejone")));
    EXPECT_TRUE(DropOn(w->RichEdit1->viewport(), mime.get()));
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("wklejone"));

    // The window itself takes no drop that is not a local file.
    mime.reset(Drag({QUrl(QStringLiteral("https://example.com/"))}));
    EXPECT_FALSE(DropOn(w.window.get(), mime.get()));
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("wklejone"));
}

} // namespace
