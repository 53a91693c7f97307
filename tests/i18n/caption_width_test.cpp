#include "app/fit_button.h"
#include "app/widgets.h"
#include "support/fakes.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

int Advance(const QWidget *w, const QString &text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text);
}

int PixelSize(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

class CaptionWidths : public ::testing::TestWithParam<int>
{
};

// Every caption of the seven languages, drawn in the face its control uses, within the
// control (or before the control that follows it), at the places and sizes of the design
// and at a size that still reads.
TEST_P(CaptionWidths, EveryCaptionFitsItsControl)
{
    const int index = GetParam();
    TestWindow t;
    TKorvex1 &w = *t.window;
    w.show();
    w.ComboBox1->setCurrentIndex(index);
    w.ComboBox1Change();

    for (QPushButton *button : {w.BitBtn4, w.BitBtn1, w.BitBtn2, w.BitBtn3, w.Button8, w.Button9}) {
        SCOPED_TRACE(button->objectName().toStdString() + ": " + button->text().toStdString());
        auto *fit = qobject_cast<TFitButton *>(button);
        ASSERT_NE(fit, nullptr);
        const FittedCaption drawn = fit->Fitted();
        const QSize extent = CaptionExtent(drawn);
        EXPECT_LE(extent.width(), fit->CaptionRoom().width());
        EXPECT_LE(extent.height(), fit->CaptionRoom().height());
        EXPECT_GE(PixelSize(drawn.font), 8);
        EXPECT_EQ(drawn.lines.join(QLatin1Char(' ')), button->text()); // every word is drawn
    }

    // Labels that size themselves end before the control that follows them.
    const std::pair<QLabel *, QWidget *> before[] = {
        {w.Labelodliczanie, w.Label2}, {w.Label2, w.Labellinijki}, {w.Label1, w.Gauge1},
        {w.Label20, w.Label23},        {w.Label21, w.Label24},     {w.Label22, w.Gauge2},
        {w.Label19, w.Label26},
    };
    for (const auto &[label, next] : before) {
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        EXPECT_LE(label->x() + Advance(label, label->text()), next->x());
        EXPECT_GE(PixelSize(label->font()), 8);
    }
    // The certificate's free-standing lines stay on its picture.
    const int pictureRight = w.Image1->x() + w.Image1->pixmap().width();
    for (QLabel *label : {w.Label3, w.Label16, w.Label26}) {
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        EXPECT_LE(label->x() + Advance(label, label->text()), pictureRight);
        EXPECT_GE(PixelSize(label->font()), 10);
    }
    // Controls of fixed size hold their captions whole.
    for (QLabel *label : {w.Panel5, w.Panel6, w.Form2->Label1, w.Form2->Label2}) {
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        EXPECT_LE(Advance(label, label->text()), label->width());
        EXPECT_LE(QFontMetrics(label->font()).height(), label->height());
        EXPECT_GE(PixelSize(label->font()), 8);
    }

    // Every site name shows whole in the selector.
    QStyleOptionComboBox option;
    option.initFrom(w.ComboBox1);
    const QRect field =
        w.ComboBox1->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w.ComboBox1);
    for (int i = 0; i < w.ComboBox1->count(); ++i)
        EXPECT_LE(Advance(w.ComboBox1, w.ComboBox1->itemText(i)), field.width()) << w.ComboBox1->itemText(i).toStdString();
    EXPECT_GE(PixelSize(w.ComboBox1->font()), 8);
    EXPECT_EQ(w.ComboBox1->geometry(), QRect(432, 5, 81, w.ComboBox1->height()));
}

std::string SiteName(const ::testing::TestParamInfo<int> &info)
{
    static const char *const kNames[] = {"Polish", "International", "German", "Italian",
                                         "British", "French", "Spanish"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(AllSites, CaptionWidths, ::testing::Range(0, 7), SiteName);

// A caption that fits keeps the design's face; only those that do not change.
TEST(CaptionFit, OnlyWhatDoesNotFitChanges)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    const FittedCaption fits = FitCaption(QStringLiteral("Start"), font, QSize(90, 20), 8, 2);
    EXPECT_EQ(fits.font, font);
    EXPECT_EQ(fits.lines, QStringList{QStringLiteral("Start")});

    const QString longer = QStringLiteral("Charger le texte a partir du fichier");
    const FittedCaption twoLines = FitCaption(longer, font, QSize(93, 21), 8, 2);
    EXPECT_EQ(twoLines.lines.join(QLatin1Char(' ')), longer);
    EXPECT_EQ(twoLines.lines.size(), 2);
    EXPECT_LE(CaptionExtent(twoLines).width(), 93);

    const FittedCaption oneLine = FitCaption(longer, font, QSize(93, 21), 8, 1);
    EXPECT_EQ(oneLine.lines.size(), 1);
}

} // namespace
