#include "reports/certificate.h"

#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/texts.h"
#include "reports/form2.h"
#include "reports/jpeg.h"
#include "reports/results_file.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

QImage CaptureCertificate(QWidget *window, const QWidget *panel)
{
    if (!window)
        return {};
    const int width = window->width() - 90;
    const int height = window->height() - 155;
    if (width <= 0 || height <= 0)
        return {};
    // We render the window ourselves rather than read the screen: on Wayland and under
    // compositors a program may not read screen pixels, and a window in front of ours must
    // not end up on the certificate. The window manager's title bar and frame are not ours
    // to render, so the picture starts at the client area's corner.
    int shown = height;
    if (panel)
        shown = std::clamp(panel->mapTo(window, QPoint(0, panel->height())).y(), 0, height);
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(panel ? panel->palette().color(panel->backgroundRole()) : QColor(Qt::white));
    if (shown > 0) {
        QImage grabbed = window->grab(QRect(0, 0, width, shown)).toImage().convertToFormat(QImage::Format_RGB888);
        // On a scaled screen grab gives device pixels; the certificate keeps its design size.
        if (grabbed.size() != QSize(width, shown))
            grabbed = grabbed.scaled(width, shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.drawImage(0, 0, grabbed);
    }
    return picture;
}

bool WriteCertificate(const QImage &picture, const QString &path)
{
    const std::optional<QByteArray> jpeg = EncodeJpeg(picture, kCertificateQuality);
    return jpeg && ReplaceFile(path, *jpeg, nullptr);
}

void TKorvex1::TimercertyfikatTimer()
{
    if (Labellinijki->text() == QLatin1String("0"))
        Button9->setEnabled(true);
}

void TKorvex1::Button9Click()
{
    const bool translated = SiteIndex() != 0;
    Panel5->setVisible(translated);
    Panel6->setVisible(translated);
    Panel4->setVisible(true);
    Panel4->raise();

    Label17->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Label17->adjustSize();
    // Room for longer figures and title lines than the design texts; a later text sizes
    // the label again.
    Label17->resize(90, Label17->height());
    Label23->resize(99, Label23->height());
    Label24->resize(99, Label24->height());
    Label18->resize(531, Label18->height());
    Label27->resize(531, Label27->height());
    Label28->resize(531, Label28->height());

    Gauge2->SetProgress(Gauge1->Progress());

    if (Form2) {
        Form2->adjustSize();
        const QRect frame = Form2->frameGeometry();
        Form2->move(frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
        Form2->show(); // not modal: the run and the window stay usable under it
        Form2->raise();
        Form2->activateWindow();
    }
}

void TKorvex1::Timer5Timer()
{
    Button12Click();
    Timer5->stop();
}

void TKorvex1::Button12Click()
{
    Timer5->stop(); // one "Ok", one capture
    // Always the main window: it holds the certificate, whichever window is in front.
    const QImage picture = CaptureCertificate(this, Panel4);
    if (picture.isNull() || !WriteCertificate(picture, QString::fromLatin1(kCertificateFileName))) {
        Messages().ReportError(this, i18n::CertificateWriteError(SiteIndex()));
        return; // the panel stays up so the user can try again
    }
    if (Messages().Ask(this, i18n::CertificateQuestionCaption(SiteIndex()),
                       i18n::CertificateQuestion(SiteIndex())))
        Services().desktop->OpenFile(QString::fromLatin1(kCertificateFileName));
    Panel4->setVisible(false);
}
