#include "app/real_services.h"

#include "reports/html_report.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
const QString kTitle = QStringLiteral("Korvex");
}

void BoxMessages::Inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool BoxMessages::Ask(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

void BoxMessages::ReportError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, kTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

void SystemDesktop::OpenFile(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void SystemDesktop::OpenUrl(const QUrl &url)
{
    if (IsWebAddress(url))
        QDesktopServices::openUrl(url);
}
