#pragma once

#include "app/services.h"

// The open-file dialog. It starts where the last chosen file was.
class QtFileChooser final : public IFileChooser
{
public:
    QString ChooseFile(QWidget *parent, const QString &filter) override;

private:
    QString m_last;
};

// The save-file dialog. It starts in the folder of the last file chosen to save.
class QtSaveChooser final : public ISaveChooser
{
public:
    QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName,
                           const QString &filter) override;

private:
    QString m_folder;
};
