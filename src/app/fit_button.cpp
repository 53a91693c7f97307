#include "app/fit_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

QRect TFitButton::CaptionRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

FittedCaption TFitButton::Fitted() const
{
    return FitCaption(text(), font(), CaptionRoom().size(), kMinPixelSize, 2);
}

void TFitButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const FittedCaption fitted = Fitted();
    painter.setFont(fitted.font);
    style()->drawItemText(&painter, CaptionRoom(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          fitted.lines.join(QLatin1Char('\n')), QPalette::ButtonText);
}
