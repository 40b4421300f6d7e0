#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// What the start-up needs of the network watcher: start it (subscribe and
/// run the first check), start a check without waiting, and read the last
/// known status.
class StartupConnectivity
{
public:
    enum class Status { Checking, Online, Offline };

    virtual ~StartupConnectivity() = default;
    /// Completes after the first reachability check.
    virtual QCoro::Task<> start() = 0;
    /// Starts a check and returns at once.
    virtual void check() = 0;
    virtual Status status() const = 0;
};

/// What the start-up needs of the session controller. The calls start their
/// work and return at once.
class StartupAuth
{
public:
    enum class Status { Initial, Loading, Authenticated, Unauthenticated };

    virtual ~StartupAuth() = default;
    virtual Status status() const = 0;
    virtual bool hasSavedAccounts() const = 0;
    /// A sign-in with a password or an account switch is running.
    virtual bool isSignInRunning() const = 0;
    /// A re-sign-in with the saved account is running.
    virtual bool isBootstrapRunning() const = 0;
    virtual void bootstrap() = 0;
    virtual void refreshProfile() = 0;
};

/// What the start-up needs of the update check.
class StartupUpdates
{
public:
    virtual ~StartupUpdates() = default;
    /// Starts a check and returns at once.
    virtual void check() = 0;
};

/// The decisions of the root page: the first-frame step, the network's return
/// and the application's resume. It keeps one flag, `started`, which records
/// that the re-sign-in of the saved account was started. The ports must
/// outlive the coordinator.
class StartupCoordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the application root")
    Q_PROPERTY(bool started READ isStarted NOTIFY startedChanged)

public:
    StartupCoordinator(StartupConnectivity &connectivity, StartupAuth &auth, StartupUpdates &updates, QObject *parent = nullptr);

    bool isStarted() const { return m_started; }

    /// After the root's first frame: waits for the network watcher's first
    /// check and starts the re-sign-in when it found the network. Runs once;
    /// later calls return at once. Nothing happens when the coordinator is
    /// gone by the time the check answers.
    QCoro::Task<> runFirstFrame();
    Q_INVOKABLE void firstFrame();

    /// The network came back (the connectivity gate saw offline turn online,
    /// or a retry on the offline page found the network). Starts the
    /// re-sign-in again when it never ran, has not settled or failed with
    /// saved accounts, unless one (or a sign-in, or an account switch) is
    /// running; refreshes the profile and checks for updates when signed in.
    Q_INVOKABLE void connectivityRestored();

    /// The window came back from minimised or hidden: starts a network
    /// check and, when the network was up, an update check and then the
    /// profile refresh (signed in) or the re-sign-in (signed out with saved
    /// accounts, and no sign-in of any kind running).
    Q_INVOKABLE void resumed();

Q_SIGNALS:
    void startedChanged();

private:
    void startBootstrap();
    void setStarted(bool started);
    bool isSignInBusy() const;

    StartupConnectivity &m_connectivity;
    StartupAuth &m_auth;
    StartupUpdates &m_updates;
    bool m_started = false;
    bool m_firstFrameRun = false;
};

/// Whether a window that went from `from` to `to` came back to the user:
/// from minimised or hidden to shown. Focus changes are not resumes.
bool isResumeTransition(QWindow::Visibility from, QWindow::Visibility to);

/// Turns a window's visibility and window-state changes into `resumed`
/// events. The first time the window is shown is its launch, not a resume.
class WindowResumeWatcher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    explicit WindowResumeWatcher(QObject *parent = nullptr);

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    /// Takes the window's visibility now; emits `resumed` when it came back.
    void feed(QWindow::Visibility visibility);

Q_SIGNALS:
    void resumed();
    void windowChanged();

private:
    void takeWindowState();

    QPointer<QWindow> m_window;
    QWindow::Visibility m_last = QWindow::Hidden;
    bool m_shownOnce = false;
};

} // namespace velk
