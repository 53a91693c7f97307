#include "i18n/caption_fit.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

QString CondensedFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    if (family.contains(QLatin1String("Narrow")) || family.contains(QLatin1String("Condensed")))
        return QString();
    if (family.startsWith(QLatin1String("Liberation Sans")) || family == QLatin1String("Arial") ||
        family == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Liberation Sans Narrow");
    if (family.startsWith(QLatin1String("DejaVu Sans")))
        return QStringLiteral("DejaVu Sans Condensed");
    return QString();
}

QSize CaptionExtent(const FittedCaption &fitted)
{
    const QFontMetrics metrics(fitted.font);
    int width = 0;
    for (const QString &line : fitted.lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, int(fitted.lines.size()) * metrics.height()};
}

namespace {

// The break at a blank that makes the wider of the two lines narrowest.
QStringList TwoLines(const QString &caption, const QFontMetrics &metrics)
{
    QStringList best;
    int bestWidth = 0;
    for (qsizetype at = caption.indexOf(QLatin1Char(' ')); at > 0; at = caption.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = caption.left(at).trimmed();
        const QString second = caption.mid(at + 1).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (best.isEmpty() || width < bestWidth) {
            best = {first, second};
            bestWidth = width;
        }
    }
    return best;
}

} // namespace

FittedCaption FitCaption(const QString &caption, const QFont &font, QSize room, int minPixelSize, int maxLines)
{
    const int ownSize = std::max(QFontInfo(font).pixelSize(), minPixelSize);
    const QString condensed = CondensedFace(font);
    QList<QFont> faces{font};
    if (!condensed.isEmpty()) {
        QFont narrow = font;
        narrow.setFamilies({condensed});
        faces.append(narrow);
    }
    const auto fits = [&room](const FittedCaption &f) {
        const QSize extent = CaptionExtent(f);
        return extent.width() <= room.width() && extent.height() <= room.height();
    };

    FittedCaption last{font, {caption}};
    for (int px = ownSize; px >= minPixelSize; --px) {
        for (const bool wrapped : {false, true}) {
            if (wrapped && maxLines < 2)
                continue;
            for (qsizetype i = 0; i < faces.size(); ++i) {
                QFont face = faces[i];
                if (px != ownSize || i != 0)
                    face.setPixelSize(px); // the control's own font stays as it is until it must shrink
                FittedCaption tried{face, {caption}};
                if (wrapped) {
                    tried.lines = TwoLines(caption, QFontMetrics(face));
                    if (tried.lines.isEmpty())
                        continue;
                }
                if (fits(tried))
                    return tried;
                last = tried;
            }
        }
    }
    return last;
}
