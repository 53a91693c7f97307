#include "i18n/edition.h"

#include <QLocale>

bool EnglishEditionFor(const QStringList &uiLanguages)
{
    if (uiLanguages.isEmpty())
        return true;
    return QLocale(uiLanguages.first()).language() != QLocale::Polish;
}
