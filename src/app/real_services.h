#pragma once

#include "app/services.h"

// Message boxes shown to the user.
class BoxMessages final : public IMessages
{
public:
    void Inform(QWidget *parent, const QString &text) override;
    bool Ask(QWidget *parent, const QString &caption, const QString &text) override;
    Answer AskYesNo(QWidget *parent, const QString &caption, const QString &text) override;
    void ReportError(QWidget *parent, const QString &text) override;
};

// The desktop's default application for a file.
class SystemDesktop final : public IDesktop
{
public:
    void OpenFile(const QString &path) override;
    void OpenUrl(const QUrl &url) override; // anything but http and https is refused
};

// Gives the document converter and the file choosers their real implementations where
// the caller left them unset.
void FillDefaultIntakeServices(KorvexServices &services);
