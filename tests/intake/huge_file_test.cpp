#include "intake_window.h"

#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

// Files nobody should load, loaded anyway: the program must neither crash nor get stuck,
// and the window must stay usable afterwards.

TEST(UnfitFiles, FiftyMegabytesOfRandomBytesLoadAndTheWindowStaysUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("noise.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QRandomGenerator rng(20261215);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int mb = 0; mb < 50; ++mb) {
            rng.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
            ASSERT_EQ(f.write(block), block.size());
        }
    }
    IntakeWindow w;
    w.chooser->next = path;
    w->show();
    w->BitBtn2Click();
    // The click returns at once; the reading goes on beside the window.
    EXPECT_TRUE(w->IsLoadingDocument());
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty());
    EXPECT_FALSE(w->RichEdit1->document()->isEmpty());
    // Still responsive: Clear empties the box and the buttons follow.
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    EXPECT_TRUE(w->RichEdit1->document()->isEmpty());
    EXPECT_FALSE(w->BitBtn4->isEnabled());
}

TEST(UnfitFiles, ARealPdfIsReadAsTextNotAsItsBytes)
{
    // A real PDF, written by LibreOffice from the HTML fixture and kept with the fixtures;
    // only its second page has a text layer.
    const QString pdf = IntakeFixture(QStringLiteral("sample.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.read(5) == "%PDF-");
    f.close();

    IntakeWindow w;
    w.chooser->next = pdf;
    w->BitBtn2Click();
    WaitForLoad(*w);
    EXPECT_TRUE(w.messages->errors.isEmpty());
    EXPECT_EQ(w->RichEdit1->toPlainText(), QString::fromUtf8("Zażółć gęślą jaźń."));
    EXPECT_TRUE(w->Button8->isEnabled());
}
