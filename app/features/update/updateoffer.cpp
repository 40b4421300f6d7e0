/*
 * Makes the optional-update offer at most once per object. consider runs from componentComplete,
 * setUpdate and each stateChanged of the controller, and only once QML has finished building the
 * object and the state shows the optional notice does it set m_offered and queue offer for a later
 * turn of the event loop.
 */
#include "updateoffer.h"

#include "core/navigation/routestack.h"

namespace velk
{

UpdateOffer::UpdateOffer(QObject *parent)
    : QObject(parent)
{
}

void UpdateOffer::setUpdate(UpdateController *update)
{
    if (m_update == update)
        return;
    // Dropping the old controller's connections keeps its stateChanged from reaching consider
    // after the switch.
    if (m_update)
        disconnect(m_update, nullptr, this, nullptr);
    m_update = update;
    if (m_update)
        connect(m_update, &UpdateController::stateChanged, this, &UpdateOffer::consider);
    Q_EMIT updateChanged();
    consider();
}

void UpdateOffer::componentComplete()
{
    m_complete = true;
    consider();
}

void UpdateOffer::consider()
{
    if (!m_complete || m_offered || !m_update || !m_update->state().showOptional())
        return;
    m_offered = true;
    // Queued with this object as context: an offer whose gate went in the
    // meantime is never made.
    QMetaObject::invokeMethod(this, &UpdateOffer::offer, Qt::QueuedConnection);
}

void UpdateOffer::offer()
{
    if (!m_update)
        return;
    const UpdateState &state = m_update->state();
    // The state may have lost its info between queuing and running; then nothing is emitted, yet
    // m_offered stays set.
    if (state.hasInfo())
        Q_EMIT offerRequested(state.infoOrDefault());
}

void UpdateOffer::watchDialog(QObject *route)
{
    auto *dialog = qobject_cast<Route *>(route);
    if (!dialog)
        return;
    connect(dialog, &Route::finished, this, [this] {
        if (m_update)
            m_update->dismiss();
    });
}

} // namespace velk
