#pragma once

#include <QProgressBar>
#include <QWidget>

// A bar gauge that shows its value as a whole percentage. Unlike QProgressBar it
// truncates instead of rounding, shows "0%" for an empty range and never animates.
class TGauge final : public QWidget
{
    Q_OBJECT
public:
    explicit TGauge(QWidget *parent = nullptr);

    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    // The progress held, clamped to [MinValue, MaxValue].
    int Progress() const { return m_progress; }
    void SetMinValue(int v);
    void SetMaxValue(int v);
    void SetProgress(int v);
    QString Text() const;

    // trunc(100 * (progress - min) / (max - min)) followed by "%"; "0%" when max == min.
    // progress is clamped to [min, max] first.
    static QString PercentText(int min, int max, int progress);
    static int Percent(int min, int max, int progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Clamp();
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
};

// A progress bar that holds any maximum, 0 included, without Qt's busy animation.
class TProgressBar final : public QProgressBar
{
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *parent = nullptr);
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void SetMax(int max);
    void SetPosition(int position);

private:
    void Sync();
    int m_max = 100;
    int m_position = 0;
};
