#pragma once

#include "core/services/connectivityprobe.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

/// Publishes whether the client is online, re-checks on every change of
/// links, and lets callers ask for a fresh check; overlapping checks share one.
class ConnectivityController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the state container")
    Q_PROPERTY(NetStatus status READ status NOTIFY statusChanged)
public:
    enum class NetStatus { Checking, Online, Offline };
    Q_ENUM(NetStatus)

    ConnectivityController(ConnectivityProbe &probe, LinkMonitor &links, QObject *parent = nullptr);
    ~ConnectivityController() override;

    NetStatus status() const { return m_status; }
    bool isStarted() const { return m_started; }

    /// Subscribes to link changes once, then checks (the first time showing
    /// `Checking`); completes after that check.
    QCoro::Task<void> start();
    /// True when the status after the check is `Online`.
    QCoro::Task<bool> check(bool showChecking = false);

    /// For QML: starts a check and does not wait for it.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void statusChanged();

private:
    struct InFlight;
    QCoro::Task<void> runCheck(bool showChecking);
    void publish(NetStatus status);

    ConnectivityProbe &m_probe;
    LinkMonitor &m_links;
    NetStatus m_status = NetStatus::Checking;
    bool m_started = false;
    QMetaObject::Connection m_subscription;
    std::shared_ptr<InFlight> m_inFlight;
};

using NetStatus = ConnectivityController::NetStatus;

} // namespace velk
