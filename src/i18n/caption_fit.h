#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

// Captions are placed where the design put them, with the design's sizes, and some
// languages say at length what another says in a word. A caption that does not fit its
// control is drawn in a condensed face, on two lines where the control is tall enough, or
// smaller, never cut.

struct FittedCaption
{
    QFont font;
    QStringList lines; // the caption, on one line or broken at a blank into two
};

// The condensed face that stands in for a face when a caption needs narrower letters, or
// an empty text when there is none (script and serif faces only get smaller).
QString CondensedFace(const QFont &font);

// The least change to font that makes caption fit room, tried in this order at each size
// from the font's own down to minPixelSize: the face itself on one line, its condensed
// face on one line, then (where maxLines allows) each on two lines. When nothing fits,
// the last and smallest try.
FittedCaption FitCaption(const QString &caption, const QFont &font, QSize room, int minPixelSize,
                         int maxLines = 1);

// The space the lines take in the font: the widest line, and the line spacing per line.
QSize CaptionExtent(const FittedCaption &fitted);
