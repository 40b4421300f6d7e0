#pragma once

#include "core/widgets/overlays/snackcontroller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

namespace velk
{

/// The writes of one screen controller: each sends one repository request,
/// marks the controller busy from before the request leaves until its answer
/// (so a double click sends once), shows the confirmation or, on any
/// failure, the error (`failureText`) as a toast, and then hands the outcome
/// to the controller. Once the controller (its page) is gone an answer is
/// dropped: the write itself goes on, nothing else runs. Lives as a member
/// of its controller, which hands it the state container's toast
/// (`setNotifier(&state->snackProvider())`).
class ScreenWrite
{
public:
    /// How a write ended: its confirmation, or the failure text.
    struct Outcome {
        bool ok = false;
        QString message;
    };
    /// Sends the write; returns the confirmation to show (a repository call),
    /// or "" when the controller shows its own once `Done` has run.
    using Send = std::function<QCoro::Task<QString>()>;
    /// Runs after the toast while the controller exists: invalidation, clearing, signals.
    using Done = std::function<void(const Outcome &)>;

    /// `owner` is the controller; `busyChanged` runs whenever a write starts or ends.
    ScreenWrite(QObject *owner, std::function<void()> busyChanged);
    ScreenWrite(const ScreenWrite &) = delete;
    ScreenWrite &operator=(const ScreenWrite &) = delete;

    /// Whether any write of this helper runs.
    bool busy() const { return !m_running.isEmpty(); }
    /// Whether the write for `key` runs.
    bool busy(qint64 key) const { return m_running.contains(key); }

    /// Sends unless a write runs; false when it sent nothing.
    bool run(Send send, Done done);
    /// Sends unless the write for `key` (or one of `run`) runs; writes for
    /// other keys may run beside it (one deletion per row). False when it
    /// sent nothing.
    bool runFor(qint64 key, Send send, Done done);

    /// Where the toasts go; none shows without one.
    void setNotifier(SnackController *notifier) { m_notifier = notifier; }
    /// Shows a toast (validation messages too).
    void toast(const QString &message, bool error) const;

private:
    static QCoro::Task<> settle(QPointer<QObject> owner, ScreenWrite *self, qint64 key, Send send, Done done);
    void start(qint64 key, Send send, Done done);

    QObject *m_owner;
    std::function<void()> m_busyChanged;
    QPointer<SnackController> m_notifier;
    QSet<qint64> m_running;
};

} // namespace velk
