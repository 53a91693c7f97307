#include "app/file_chooser.h"

#include <QFileDialog>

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
