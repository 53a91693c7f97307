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
