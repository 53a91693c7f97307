#include "app/qt_translation.h"

#include "search/sites.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

struct Installed
{
    QTranslator translator;
    QString language;
    bool active = false;
};

Installed &Current()
{
    static Installed installed;
    return installed;
}

} // namespace

bool UseQtTranslation(int siteIndex)
{
    const QString language = QString::fromLatin1(Site(siteIndex).hl);
    Installed &now = Current();
    if (now.active && now.language == language)
        return true;
    if (now.active) {
        QCoreApplication::removeTranslator(&now.translator);
        now.active = false;
        now.language.clear();
    }
    if (language == QLatin1String("en"))
        return true;
    // qtbase holds the dialogs' and the buttons' texts; its file is named by the language alone.
    if (!now.translator.load(QStringLiteral("qtbase_") + language,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    now.active = QCoreApplication::installTranslator(&now.translator);
    if (now.active)
        now.language = language;
    return now.active;
}

QString QtTranslationLanguage()
{
    return Current().active ? Current().language : QString();
}
