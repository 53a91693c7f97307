#include "app/widgets.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

TGauge::TGauge(QWidget *parent) : QWidget(parent) {}

void TGauge::Clamp()
{
    if (m_max >= m_min)
        m_progress = std::clamp(m_progress, m_min, m_max);
}

void TGauge::SetMinValue(int v)
{
    m_min = v;
    Clamp();
    update();
}

void TGauge::SetMaxValue(int v)
{
    m_max = v;
    Clamp();
    update();
}

void TGauge::SetProgress(int v)
{
    m_progress = v;
    Clamp();
    update();
}

int TGauge::Percent(int min, int max, int progress)
{
    if (max <= min)
        return 0;
    progress = std::clamp(progress, min, max);
    return int((qint64(100) * (progress - min)) / (qint64(max) - min));
}

QString TGauge::PercentText(int min, int max, int progress)
{
    return QString::number(Percent(min, max, progress)) + QLatin1Char('%');
}

QString TGauge::Text() const
{
    return PercentText(m_min, m_max, m_progress);
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().color(QPalette::Base));
    const int filled = Percent(m_min, m_max, m_progress) * r.width() / 100;
    if (filled > 0)
        p.fillRect(QRect(r.left(), r.top(), filled, r.height()), Qt::black);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
    // The percentage reads white over the filled part and black elsewhere.
    const QString text = Text();
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, text);
    if (filled > 0) {
        p.setClipRect(QRect(r.left(), r.top(), filled, r.height()));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text);
    }
}

TProgressBar::TProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    Sync();
}

void TProgressBar::SetMax(int max)
{
    m_max = std::max(0, max);
    Sync();
}

void TProgressBar::SetPosition(int position)
{
    m_position = std::max(0, position);
    Sync();
}

void TProgressBar::Sync()
{
    // QProgressBar animates when its range is empty; an empty range is shown as 0 of 1.
    const int max = std::max(1, m_max);
    setRange(0, max);
    setValue(std::min(m_position, max));
}
