#include "startupcoordinator.h"

#include <QLoggingCategory>

namespace velk
{

Q_LOGGING_CATEGORY(lcStartup, "velk.startup")

StartupCoordinator::StartupCoordinator(StartupConnectivity &connectivity, StartupAuth &auth, StartupUpdates &updates, QObject *parent)
    : QObject(parent)
    , m_connectivity(connectivity)
    , m_auth(auth)
    , m_updates(updates)
{
}

QCoro::Task<> StartupCoordinator::runFirstFrame()
{
    if (m_firstFrameRun)
        co_return;
    m_firstFrameRun = true;
    QPointer<StartupCoordinator> self(this);
    StartupConnectivity &connectivity = m_connectivity;
    co_await connectivity.start();
    if (!self)
        co_return;
    if (m_connectivity.status() == StartupConnectivity::Status::Online)
        startBootstrap();
    else
        qCDebug(lcStartup) << "first check found no network; waiting for it";
}

void StartupCoordinator::firstFrame()
{
    // The task runs on by itself; the coordinator's guard covers its end.
    runFirstFrame();
}

void StartupCoordinator::connectivityRestored()
{
    using Status = StartupAuth::Status;
    const Status status = m_auth.status();
    if (!m_started) {
        startBootstrap();
        return;
    }
    switch (status) {
    case Status::Initial:
    case Status::Loading:
        // A successful retry on the offline page reports the network twice;
        // the second report finds the first one's re-sign-in running.
        if (isSignInBusy()) {
            qCDebug(lcStartup) << "network back while the re-sign-in runs; leaving it alone";
            return;
        }
        setStarted(false);
        startBootstrap();
        return;
    case Status::Authenticated:
        m_auth.refreshProfile();
        m_updates.check();
        return;
    case Status::Unauthenticated:
        if (!m_auth.hasSavedAccounts() || isSignInBusy())
            return;
        setStarted(false);
        startBootstrap();
        return;
    }
}

void StartupCoordinator::resumed()
{
    // Decide by the last known status, read before the new check can show
    // itself as checking: a resume while online checks for updates even when
    // the new check is about to report offline.
    const StartupConnectivity::Status lastKnown = m_connectivity.status();
    m_connectivity.check();
    if (lastKnown != StartupConnectivity::Status::Online)
        return;
    m_updates.check();
    switch (m_auth.status()) {
    case StartupAuth::Status::Authenticated:
        m_auth.refreshProfile();
        return;
    case StartupAuth::Status::Unauthenticated:
        // A second re-sign-in beside a running sign-in, account switch or
        // re-sign-in would race it for the session.
        if (m_auth.hasSavedAccounts() && !isSignInBusy())
            m_auth.bootstrap();
        return;
    case StartupAuth::Status::Initial:
    case StartupAuth::Status::Loading:
        return;
    }
}

void StartupCoordinator::startBootstrap()
{
    if (m_started)
        return;
    setStarted(true);
    m_auth.bootstrap();
    m_updates.check();
}

void StartupCoordinator::setStarted(bool started)
{
    if (m_started == started)
        return;
    m_started = started;
    Q_EMIT startedChanged();
}

bool StartupCoordinator::isSignInBusy() const
{
    return m_auth.isSignInRunning() || m_auth.isBootstrapRunning();
}

bool isResumeTransition(QWindow::Visibility from, QWindow::Visibility to)
{
    const bool wasAway = from == QWindow::Hidden || from == QWindow::Minimized;
    const bool isBack = to == QWindow::Windowed || to == QWindow::Maximized || to == QWindow::FullScreen || to == QWindow::AutomaticVisibility;
    return wasAway && isBack;
}

WindowResumeWatcher::WindowResumeWatcher(QObject *parent)
    : QObject(parent)
{
}

void WindowResumeWatcher::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        connect(m_window, &QWindow::visibilityChanged, this, &WindowResumeWatcher::takeWindowState);
        connect(m_window, &QWindow::windowStateChanged, this, &WindowResumeWatcher::takeWindowState);
        // A window handed over while already shown has had its launch.
        m_last = m_window->visibility();
        m_shownOnce = m_last != QWindow::Hidden;
    }
    Q_EMIT windowChanged();
}

void WindowResumeWatcher::takeWindowState()
{
    if (m_window)
        feed(m_window->visibility());
}

void WindowResumeWatcher::feed(QWindow::Visibility visibility)
{
    const QWindow::Visibility previous = m_last;
    if (previous == visibility)
        return;
    m_last = visibility;
    const bool launch = !m_shownOnce;
    if (visibility != QWindow::Hidden)
        m_shownOnce = true;
    if (!launch && isResumeTransition(previous, visibility))
        Q_EMIT resumed();
}

} // namespace velk
