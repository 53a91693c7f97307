#pragma once

#include "i18n/caption_fit.h"

#include <QPushButton>

// A push button that draws a caption too long for it condensed, on two lines or smaller
// (see FitCaption) instead of showing its middle. text() stays the caption as given.
class TFitButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFitButton)

public:
    using QPushButton::QPushButton;

    static constexpr int kMinPixelSize = 8;
    // Where the caption is drawn, and how.
    QRect CaptionRoom() const;
    FittedCaption Fitted() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
