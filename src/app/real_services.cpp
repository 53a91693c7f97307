#include "app/real_services.h"

#include "reports/html_report.h"

#include <QPushButton>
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

IMessages::Answer BoxMessages::AskYesNo(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Left to itself the box takes Escape and its close button for No. A button no one sees
    // takes them instead, so that only a click on No says No.
    QAbstractButton *none = box.addButton(QMessageBox::Cancel);
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (clicked && clicked == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::None; // escaped, closed, or the program ended under it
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
