#include "app/document_loading.h"
#include "intake/libreoffice_converter.h"
#include "intake_window.h"
#include "search/check_run.h"
#include "support/wait.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Plays soffice: notes its own pid and that of a child it starts (as the real launcher
// starts the office), notes its work folder, and converts only once the test lets it.
QByteArray SlowConverterScript(const QString &pids, const QString &outNote, const QString &release)
{
    return "echo $$ > '" + pids.toUtf8() + "'\n"
           "sleep 1000 &\n"
           "echo $! >> '" + pids.toUtf8() + "'\n"
           "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
           "echo \"$out\" > '" + outNote.toUtf8() + "'\n"
           "while [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.05; done\n"
           "printf '<p>Converted <b>text</b></p>' > \"$out/doc.html\"\n";
}

class Loading : public ::testing::Test
{
protected:
    Loading()
        : m_program(WriteScript(m_dir, QStringLiteral("soffice"),
                                SlowConverterScript(Pids(), Note(), Release())))
    {
    }
    QString Pids() const { return m_dir.filePath(QStringLiteral("pids")); }
    QString Note() const { return m_dir.filePath(QStringLiteral("out")); }
    QString Release() const { return m_dir.filePath(QStringLiteral("release")); }

    std::unique_ptr<IntakeWindow> MakeWindow()
    {
        return std::make_unique<IntakeWindow>(
            std::make_shared<LibreOfficeConverter>(LibreOfficeConverter::Options{m_program, 60'000}));
    }
    // Waits until the stand-in runs, and gives its processes and its work folder.
    QList<qint64> RunningConverter()
    {
        EXPECT_TRUE(testing_wait::WaitUntil(
            [&] { return ReadAll(Pids()).count('\n') == 2 && QFileInfo::exists(Note()); }, 30'000));
        QList<qint64> pids;
        for (const QByteArray &line : ReadAll(Pids()).split('\n'))
            if (!line.isEmpty())
                pids << line.toLongLong();
        return pids;
    }
    QString WorkFolder() const { return QFileInfo(QString::fromUtf8(ReadAll(Note()).trimmed())).path(); }
    void ExpectEnded(const QList<qint64> &pids, const QString &work)
    {
        for (const qint64 pid : pids)
            EXPECT_TRUE(WaitUntil([&] { return !ProcessAlive(pid); }, 10'000)) << "left running: " << pid;
        EXPECT_FALSE(work.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(work)) << "left behind: " << work.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_program;
};

TEST_F(Loading, AConversionRunsWhileTheWindowGoesOnAndNothingRacesIt)
{
    auto w = MakeWindow();
    TKorvex1 &k = **w;
    k.show();
    k.RichEdit1->setPlainText(QStringLiteral("the text so far"));
    new QTreeWidgetItem(k.ListView1, {QStringLiteral("found"), QStringLiteral("http://x/")});
    const QString doc = WriteFile(m_dir, QStringLiteral("praca.docx"), "PK\x03\x04 zipped");
    w->chooser->next = doc;

    k.BitBtn2Click();
    ASSERT_TRUE(k.IsLoadingDocument());
    const QList<qint64> pids = RunningConverter();
    const QString work = WorkFolder();
    EXPECT_TRUE(QFileInfo::exists(work));

    // The event loop goes on: a timer fires while LibreOffice works.
    bool ticked = false;
    QTimer::singleShot(30, [&] { ticked = true; });
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return ticked; }, 5'000));
    EXPECT_TRUE(k.IsLoadingDocument());

    // What the user sees: the converting state with the file's name, a busy cursor and a
    // way out; the text is as it was.
    LoadingState *loading = k.DocumentLoading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->Panel()->isVisible());
    EXPECT_TRUE(loading->PanelText()->text().contains(QStringLiteral("praca.docx")));
    EXPECT_TRUE(loading->PanelText()->text().contains(QStringLiteral("LibreOffice")));
    EXPECT_EQ(loading->CancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(k.RichEdit1->toPlainText(), QStringLiteral("the text so far"));

    // Nothing races the conversion: no second load, no Start, no typing.
    EXPECT_FALSE(k.BitBtn2->isEnabled());
    EXPECT_FALSE(k.BitBtn4->isEnabled());
    EXPECT_TRUE(k.RichEdit1->isReadOnly());
    k.LoadDocument(WriteFile(m_dir, QStringLiteral("other.txt"), "other"));
    EXPECT_EQ(loading->Loader().Path(), doc);
    k.BitBtn4Click();
    EXPECT_FALSE(k.Timer3->isActive());
    EXPECT_TRUE(k.Run().Queue().IsEmpty());

    QFile(Release()).open(QIODevice::WriteOnly);
    WaitForLoad(k);
    EXPECT_EQ(k.RichEdit1->toPlainText(), QStringLiteral("Converted text"));
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(loading->Panel()->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(k.BitBtn2->isEnabled());
    EXPECT_TRUE(k.BitBtn4->isEnabled());
    EXPECT_FALSE(k.RichEdit1->isReadOnly());
    EXPECT_TRUE(w->messages->errors.isEmpty());
    ExpectEnded(pids, work);
}

TEST_F(Loading, CancelEndsTheConverterAndKeepsEverything)
{
    auto w = MakeWindow();
    TKorvex1 &k = **w;
    k.show();
    k.RichEdit1->setPlainText(QStringLiteral("the text so far"));
    new QTreeWidgetItem(k.ListView1, {QStringLiteral("found"), QStringLiteral("http://x/")});
    k.ComboBox1->setCurrentIndex(2);
    k.LoadDocument(WriteFile(m_dir, QStringLiteral("arbeit.odt"), "PK\x03\x04 zipped"));
    const QList<qint64> pids = RunningConverter();
    const QString work = WorkFolder();
    EXPECT_EQ(k.DocumentLoading()->CancelButton()->text(), QStringLiteral("Abbrechen"));

    QTest::mouseClick(k.DocumentLoading()->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(k.IsLoadingDocument());
    ExpectEnded(pids, work);
    EXPECT_EQ(k.RichEdit1->toPlainText(), QStringLiteral("the text so far"));
    EXPECT_EQ(k.ListView1->topLevelItemCount(), 1);
    EXPECT_TRUE(w->messages->errors.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(k.BitBtn2->isEnabled());
    EXPECT_TRUE(k.BitBtn4->isEnabled());
    EXPECT_FALSE(k.RichEdit1->isReadOnly());

    // The converter is free again: the next load runs.
    QFile::remove(Pids());
    QFile::remove(Note());
    QFile(Release()).open(QIODevice::WriteOnly);
    k.LoadDocument(WriteFile(m_dir, QStringLiteral("again.odt"), "PK\x03\x04 zipped"));
    WaitForLoad(k);
    EXPECT_EQ(k.RichEdit1->toPlainText(), QStringLiteral("Converted text"));
}

TEST_F(Loading, TheConverterEndsWithTheWindow)
{
    auto w = MakeWindow();
    (*w)->show();
    (*w)->LoadDocument(WriteFile(m_dir, QStringLiteral("praca.doc"), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    const QList<qint64> pids = RunningConverter();
    const QString work = WorkFolder();
    w.reset();
    ExpectEnded(pids, work);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A reading that cannot end until the test says so: the file is a named pipe.
TEST_F(Loading, AReadingCanBeCalledOffAndItsLateResultIsDropped)
{
    const QString fifo = m_dir.filePath(QStringLiteral("slow.txt"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    IntakeWindow w;
    w->show();
    w->RichEdit1->setPlainText(QStringLiteral("kept"));
    w->LoadDocument(fifo);
    ASSERT_TRUE(w->IsLoadingDocument());
    EXPECT_TRUE(w->DocumentLoading()->PanelText()->text().contains(QStringLiteral("slow.txt")));

    w->DocumentLoading()->Cancel();
    EXPECT_FALSE(w->IsLoadingDocument());
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("kept"));

    {
        QFile writer(fifo);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.write("arrives too late");
    }
    EXPECT_TRUE(testing_wait::WaitUntil([&] { return w->DocumentLoading()->Loader().ThreadsRunning() == 0; },
                                        10'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->RichEdit1->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(w.messages->errors.isEmpty());
}

} // namespace
