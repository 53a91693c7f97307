#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/widgets.h"
#include "file_limit.h"
#include "i18n/check_texts.h"
#include "i18n/left_out_texts.h"
#include "i18n/texts.h"
#include "intake/text_decoding.h"
#include "reports/certificate.h"
#include "reports/certificate_background.h"
#include "reports/jpeg.h"
#include "search/check_run.h"
#include "search/sites.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What libjpeg itself reads from a stream's header.
struct JpegFacts
{
    bool ok = false;
    int width = 0, height = 0, components = 0;
    bool progressive = true;
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
};

struct JumpError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

JpegFacts ReadJpegHeader(const QByteArray &data)
{
    JpegFacts facts;
    jpeg_decompress_struct cinfo{};
    JumpError err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JumpError *>(c->err)->jump, 1); };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return facts;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    facts = {true,
             int(cinfo.image_width),
             int(cinfo.image_height),
             cinfo.num_components,
             bool(cinfo.progressive_mode),
             cinfo.jpeg_color_space};
    jpeg_destroy_decompress(&cinfo);
    return facts;
}

// The start-of-frame markers present before the first scan.
QList<int> FrameMarkers(const QByteArray &data)
{
    QList<int> markers;
    for (qsizetype i = 2; i + 3 < data.size();) {
        if (uchar(data[i]) != 0xFF)
            break;
        const int marker = uchar(data[i + 1]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            markers.append(marker);
        if (marker == 0xDA)
            break;
        i += 2 + ((uchar(data[i + 2]) << 8) | uchar(data[i + 3]));
    }
    return markers;
}

int ColourDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels of two same-sized pictures that differ clearly inside a rectangle.
int DifferingPixels(const QImage &a, const QImage &b, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (ColourDistance(a.pixel(x, y), b.pixel(x, y)) > 60)
                ++n;
    return n;
}

// A shown main window at its design size, working in a folder of its own.
struct CertificateWindow : TestWindow
{
    CertificateWindow()
    {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(folder.path());
        window->show();
    }
    ~CertificateWindow() { QDir::setCurrent(oldCwd); }

    QString File() const { return folder.filePath(QStringLiteral("certyfikat.bmp")); }

    // The user's road: certificate button, the dialog's fields, "Ok", then the capture.
    QImage MakeCertificate(const QStringList &fields)
    {
        window->Button9Click();
        QLineEdit *edits[] = {form2->Edit1, form2->Edit2, form2->Edit3, form2->Edit4, form2->Edit5};
        for (int i = 0; i < 5; ++i)
            edits[i]->setText(fields.value(i));
        form2->Button1Click();
        window->Timer5Timer();
        return DecodeJpeg(ReadAll(File()));
    }

    QTemporaryDir folder;
    QString oldCwd;
};

TEST(Certificate, ButtonIsAvailableOnlyForAFinishedCheck)
{
    TestWindow w;
    TKorvex1 &k = *w.window;
    EXPECT_FALSE(k.Button9->isEnabled());
    EXPECT_EQ(k.Timercertyfikat->interval(), 3000);

    k.ComboBox1->setCurrentIndex(1);
    k.RichEdit1->setPlainText(Sentences(2));
    k.BitBtn4Click();
    k.TimercertyfikatTimer();
    EXPECT_FALSE(k.Button9->isEnabled()) << "two sentences left";
    CheckHead(w, kNoResultsPage);
    k.BitBtn1Click();
    k.TimercertyfikatTimer();
    EXPECT_FALSE(k.Button9->isEnabled()) << "stopped with one sentence left";
    k.BitBtn4Click();
    CheckHead(w, kResultsPage);
    EXPECT_TRUE(k.Button9->isEnabled()) << "finished";
    k.TimercertyfikatTimer();
    EXPECT_TRUE(k.Button9->isEnabled());

    // Edits after the end leave the certificate to the check that was made.
    k.RichEdit1->setPlainText(Sentences(3));
    EXPECT_TRUE(k.Button9->isEnabled());

    // A new check takes it back until it has finished in turn; so does Clear.
    k.BitBtn4Click();
    k.TimercertyfikatTimer();
    EXPECT_FALSE(k.Button9->isEnabled()) << "a new check under way";
    CheckHead(w, kResultsPage);
    k.Button8Click();
    k.TimercertyfikatTimer();
    EXPECT_FALSE(k.Button9->isEnabled()) << "cleared midway";
}

// The certificate carries the figures of the check that finished, not of the text edited
// since.
TEST(Certificate, DescribesTheFinishedCheck)
{
    TestWindow w;
    TKorvex1 &k = *w.window;
    k.ComboBox1->setCurrentIndex(1);
    const QString text = Sentences(3);
    k.RichEdit1->setPlainText(text);
    k.BitBtn4Click();
    CheckHead(w, kResultsPage);
    CheckHead(w, kNoResultsPage);
    CheckHead(w, kNoResultsPage);
    k.RichEdit1->setPlainText(Sentences(5));
    k.Button9Click();
    EXPECT_EQ(k.Label23->text(), QStringLiteral("3"));
    EXPECT_EQ(k.Label24->text(),
              QString::number(CountCharacters(QString(text).replace(u'\n', QStringLiteral("\r\n")))));
    EXPECT_EQ(k.Gauge2->Text(), QStringLiteral("33%"));
}

// The dialog as a keyboard user meets it: Tab goes down the four title lines and the name,
// then to "Ok"; Escape calls the certificate off and gives the text box back.
TEST(Certificate, DialogTabOrderAndEscape)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    TForm2 &f = *w.form2;
    k.Button9Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Edit1->setFocus();
    const QWidget *const order[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Button1};
    for (const QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(k.Panel4->isVisible());
    EXPECT_TRUE(k.RichEdit1->isVisible());
    EXPECT_FALSE(k.Timer5->isActive());
    EXPECT_FALSE(QFile::exists(w.File()));
    EXPECT_TRUE(w.messages->asked.isEmpty());

    // Opened again, it begins at the first line, whatever field it was left in.
    k.Button9Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
}

// One "Ok", one certificate: the dialog closes, and nothing later captures the window
// without the certificate on it.
TEST(Certificate, OkWritesOnceAndCloses)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    w.messages->answer = false;
    k.Button9Click();
    w.form2->Edit1->setText(QStringLiteral("Title"));
    QTest::keyClick(w.form2->Button1, Qt::Key_Space);
    EXPECT_FALSE(w.form2->isVisible());
    k.Timer5Timer();
    ASSERT_EQ(w.messages->asked.size(), 1);
    const QByteArray written = ReadAll(w.File());
    ASSERT_FALSE(written.isEmpty());
    EXPECT_FALSE(k.Panel4->isVisible());

    // An "Ok" that comes anyway after the certificate is done (a second press on its way).
    w.form2->Button1Click();
    k.Timer5Timer();
    EXPECT_EQ(w.messages->asked.size(), 1);
    EXPECT_EQ(ReadAll(w.File()), written);
}

TEST(Certificate, ButtonShowsThePanelAndTheDialogWithoutBlocking)
{
    TestWindow w;
    TKorvex1 &k = *w.window;
    k.show();
    // 3 of 40 sentences found.
    k.RichEdit1->setPlainText(Sentences(40));
    k.BitBtn4Click();
    for (int i = 0; i < 3; ++i)
        CheckHead(w, kResultsPage);
    k.BitBtn1Click();

    for (int index : {0, 2, 4}) {
        k.ComboBox1->setCurrentIndex(index);
        k.Button9Click();
        EXPECT_EQ(k.Panel5->isVisibleTo(k.Panel4), index != 0) << index;
        EXPECT_EQ(k.Panel6->isVisibleTo(k.Panel4), index != 0) << index;
    }
    EXPECT_TRUE(k.Panel4->isVisible());
    EXPECT_EQ(k.Label17->text(), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(k.Label17->width(), 90);
    EXPECT_EQ(k.Label23->width(), 99);
    EXPECT_EQ(k.Label24->width(), 99);
    EXPECT_EQ(k.Label18->width(), 531);
    EXPECT_EQ(k.Label28->width(), 531);
    EXPECT_EQ(k.Gauge2->Progress(), 3);
    EXPECT_EQ(k.Gauge2->Text(), QLatin1String("7%"));
    EXPECT_TRUE(w.form2->isVisible());
    EXPECT_FALSE(w.form2->isModal());
    EXPECT_EQ(w.form2->size(), QSize(300, 237));
}

TEST(Certificate, DialogLimitsCopiesBlanksAndRemembers)
{
    TestWindow w;
    TKorvex1 &k = *w.window;
    TForm2 &f = *w.form2;
    k.Button9Click();

    const QString sixty(60, QLatin1Char('t'));
    QTest::keyClicks(f.Edit1, sixty);
    QTest::keyClicks(f.Edit4, sixty);
    QTest::keyClicks(f.Edit5, sixty);
    EXPECT_EQ(f.Edit1->text().size(), 55);
    EXPECT_EQ(f.Edit4->text().size(), 55);
    EXPECT_EQ(f.Edit5->text().size(), 40);
    f.Edit2->setText(QStringLiteral("Druga linia tytułu"));

    f.Button1Click();
    EXPECT_EQ(k.Label18->text(), QString(55, QLatin1Char('t')));
    EXPECT_EQ(k.Label27->text(), QStringLiteral("Druga linia tytułu"));
    EXPECT_EQ(k.Label28->text(), QString()) << "an empty field blanks the dotted line";
    EXPECT_EQ(k.Label29->text(), QString(55, QLatin1Char('t')));
    EXPECT_EQ(k.Label30->text(), QString(40, QLatin1Char('t')));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(k.Timer5->isActive());
    EXPECT_EQ(k.Timer5->interval(), 222);
    k.Timer5->stop();

    k.Button9Click(); // reopened: the last texts are still there
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("Druga linia tytułu"));
    EXPECT_EQ(f.Edit5->text(), QString(40, QLatin1Char('t')));
}

TEST(Certificate, OkLeadsToOneCaptureAfterTheDelay)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    w.messages->answer = true;
    k.Button9Click();
    w.form2->Button1Click();
    ASSERT_TRUE(testing_wait::WaitUntil([&] { return !w.messages->asked.isEmpty(); }, 3000));
    EXPECT_FALSE(k.Timer5->isActive());
    EXPECT_TRUE(QFile::exists(w.File()));
    EXPECT_EQ(w.desktop->opened, QStringList{QStringLiteral("certyfikat.bmp")});
    EXPECT_FALSE(k.Panel4->isVisible());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_EQ(w.messages->asked.size(), 1);
}

TEST(Certificate, FileIsABaselineColourJpegOfThePanel)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    ASSERT_EQ(k.size(), QSize(784, 670 + 22)); // the design size under the menu bar
    k.ComboBox1->setCurrentIndex(1);

    const QImage blank = w.MakeCertificate({});
    const QByteArray data = ReadAll(w.File());
    const JpegFacts facts = ReadJpegHeader(data);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(facts.width, 694);
    EXPECT_EQ(facts.height, 515);
    EXPECT_EQ(facts.components, 3);
    EXPECT_EQ(facts.colourSpace, JCS_YCbCr);
    EXPECT_FALSE(facts.progressive);
    EXPECT_EQ(FrameMarkers(data), QList<int>{0xC0}) << "baseline, sequential";
    EXPECT_EQ(w.messages->asked, QStringList{QStringLiteral("certificate|Saved the file, open it now ?")});
    EXPECT_TRUE(w.desktop->opened.isEmpty()) << "the user answered No";
    EXPECT_FALSE(k.Panel4->isVisible());

    // The background shows at its place (the picture sits at (1, 1) of the panel), and
    // the panel's white shows right of it.
    const QImage background = CertificateBackground();
    ASSERT_EQ(background.size(), QSize(680, 483));
    ASSERT_EQ(blank.size(), QSize(694, 515));
    const QPoint places[] = {{12, 240}, {22, 22}, {340, 40}, {100, 355}, {604, 368}, {660, 470}};
    for (const QPoint &p : places)
        EXPECT_LE(ColourDistance(blank.pixel(p + QPoint(1, 1)), background.pixel(p)), 24)
            << p.x() << "," << p.y();
    EXPECT_LE(ColourDistance(blank.pixel(688, 200), qRgb(255, 255, 255)), 8);
    EXPECT_GT(qBlue(blank.pixel(13, 241)), qRed(blank.pixel(13, 241)) + 60) << "a blue border";

    // What was typed and the figures appear; the heading area does not change.
    // The figures are those of a finished check.
    k.RichEdit1->setPlainText(Sentences(3));
    k.BitBtn4Click();
    for (int i = 0; i < 3; ++i)
        CheckHead(w, kNoResultsPage);
    ASSERT_TRUE(k.Run().IsFinished());
    const QImage typed = w.MakeCertificate({QStringLiteral("Wpływ kotów na internet"), QString(), QString(),
                                            QStringLiteral("Rozprawa"), QStringLiteral("Jan Kowalski")});
    ASSERT_EQ(typed.size(), blank.size());
    if (qEnvironmentVariableIsSet("KORVEX_KEEP_CERTIFICATE")) {
        blank.save(QStringLiteral("/tmp/cert_blank.png"));
        typed.save(QStringLiteral("/tmp/cert_typed.png"));
    }
    EXPECT_GT(DifferingPixels(blank, typed, QRect(72, 208, 524, 28)), 100) << "title line 1";
    EXPECT_GT(DifferingPixels(blank, typed, QRect(72, 280, 524, 28)), 50) << "title line 4";
    EXPECT_GT(DifferingPixels(blank, typed, QRect(72, 400, 228, 27)), 50) << "author";
    EXPECT_GT(DifferingPixels(blank, typed, QRect(432, 344, 40, 22)), 10) << "sentence count";
    EXPECT_EQ(DifferingPixels(blank, typed, QRect(168, 72, 353, 57)), 0) << "heading";
}

// The picture keeps its size, but the window shows in it only down to the certificate
// panel's bottom edge: no band of the progress bar or the strip below.
TEST(Certificate, PictureShowsThePanelAndNothingBelowIt)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    k.ProgressBar1->SetMax(4);
    k.ProgressBar1->SetPosition(4); // a full bar, as after a check
    const QImage picture = w.MakeCertificate({QStringLiteral("Tytuł")});
    ASSERT_EQ(picture.size(), QSize(694, 515));

    k.Panel4->show();
    const QImage panel = k.Panel4->grab().toImage().convertToFormat(QImage::Format_RGB888);
    // The picture starts at the panel's top, under the menu bar.
    const int panelTop = k.Panel4->mapTo(&k, QPoint(0, 0)).y();
    const int panelBottom = k.Panel4->mapTo(&k, QPoint(0, k.Panel4->height())).y() - panelTop;
    ASSERT_EQ(panelTop, 22);
    ASSERT_EQ(panelBottom, 504);
    // The panel's own bottom rows, its bevel included, end the window's part.
    for (const int y : {panelBottom - 40, panelBottom - 1})
        for (const int x : {5, 200, 690})
            EXPECT_LE(ColourDistance(picture.pixel(x, y), panel.pixel(x, y)), 24) << x << "," << y;
    // Below it, where the progress bar was, only the panel's white.
    int coloured = 0;
    for (int y = panelBottom; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            coloured += ColourDistance(picture.pixel(x, y), qRgb(255, 255, 255)) > 24;
    EXPECT_EQ(coloured, 0);
}

TEST(Certificate, FailedWriteReportsKeepsOldFileAndPanel)
{
    CertificateWindow w;
    TKorvex1 &k = *w.window;
    k.ComboBox1->setCurrentIndex(5);
    {
        QFile old(w.File());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous certificate");
    }
    {
        FileSizeLimit limit(1024);
        w.MakeCertificate({QStringLiteral("Tytul")});
    }
    EXPECT_EQ(w.messages->errors, QStringList{i18n::CertificateWriteError(5)});
    EXPECT_EQ(w.messages->errors.value(0), QStringLiteral("erreur d ecriture..."));
    EXPECT_TRUE(w.messages->asked.isEmpty());
    EXPECT_TRUE(k.Panel4->isVisible());
    EXPECT_EQ(ReadAll(w.File()), QByteArray("previous certificate"));
    EXPECT_EQ(QDir(w.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("certyfikat.bmp")});

    // A window too small to leave a picture fails the same way.
    k.setMinimumSize(0, 0);
    k.resize(80, 150);
    k.Button12Click();
    EXPECT_EQ(w.messages->errors.size(), 2);
    EXPECT_EQ(ReadAll(w.File()), QByteArray("previous certificate"));
}

TEST(Jpeg, EncodesBaselineColourAndRejectsWhatItCannotRead)
{
    QImage image(33, 17, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 30));
    const std::optional<QByteArray> data = EncodeJpeg(image, 90);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(FrameMarkers(*data), QList<int>{0xC0});
    const QImage back = DecodeJpeg(*data);
    ASSERT_EQ(back.size(), image.size());
    EXPECT_LE(ColourDistance(back.pixel(16, 8), qRgb(200, 40, 30)), 6);

    EXPECT_FALSE(EncodeJpeg(QImage(), 90).has_value());
    EXPECT_TRUE(DecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(DecodeJpeg(QByteArray("not a picture at all")).isNull());
}

} // namespace

namespace {

QString TwoSentencesALine(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("Sentence number %1 is long enough to become a search phrase on the web. "
                              "Its second half %1 is long enough to be searched on its own too.")
                   .arg(i);
    return out.join(u'\n');
}

// The certificate's figures are the check's: the sentences checked (not the text's lines),
// how many were found and their share, the possible matches apart and never counted, the
// date and the site searched.
TEST(Certificate, FiguresAreTheChecks)
{
    const struct
    {
        const char *name;
        int site;
        QString text; // sentences, one a line, and lines that hold none
        QStringList pages;
        const char *sentences, *found, *share, *possible;
    } cases[] = {
        // Two sentences a line and two headings: 6 lines, 8 sentences.
        {"more sentences than lines",
         0,
         TwoSentencesALine(4) + QStringLiteral("\nChapter 1\nChapter 2"),
         {kResultsPage, kPossiblePage, kNoResultsPage, kResultsPage, kNoResultsPage, kPossiblePage,
          kNoResultsPage, kNoResultsPage},
         "8",
         "2",
         "25%",
         "2"},
        // Short lines that hold no sentence: 3 sentences among 7 lines.
        {"fewer sentences than lines",
         1,
         QStringLiteral("Title\n\n") + Sentences(3) + QStringLiteral("\n\nThe end"),
         {kResultsPage, kNoResultsPage, kNoResultsPage},
         "3",
         "1",
         "33%",
         "0"},
        {"nothing found", 5, Sentences(2), {kPossiblePage, kNoResultsPage}, "2", "0", "0%", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w;
        TKorvex1 &k = *w.window;
        k.resize(784, 670);
        k.show();
        k.ComboBox1->setCurrentIndex(c.site);
        k.ComboBox1Change();
        k.RichEdit1->setPlainText(c.text);
        k.BitBtn4Click();
        for (const QString &page : c.pages)
            CheckHead(w, page);
        ASSERT_TRUE(k.Run().IsFinished());
        k.Button9Click();
        k.Panel4->grab().save(QStringLiteral("/tmp/korvex-certificate-%1.png").arg(c.site));
        EXPECT_EQ(k.Label23->text(), QLatin1String(c.sentences));
        EXPECT_EQ(k.Gauge2->Text(), QLatin1String(c.share));
        EXPECT_EQ(k.certFound->text(), i18n::CertificateFound(c.site, QString::fromLatin1(c.found).toInt()));
        EXPECT_EQ(k.certPossible->text(),
                  i18n::CertificatePossible(c.site, QString::fromLatin1(c.possible).toInt()));
        EXPECT_EQ(k.certSite->text(),
                  i18n::CertificateSite(c.site, QString::fromLatin1(Site(c.site).domain)));
        // Both switches are on unless the user has turned them off: the certificate says so.
        EXPECT_EQ(k.certLeftOut->text(), i18n::CertificateLeftOut(c.site, true, true));
    }
}

} // namespace
