#pragma once

#include "core/state/screenread.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The decisions of `PullToRefresh` (the kit's pull-to-refresh column):
/// when a drag, the wheel or a key asks for a refresh, and how long the
/// indicator stays.
///
/// A refresh calls `read.refresh()` and stays `busy` until the read reports
/// the provider's new result or failure (`ScreenRead::refreshed`) or goes
/// away. A request while busy is ignored: the running refresh already
/// brings the newest data.
///
/// The wheel refreshes once per turn: a wheel keeps sending steps long
/// after the travel that started a refresh, so the steps that follow it are
/// taken without gathering until the wheel has rested `wheelPause`
/// milliseconds (or turned down, or the content left the top). Travel
/// gathered short of the threshold is dropped after the same rest, so the
/// indicator never stays half drawn.
///
///     PullRefresh { read: controller.report }
///     pull.release(-flickable.contentY)      // drag let go past the top
///     pull.wheel(flickable.atYBeginning, wheel.angleDelta.y)
///     pull.request()                         // F5, Ctrl+R
class PullRefresh : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::ScreenRead *read READ read WRITE setRead NOTIFY readChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    /// How far (pixels) a drag must pull past the top before letting go refreshes.
    Q_PROPERTY(qreal pullThreshold READ pullThreshold WRITE setPullThreshold NOTIFY thresholdsChanged)
    /// How much wheel travel (1/8 degree, 120 a notch) past the top refreshes.
    Q_PROPERTY(int wheelThreshold READ wheelThreshold WRITE setWheelThreshold NOTIFY thresholdsChanged)
    /// The wheel travel gathered past the top so far.
    Q_PROPERTY(int wheelGathered READ wheelGathered NOTIFY wheelGatheredChanged)
    /// How long (ms) the wheel must rest before its next turn may refresh again.
    Q_PROPERTY(int wheelPause READ wheelPause WRITE setWheelPause NOTIFY thresholdsChanged)

public:
    explicit PullRefresh(QObject *parent = nullptr);
    ~PullRefresh() override;

    ScreenRead *read() const { return m_read; }
    void setRead(ScreenRead *read);
    bool isBusy() const { return m_busy; }
    qreal pullThreshold() const { return m_pullThreshold; }
    void setPullThreshold(qreal threshold);
    int wheelThreshold() const { return m_wheelThreshold; }
    void setWheelThreshold(int threshold);
    int wheelGathered() const { return m_wheelGathered; }
    int wheelPause() const { return m_wheelRest.interval(); }
    void setWheelPause(int milliseconds);

    /// A drag let go `overshoot` pixels past the top: refreshes from the threshold on.
    Q_INVOKABLE bool release(qreal overshoot);
    /// A wheel step; `atTop` is whether the content stood at its top before
    /// the step, `deltaY` positive towards the top. Travel is gathered only
    /// while at the top, so a fast scroll up that reaches the top stops there.
    /// A step without travel changes nothing. Returns whether the step was
    /// taken (the column then consumes it).
    Q_INVOKABLE bool wheel(bool atTop, int deltaY);
    /// A key asked for a refresh. Returns whether one started.
    Q_INVOKABLE bool request();

Q_SIGNALS:
    void readChanged();
    void busyChanged();
    void thresholdsChanged();
    void wheelGatheredChanged();
    /// A refresh started (the read was asked).
    void started();
    /// The refresh ended: the new result or failure is on screen.
    void finished();

private:
    bool start();
    void finish();
    void setGathered(int gathered);
    void endWheelTurn();

    QPointer<ScreenRead> m_read;
    QMetaObject::Connection m_refreshed;
    QMetaObject::Connection m_destroyed;
    bool m_busy = false;
    qreal m_pullThreshold = 72;
    int m_wheelThreshold = 240;
    int m_wheelGathered = 0;
    /// A refresh was started by this turn of the wheel: its further steps
    /// are taken without gathering.
    bool m_wheelSpent = false;
    /// Runs out when the wheel has rested: drops what was gathered.
    QTimer m_wheelRest;
    /// When the last step came: a step after a rest begins a new turn.
    QElapsedTimer m_lastWheelStep;
    /// The windowing system's time of the last step's event (0: none).
    ulong m_lastWheelEvent = 0;
};

} // namespace velk
