#include "app/fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    struct Mapping
    {
        const char *face;
        const char *lookAlikes;
    };
    // Liberation is metric-compatible with the classic Windows faces. Dancing Script stands in
    // for the script faces whose texts are Latin-1 only; it lacks most Polish letters, so the
    // typed certificate lines use a serif italic instead.
    static const Mapping kMappings[] = {
        {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
        {"Times New Roman", "Liberation Serif,DejaVu Serif"},
        {"Segoe Print", "Liberation Serif,DejaVu Serif"},
        {"Segoe Script", "Dancing Script,DejaVu Serif"},
        {"Viner Hand ITC", "Dancing Script,DejaVu Serif"},
        {"@Meiryo UI", "DejaVu Sans,Liberation Sans"},
        {"Sylfaen", "Liberation Serif,DejaVu Serif"},
        {"Code39-Digits", "Liberation Serif,DejaVu Serif"},
        {"Small Fonts", "DejaVu Sans,Liberation Sans"},
    };
    for (const Mapping &m : kMappings) {
        const QString face = QString::fromLatin1(m.face);
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, QString::fromLatin1(m.lookAlikes).split(QLatin1Char(',')));
    }
}
