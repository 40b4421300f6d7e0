#pragma once

#include <QCoroTask>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>

namespace velk::test {

/// Runs a task on the event loop until it finishes (at most `limit`) and
/// returns its value; rethrows its exception.
template<typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    return QCoro::waitFor(std::move(task));
}

/// Spins the event loop until `done()` holds or `limit` passes.
template<typename Pred>
bool waitUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace velk::test
