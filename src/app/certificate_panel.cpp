#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/texts.h"
#include "reports/certificate_background.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

struct LabelLook
{
    const char *face;
    int pixelHeight;
    bool bold;
    bool italic;
    QColor colour;
};

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, int x, int y,
                  const LabelLook &look)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f(QString::fromLatin1(look.face));
    f.setPixelSize(look.pixelHeight);
    f.setBold(look.bold);
    f.setItalic(look.italic);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, look.colour);
    l->setPalette(pal);
    l->setAutoFillBackground(false); // the background picture shows through
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A panel with no bevel, white, its text centred. It lies over the background's own
// Polish words, so it must stay opaque; and since the translated texts are longer than
// the design text, a text wider than the panel is drawn in a smaller size instead of
// being cut off at both ends.
class TextPanel final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont f = font();
        const int room = width() - 4;
        for (int px = f.pixelSize(); px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).horizontalAdvance(text()) <= room)
                break;
        }
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

QLabel *MakeTextPanel(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                      const LabelLook &look)
{
    auto *p = new TextPanel(text, parent);
    p->setObjectName(name);
    QFont f(QString::fromLatin1(look.face));
    f.setPixelSize(look.pixelHeight);
    f.setBold(look.bold);
    f.setItalic(look.italic);
    p->setFont(f);
    QPalette pal = p->palette();
    pal.setColor(QPalette::WindowText, look.colour);
    pal.setColor(QPalette::Window, Qt::white);
    p->setPalette(pal);
    p->setAutoFillBackground(true);
    p->setAlignment(Qt::AlignCenter);
    p->setGeometry(geometry);
    return p;
}

} // namespace

void TKorvex1::BuildCertificatePanel()
{
    Panel4 = new QFrame(Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel4->setLineWidth(1);
    Panel4->setAutoFillBackground(true);
    QPalette white = Panel4->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel4->setPalette(white);
    // The main window paints with the button colour, which children would inherit.
    Panel4->setBackgroundRole(QPalette::Window);

    Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 780, 500);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(CertificateBackground()));

    const QColor text = palette().color(QPalette::WindowText);
    const QColor navy(0, 0, 128);
    const QColor grey(128, 128, 128);
    const QString dots131(131, QLatin1Char('.'));

    Panel5 = MakeTextPanel(Panel4, QStringLiteral("Panel5"), QStringLiteral("CERTIFICATE"),
                           QRect(168, 72, 353, 57), {"Code39-Digits", 64, true, false, navy});
    Label16 = MakeLabel(Panel4, QStringLiteral("Label16"), QStringLiteral("Korvex "), 248, 136,
                        {"Viner Hand ITC", 32, true, true, QColor(106, 121, 149)});
    Label3 = MakeLabel(Panel4, QStringLiteral("Label3"), QStringLiteral("Nazwa pracy"), 272, 182,
                       {"Times New Roman", 24, false, false, text});
    const LabelLook titleLook{"Segoe Print", 16, true, true, text};
    Label18 = MakeLabel(Panel4, QStringLiteral("Label18"), dots131, 72, 208, titleLook);
    Label27 = MakeLabel(Panel4, QStringLiteral("Label27"), dots131, 72, 232, titleLook);
    Label28 = MakeLabel(Panel4, QStringLiteral("Label28"), dots131, 72, 256, titleLook);
    Label29 = MakeLabel(Panel4, QStringLiteral("Label29"), dots131, 72, 280, titleLook);
    Label19 = MakeLabel(Panel4, QStringLiteral("Label19"), QStringLiteral("Sprawdzono systemem"), 248, 320,
                        {"@Meiryo UI", 16, true, true, text});
    Label26 = MakeLabel(Panel4, QStringLiteral("Label26"), i18n::Text(i18n::kProductWebSiteName), 456, 320,
                        {"@Meiryo UI", 16, true, true, navy});
    const LabelLook captionLook{"Sylfaen", 16, true, true, grey};
    const LabelLook figureLook{"Sylfaen", 16, true, true, Qt::black};
    Label20 =
        MakeLabel(Panel4, QStringLiteral("Label20"), QStringLiteral("Ilość zdań:"), 344, 344, captionLook);
    Label23 = MakeLabel(Panel4, QStringLiteral("Label23"), QStringLiteral("0 "), 432, 344, figureLook);
    Label21 =
        MakeLabel(Panel4, QStringLiteral("Label21"), QStringLiteral("Ilość znaków:"), 344, 368, captionLook);
    Label24 = MakeLabel(Panel4, QStringLiteral("Label24"), QStringLiteral("0 "), 456, 368, figureLook);
    Label22 = MakeLabel(Panel4, QStringLiteral("Label22"), QStringLiteral("Ilość plagiatu:"), 344, 392,
                        captionLook);
    Gauge2 = new TGauge(Panel4);
    Gauge2->setObjectName(QStringLiteral("Gauge2"));
    Gauge2->setGeometry(464, 392, 74, 22);
    Label25 = MakeLabel(Panel4, QStringLiteral("Label25"), QStringLiteral("0 % "), 464, 392, figureLook);
    Label25->setVisible(false);
    Label30 = MakeLabel(Panel4, QStringLiteral("Label30"), QString(38, QLatin1Char('.')), 72, 400,
                        {"Sylfaen", 21, true, true, text});
    Panel6 = MakeTextPanel(Panel4, QStringLiteral("Panel6"), QStringLiteral("Certyfikat nadany w dniu:"),
                           QRect(320, 416, 225, 20), {"Segoe Script", 13, true, true, text});
    Label17 = MakeLabel(Panel4, QStringLiteral("Label17"), QStringLiteral("22-01-2012 "), 550, 415,
                        {"Times New Roman", 16, true, true, text});

    // Figures the design had no place for, where the picture leaves room: the sentences
    // found after the sentences checked; the possible matches and the site searched in two
    // small lines under the author's name, clear of the border.
    certFound = MakeLabel(Panel4, QStringLiteral("certFound"), QString(), 472, 344, figureLook);
    const LabelLook smallLook{"Sylfaen", 11, true, true, grey};
    certPossible = MakeLabel(Panel4, QStringLiteral("certPossible"), QString(), 72, 423, smallLook);
    certSite = MakeLabel(Panel4, QStringLiteral("certSite"), QString(), 72, 435, smallLook);
    // Under the title lines, where the row above "Checked by" is free across the panel.
    certLeftOut = MakeLabel(Panel4, QStringLiteral("certLeftOut"), QString(), 72, 298, smallLook);

    Panel4->setVisible(false);
}
