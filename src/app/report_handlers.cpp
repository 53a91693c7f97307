#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/widgets.h"
#include "i18n/check_texts.h"
#include "i18n/left_out_texts.h"
#include "i18n/texts.h"
#include "reports/certificate.h"
#include "reports/results_file.h"
#include "search/check_run.h"
#include "search/sites.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace {

// The certificate picture: as large as the window's client area less 90 pixels on the
// right and 155 at the bottom, cut from the client area's top-left corner. A null image
// when the client area is too small to leave a picture of positive size.
QImage CaptureCertificate(QWidget *window, const QWidget *panel)
{
    if (!window)
        return {};
    // The picture starts where the panel does, under the window's menu bar.
    const int top = panel ? std::max(0, panel->mapTo(window, QPoint(0, 0)).y()) : 0;
    const int width = window->width() - 90;
    const int height = window->height() - 155 - top;
    if (width <= 0 || height <= 0)
        return {};
    // We render the window ourselves rather than read the screen: on Wayland and under
    // compositors a program may not read screen pixels, and a window in front of ours must
    // not end up on the certificate. The window manager's title bar and frame are not ours
    // to render, so the picture starts at the client area's corner; the size was meant to
    // start above a title bar, so the picture shows the window only as far as the panel
    // goes (nothing of the progress bar and the controls below it) and the panel's white
    // below that.
    int shown = height;
    if (panel)
        shown = std::clamp(panel->mapTo(window, QPoint(0, panel->height())).y() - top, 0, height);
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(panel ? panel->palette().color(panel->backgroundRole()) : QColor(Qt::white));
    if (shown > 0) {
        QImage grabbed =
            window->grab(QRect(0, top, width, shown)).toImage().convertToFormat(QImage::Format_RGB888);
        // On a scaled screen grab gives device pixels; the certificate keeps its design size.
        if (grabbed.size() != QSize(width, shown))
            grabbed = grabbed.scaled(width, shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.drawImage(0, 0, grabbed);
    }
    return picture;
}

} // namespace

void TKorvex1::BitBtn3Click()
{
    // A pacing tick waiting in the queue may still add a finding; it belongs in the file.
    QCoreApplication::processEvents();
    if (m_run->Findings().isEmpty())
        return; // nothing to save: an empty file would only take the place of earlier results

    QList<QStringList> rows;
    rows.reserve(m_run->Findings().size());
    for (const Finding &finding : m_run->Findings())
        rows.append({finding.sentence, finding.address});
    const QByteArray bytes = ResultsFileBytes(rows);

    const QString folder = m_services.resultsFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                              : m_services.resultsFolder;
    const QFileInfo folderInfo(folder);
    QString path;
    if (folderInfo.isDir() && folderInfo.isWritable()) {
        path = QDir(folder).filePath(QString::fromLatin1(kResultsFileName));
        // The file may hold what an earlier check found: never lose it without asking.
        QFile old(path);
        const int lost = old.open(QIODevice::ReadOnly) ? ResultsRowsMissingFrom(old.readAll(), bytes) : 0;
        if (lost > 0 && !Messages().Ask(this, i18n::ResultsReplaceCaption(SiteIndex()),
                                        i18n::ResultsReplaceQuestion(SiteIndex(), path, lost)))
            return;
    } else {
        // An installed program's folder is not the user's: the user says where instead.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        path = m_services.saveChooser->ChooseSaveFile(
            this, i18n::ResultsSaveWhere(SiteIndex(), folder),
            QDir(documents).filePath(QString::fromLatin1(kResultsFileName)), QStringLiteral("CSV (*.csv)"));
        if (path.isEmpty())
            return;
    }

    QString reason;
    if (!ReplaceFile(path, bytes, &reason)) {
        Messages().ReportError(this, QDir::toNativeSeparators(path) + QLatin1String(": ") + reason);
        return;
    }
    m_findingsUnsaved = false;
    Messages().Inform(this, i18n::ResultsWritten(SiteIndex(), QFileInfo(path).absoluteFilePath()));
}

void TKorvex1::SetForm2(TForm2 *form)
{
    Form2 = form;
    if (!Form2)
        return;
    // Escape or the dialog's close box: no certificate, and the text box comes back.
    connect(Form2, &QDialog::rejected, this, &TKorvex1::CancelCertificate);
    connect(Form2, &TForm2::Accepted, this, [this](const QStringList &lines) {
        QLabel *const labels[] = {Label18, Label27, Label28, Label29, Label30};
        for (int i = 0; i < 5 && i < lines.size(); ++i) {
            labels[i]->setText(lines.at(i));
            labels[i]->adjustSize();
        }
        Timer5->start();
    });
}

void TKorvex1::TimercertyfikatTimer()
{
    // Only a check that has ended has figures to certify.
    if (m_run->IsFinished())
        Button9->setEnabled(true);
}

void TKorvex1::CancelCertificate()
{
    Timer5->stop();
    if (Form2 && Form2->isVisible())
        Form2->hide();
    Panel4->setVisible(false);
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
    Label24->resize(99, Label24->height());
    Label18->resize(531, Label18->height());
    Label27->resize(531, Label27->height());
    Label28->resize(531, Label28->height());

    // The figures of the check: its sentences (a line may hold several, or none), those
    // found and their share, and the possible matches, which are never counted among them.
    const int found = int(m_run->Findings().size());
    Label23->setText(QString::number(m_run->Checked().Count()));
    Label23->adjustSize();
    Label23->resize(std::max(99, Label23->width()), Label23->height());
    Gauge2->SetMaxValue(m_run->QueuedCount());
    Gauge2->SetProgress(found);
    const auto setFigure = [](QLabel *label, const QString &text) {
        label->setText(text);
        label->adjustSize();
    };
    setFigure(certFound, i18n::CertificateFound(SiteIndex(), found));
    // After the figure's own text, not after the room the label keeps for longer ones.
    certFound->move(Label23->x() + Label23->fontMetrics().horizontalAdvance(Label23->text()) + 12,
                    certFound->y());
    setFigure(certPossible, i18n::CertificatePossible(SiteIndex(), int(m_run->PossibleMatches().size())));
    // The engines the check asked, after the site whose language they were asked in.
    QStringList searched{QString::fromLatin1(Site(m_run->Site()).domain)};
    if (m_run->EngineCount() > 1)
        for (const Engine engine : EnginesOf(m_run->Engines()))
            if (engine != Engine::Google)
                searched.append(EngineName(engine));
    setFigure(certSite, i18n::CertificateSite(SiteIndex(), searched.join(QStringLiteral(", "))));
    const LeaveOut leftOut = m_run->LeftOutChoice();
    setFigure(certLeftOut, i18n::CertificateLeftOut(SiteIndex(), leftOut.quotations, leftOut.bibliography));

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
    if (!Panel4->isVisible())
        return; // the certificate was called off meanwhile: a picture would show no certificate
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
