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
    // Liberation is metric-compatible with the classic Windows faces; the script faces go
    // to Dancing Script, the rest to the DejaVu families.
    static const Mapping kMappings[] = {
        {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
        {"Times New Roman", "Liberation Serif,DejaVu Serif"},
        {"Segoe Print", "Dancing Script,DejaVu Serif"},
        {"Segoe Script", "Dancing Script,DejaVu Serif"},
        {"Viner Hand ITC", "Dancing Script,DejaVu Serif"},
        {"@Meiryo UI", "DejaVu Sans,Liberation Sans"},
        {"Sylfaen", "DejaVu Serif,Liberation Serif"},
        {"Code39-Digits", "DejaVu Sans Mono,Liberation Mono"},
        {"Small Fonts", "DejaVu Sans,Liberation Sans"},
    };
    for (const Mapping &m : kMappings) {
        const QString face = QString::fromLatin1(m.face);
        QFont::removeSubstitutions(face);
        QFont::insertSubstitutions(face, QString::fromLatin1(m.lookAlikes).split(QLatin1Char(',')));
    }
}
