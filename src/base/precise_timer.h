#pragma once

#include <QTimer>

// A timer that keeps its interval to the millisecond, as the pace and the countdown of a
// check must, owned by parent.
inline QTimer *MakePreciseTimer(QObject *parent, int interval, bool singleShot = false)
{
    auto *t = new QTimer(parent);
    t->setInterval(interval);
    t->setSingleShot(singleShot);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}
