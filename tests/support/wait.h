#pragma once

// Waiting in a test with the event loop running. The embedded browser does its own work on
// this thread, in many small steps; a wait that sleeps between rounds of events, as
// QTest::qWaitFor and QTest::qWait do, makes every one of them late and a page on loopback
// takes over a second instead of some milliseconds.
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace testing_wait {

// Runs the event loop until predicate() holds or timeoutMs has passed; says whether it holds.
template <typename Predicate> [[nodiscard]] bool WaitUntil(Predicate predicate, int timeoutMs)
{
    if (predicate())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Objects let go with deleteLater() before this loop began are deleted as they
        // would be in the program's own loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(2);
    deadline.start(timeoutMs);
    loop.exec();
    return predicate();
}

// Runs the event loop for ms milliseconds.
inline void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testing_wait
