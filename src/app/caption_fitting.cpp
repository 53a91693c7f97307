#include "app/caption_fitting.h"

#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/caption_fit.h"

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>

namespace {

constexpr int kStripMinPixels = 8;
constexpr int kCertificateMinPixels = 10;
constexpr int kGap = 2; // between a caption and the control after it

// The font a control was designed with, kept the first time its caption is fitted so
// that every later fitting starts from it again.
QFont DesignFont(QWidget *w)
{
    static const char kProperty[] = "korvexDesignFont";
    const QVariant kept = w->property(kProperty);
    if (kept.isValid())
        return kept.value<QFont>();
    w->setProperty(kProperty, w->font());
    return w->font();
}

// A label that sizes itself to its caption and must end before `right`.
void FitBefore(QLabel *label, int right, int minPixels)
{
    const QSize room(right - kGap - label->x(), 1 << 16);
    label->setFont(FitCaption(label->text(), DesignFont(label), room, minPixels).font);
    label->adjustSize();
}

// A label or panel of fixed size whose caption must fit inside it.
void FitInside(QLabel *label, QSize room, int minPixels)
{
    label->setFont(FitCaption(label->text(), DesignFont(label), room, minPixels).font);
}

void FitComboBox(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    QString widest;
    const QFontMetrics design(DesignFont(combo));
    for (int i = 0; i < combo->count(); ++i) {
        if (design.horizontalAdvance(combo->itemText(i)) > design.horizontalAdvance(widest))
            widest = combo->itemText(i);
    }
    combo->setFont(
        FitCaption(widest, DesignFont(combo), QSize(field.width(), 1 << 16), kStripMinPixels).font);
}

} // namespace

void FitCaptions(TKorvex1 &w)
{
    // The strip: each status label ends where the next control begins.
    FitBefore(w.Labelodliczanie, w.Label2->x(), kStripMinPixels);
    FitBefore(w.Label2, w.Labellinijki->x(), kStripMinPixels);
    FitBefore(w.Label1, w.Gauge1->x(), kStripMinPixels);
    FitComboBox(w.ComboBox1);
    FitComboBox(w.engineChoice);

    // The certificate: captions end before their figures, the rest within the picture.
    const int pictureRight =
        w.Image1->x() + (w.Image1->pixmap().isNull() ? w.Image1->width() : w.Image1->pixmap().width());
    FitBefore(w.Label20, w.Label23->x(), kCertificateMinPixels);
    FitBefore(w.Label21, w.Label24->x(), kCertificateMinPixels);
    FitBefore(w.Label22, std::min(w.Label25->x(), w.Gauge2->x()), kCertificateMinPixels);
    FitBefore(w.Label19, w.Label26->x(), kCertificateMinPixels);
    FitBefore(w.Label26, pictureRight, kCertificateMinPixels);
    FitBefore(w.Label16, pictureRight, kCertificateMinPixels);
    FitBefore(w.Label3, pictureRight, kCertificateMinPixels);
    FitInside(w.Panel5, w.Panel5->size() - QSize(4, 0), kCertificateMinPixels);
    FitInside(w.Panel6, w.Panel6->size() - QSize(4, 0), kCertificateMinPixels);

    if (w.Form2) {
        FitInside(w.Form2->Label1, w.Form2->Label1->size(), kCertificateMinPixels);
        FitInside(w.Form2->Label2, w.Form2->Label2->size(), kStripMinPixels);
    }
}
