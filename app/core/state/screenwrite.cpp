#include "core/state/screenwrite.h"

#include "core/network/apiexception.h"
#include "core/widgets/overlays/snackcontroller.h"

#include <limits>

namespace velk
{

namespace
{

// The key of the writes that are not per row; no row id takes it.
constexpr qint64 wholeScreen = std::numeric_limits<qint64>::min();

} // namespace

ScreenWrite::ScreenWrite(QObject *owner, std::function<void()> busyChanged)
    : m_owner(owner)
    , m_busyChanged(std::move(busyChanged))
{
}

bool ScreenWrite::run(Send send, Done done)
{
    if (busy())
        return false;
    start(wholeScreen, std::move(send), std::move(done));
    return true;
}

bool ScreenWrite::runFor(qint64 key, Send send, Done done)
{
    if (busy(key) || busy(wholeScreen))
        return false;
    start(key, std::move(send), std::move(done));
    return true;
}

void ScreenWrite::toast(const QString &message, bool error) const
{
    // A write without a confirmation (a forgotten account) shows nothing.
    if (m_notifier && !message.isEmpty())
        m_notifier->show(message, error);
}

void ScreenWrite::start(qint64 key, Send send, Done done)
{
    // Busy before the request leaves: a click that comes while it is on its way finds it set.
    m_running.insert(key);
    if (m_busyChanged)
        m_busyChanged();
    settle(QPointer<QObject>(m_owner), this, key, std::move(send), std::move(done));
}

QCoro::Task<> ScreenWrite::settle(QPointer<QObject> owner, ScreenWrite *self, qint64 key, Send send, Done done)
{
    Outcome outcome;
    try {
        outcome.message = co_await send();
        outcome.ok = true;
    } catch (...) {
        outcome.message = failureText(std::current_exception());
    }
    // The helper is a member of its owner: with the owner it is gone too.
    if (!owner)
        co_return;
    self->m_running.remove(key);
    if (self->m_busyChanged)
        self->m_busyChanged();
    // A write whose page confirms in its own time (after closing a sheet)
    // confirms with "", which toast() shows as nothing.
    self->toast(outcome.message, !outcome.ok);
    if (done)
        done(outcome);
}

} // namespace velk
