#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace velk::test
{

// QCoro's waitFor never returns when the awaited task throws, so the task's
// failure is caught inside a coroutine first and rethrown after the wait.
template <typename T> QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> settle(QCoro::Task<T> task)
{
    try {
        co_return std::make_pair(std::optional<T>(co_await std::move(task)), std::exception_ptr());
    } catch (...) {
        co_return std::make_pair(std::optional<T>(), std::current_exception());
    }
}

template <typename T> T result(QCoro::Task<T> task)
{
    auto [value, error] = QCoro::waitFor(settle(std::move(task)));
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace velk::test
