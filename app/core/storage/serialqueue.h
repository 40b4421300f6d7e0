#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <deque>

namespace velk
{

/// Lets coroutines take turns: `co_await queue.acquire()` waits until every
/// earlier holder has released, in the order they asked. Hold the returned
/// Turn for as long as the turn lasts.
class SerialQueue
{
public:
    class Turn
    {
    public:
        Turn() = default;
        explicit Turn(SerialQueue *queue)
            : m_queue(queue)
        {
        }
        Turn(Turn &&other) noexcept
            : m_queue(std::exchange(other.m_queue, nullptr))
        {
        }
        Turn &operator=(Turn &&other) noexcept
        {
            if (this != &other) {
                release();
                m_queue = std::exchange(other.m_queue, nullptr);
            }
            return *this;
        }
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn() { release(); }
        void release()
        {
            if (auto *queue = std::exchange(m_queue, nullptr))
                queue->next();
        }

    private:
        SerialQueue *m_queue = nullptr;
    };

    struct Awaiter {
        SerialQueue *queue;
        bool await_ready() const noexcept
        {
            if (queue->m_busy)
                return false;
            queue->m_busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { queue->m_waiters.push_back(waiter); }
        Turn await_resume() const noexcept { return Turn(queue); }
    };

    Awaiter acquire() { return Awaiter { this }; }
    bool isBusy() const { return m_busy; }

private:
    void next()
    {
        if (m_waiters.empty()) {
            m_busy = false;
            return;
        }
        // The turn passes on straight away; the next holder resumes from the
        // event loop, not from inside the releasing coroutine's frame.
        const std::coroutine_handle<> waiter = m_waiters.front();
        m_waiters.pop_front();
        QMetaObject::invokeMethod(
            &m_context, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }

    QObject m_context;
    std::deque<std::coroutine_handle<>> m_waiters;
    bool m_busy = false;
};

} // namespace velk
