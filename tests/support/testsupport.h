#pragma once

// How tests wait: for a coroutine to end (`await`) or for a condition to
// hold while the event loop runs (`waitUntil`). Every test waits through these.

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace velk::test
{

namespace detail
{
// QCoro's waitFor never returns when the awaited task throws, so the
// failure is caught inside a coroutine and rethrown after the wait.
template <typename T> QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> settle(QCoro::Task<T> task)
{
    try {
        co_return std::make_pair(std::optional<T>(co_await std::move(task)), std::exception_ptr());
    } catch (...) {
        co_return std::make_pair(std::optional<T>(), std::current_exception());
    }
}

// A task may not return an exception_ptr itself (QCoro keeps one beside
// the value in a variant), so it travels in a struct.
struct Outcome {
    std::exception_ptr error;
};

inline QCoro::Task<Outcome> settleVoid(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
        co_return Outcome {};
    } catch (...) {
        co_return Outcome { std::current_exception() };
    }
}
} // namespace detail

/// Runs a task on the event loop until it finishes and returns its value;
/// rethrows its exception.
template <typename T> T await(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        if (std::exception_ptr error = QCoro::waitFor(detail::settleVoid(std::move(task))).error)
            std::rethrow_exception(error);
    } else {
        auto [value, error] = QCoro::waitFor(detail::settle(std::move(task)));
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
}

/// Spins the event loop until `done()` holds or `limit` passes.
template <typename Pred> bool waitUntil(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10))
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
