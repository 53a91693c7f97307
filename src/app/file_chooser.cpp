#include "app/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString QtFileChooser::ChooseFile(QWidget *parent, const QString &filter)
{
    // The user means every file by "*.*", but as a pattern here it would hide the many
    // files whose names have no dot.
    QString patterns = filter;
    patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), m_last, patterns);
    if (!chosen.isEmpty())
        m_last = chosen;
    return chosen;
}

QString QtSaveChooser::ChooseSaveFile(QWidget *parent, const QString &caption, const QString &suggestedName,
                                      const QString &filter)
{
    const QString start = m_folder.isEmpty() ? suggestedName : QDir(m_folder).filePath(suggestedName);
    const QString chosen = QFileDialog::getSaveFileName(parent, caption, start, filter);
    if (!chosen.isEmpty())
        m_folder = QFileInfo(chosen).absolutePath();
    return chosen;
}
