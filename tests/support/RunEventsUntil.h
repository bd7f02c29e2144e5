#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop until done() holds (checked every few milliseconds) or the limit
// passes; true when done.
inline bool RunEventsUntil(const std::function<bool()>& done, int limitMs = 10000) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QDeadlineTimer deadline(limitMs);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return done();
}
