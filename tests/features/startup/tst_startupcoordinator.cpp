/*
 * Drives StartupCoordinator against fakes for connectivity, authentication and update checks, all
 * writing into one shared CallLog. Each test can therefore compare the exact order of the
 * coordinator's calls. Rig builds the fakes and the coordinator together and keeps the first
 * network check pending through a QPromise until a test answers it. The tests cover the first
 * frame, the network coming back and the app being resumed. WindowResumeWatcher is tested last; it
 * turns window visibility changes into resumed signals.
 */
#include "startupcoordinator.h"

#include "support/testsupport.h"

#include <QCoroFuture>
#include <QPromise>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using Net = StartupConnectivity::Status;
using Auth = StartupAuth::Status;

namespace
{

// One log of every call the coordinator makes, in order, across the fakes.
struct CallLog {
    // Calls in the order they were made, each written as an owner.action string.
    QStringList calls;
    void clear() { calls.clear(); }
};

class FakeConnectivity : public StartupConnectivity
{
public:
    explicit FakeConnectivity(CallLog &log)
        : m_log(log)
    {
    }

    // Logs and counts the start, then suspends until answerFirstCheck finishes the promise, so the
    // coordinator's first frame waits on the test.
    QCoro::Task<> start() override
    {
        m_log.calls << QStringLiteral("net.start");
        ++starts;
        QFuture<void> future = firstCheck.future();
        co_await future;
    }
    void check() override
    {
        m_log.calls << QStringLiteral("net.check");
        // A check flips the status to Checking only when asked to. This lets a test see whether
        // resume reads the status before or after its own check.
        if (checkShowsChecking)
            netStatus = Status::Checking;
    }
    Status status() const override { return netStatus; }

    /// Ends the first check with `result` as the status.
    void answerFirstCheck(Status result)
    {
        // The status is set before the promise finishes, so the coordinator reads the answer when
        // it wakes.
        netStatus = result;
        firstCheck.finish();
    }

    // Started in Rig's constructor and finished by answerFirstCheck.
    QPromise<void> firstCheck;
    Status netStatus = Status::Checking;
    bool checkShowsChecking = false;
    int starts = 0;

private:
    CallLog &m_log;
};

class FakeAuth : public StartupAuth
{
public:
    explicit FakeAuth(CallLog &log)
        : m_log(log)
    {
    }

    Status status() const override { return authStatus; }
    bool hasSavedAccounts() const override { return savedAccounts; }
    bool isSignInRunning() const override { return signInRunning; }
    bool isBootstrapRunning() const override { return bootstrapRunning; }
    void bootstrap() override
    {
        m_log.calls << QStringLiteral("auth.bootstrap");
        // When this flag is set, bootstrap reports itself as loading and running, so a second
        // report can see a sign-in in flight.
        if (bootstrapMarksRunning) {
            authStatus = Status::Loading;
            bootstrapRunning = true;
        }
    }
    void refreshProfile() override { m_log.calls << QStringLiteral("auth.refreshProfile"); }

    Status authStatus = Status::Initial;
    bool savedAccounts = false;
    bool signInRunning = false;
    bool bootstrapRunning = false;
    bool bootstrapMarksRunning = false;

private:
    CallLog &m_log;
};

class FakeUpdates : public StartupUpdates
{
public:
    explicit FakeUpdates(CallLog &log)
        : m_log(log)
    {
    }
    void check() override { m_log.calls << QStringLiteral("update.check"); }

private:
    CallLog &m_log;
};

// Members are built in declaration order: the log exists before the fakes that hold a reference to
// it, and the fakes exist before the coordinator that uses them. Destruction runs in reverse, so
// the coordinator goes first.
struct Rig {
    CallLog log;
    FakeConnectivity net { log };
    FakeAuth auth { log };
    FakeUpdates updates { log };
    std::unique_ptr<StartupCoordinator> coordinator = std::make_unique<StartupCoordinator>(net, auth, updates);

    // Starts the promise so the first check's future stays running until a test answers it.
    Rig() { net.firstCheck.start(); }

    /// Runs the first frame to its end with the first check answering `result`.
    void firstFrame(Net result)
    {
        net.answerFirstCheck(result);
        // The check is answered before awaiting, so the first-frame coroutine can run to its end.
        test::await(coordinator->runFirstFrame());
    }
};

// The calls an online start produces: bootstrap, then the update check.
const QStringList bootstrapCalls { QStringLiteral("auth.bootstrap"), QStringLiteral("update.check") };

} // namespace

TEST(StartupCoordinator, FirstCheckOnlineStartsBootstrapThenUpdateCheck)
{
    Rig rig;
    EXPECT_FALSE(rig.coordinator->isStarted());
    // firstFrame starts the work without waiting for it, and the coordinator stays not started
    // until the first check answers.
    rig.coordinator->firstFrame();
    // Nothing but the start until the first check has answered.
    EXPECT_EQ(rig.log.calls, QStringList { QStringLiteral("net.start") });
    EXPECT_FALSE(rig.coordinator->isStarted());

    rig.net.answerFirstCheck(Net::Online);
    // The remaining calls run after the event loop turns, hence the wait for three entries.
    ASSERT_TRUE(test::waitUntil([&] { return rig.log.calls.size() == 3; }));
    EXPECT_EQ(rig.log.calls, QStringList({ QStringLiteral("net.start") }) + bootstrapCalls);
    EXPECT_TRUE(rig.coordinator->isStarted());
}

TEST(StartupCoordinator, FirstCheckOfflineSignsNothingIn)
{
    Rig rig;
    rig.firstFrame(Net::Offline);
    // The event loop is spun a few times so that any late call would have reached the log.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(rig.log.calls, QStringList { QStringLiteral("net.start") });
    EXPECT_FALSE(rig.coordinator->isStarted());
    EXPECT_EQ(rig.auth.authStatus, Auth::Initial);
}

TEST(StartupCoordinator, FirstFrameRunsOnce)
{
    Rig rig;
    rig.firstFrame(Net::Online);
    rig.log.clear();
    // A second firstFrame after the first one finished starts nothing and logs nothing.
    rig.coordinator->firstFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.net.starts, 1);
    EXPECT_TRUE(rig.log.calls.isEmpty());
}

TEST(StartupCoordinator, GoneBeforeTheFirstCheckAnswersDoesNothing)
{
    Rig rig;
    rig.coordinator->firstFrame();
    // The coordinator is destroyed while its first frame waits. Answering afterwards must resume
    // nothing, so only net.start is logged.
    rig.coordinator.reset();
    rig.net.answerFirstCheck(Net::Online);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(rig.log.calls, QStringList { QStringLiteral("net.start") });
}

TEST(StartupCoordinator, StartedFlagSignalsItsChanges)
{
    Rig rig;
    int changes = 0;
    QObject::connect(rig.coordinator.get(), &StartupCoordinator::startedChanged, [&] { ++changes; });
    rig.firstFrame(Net::Online);
    EXPECT_EQ(changes, 1);
    // Restored while loading: cleared and set again.
    rig.auth.authStatus = Auth::Loading;
    rig.coordinator->connectivityRestored();
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(rig.coordinator->isStarted());
}

// The table for the network's return, row by row, plus the two rows where a
// sign-in of some kind already runs.
TEST(StartupCoordinator, ConnectivityRestoredTable)
{
    struct Row {
        const char *name;
        bool startedBefore;
        Auth status;
        bool savedAccounts;
        bool signInRunning;
        bool bootstrapRunning;
        QStringList expected;
        bool startedAfter;
    };
    const QStringList refresh { QStringLiteral("auth.refreshProfile"), QStringLiteral("update.check") };
    // With the flag set, each status behaves differently. Authenticated refreshes the profile,
    // unauthenticated bootstraps only with saved accounts, and loading bootstraps only when no
    // re-sign-in runs. Any running sign-in or bootstrap makes no call at all. The cleared-flag
    // rows bootstrap, and every row ends started.
    const Row rows[] = {
        { "clear flag, initial", false, Auth::Initial, false, false, false, bootstrapCalls, true },
        { "clear flag, any status", false, Auth::Unauthenticated, false, false, false, bootstrapCalls, true },
        { "set, initial", true, Auth::Initial, false, false, false, bootstrapCalls, true },
        { "set, loading with no re-sign-in running", true, Auth::Loading, true, false, false, bootstrapCalls, true },
        { "set, authenticated", true, Auth::Authenticated, true, false, false, refresh, true },
        { "set, unauthenticated with saved accounts", true, Auth::Unauthenticated, true, false, false, bootstrapCalls, true },
        { "set, unauthenticated without saved accounts", true, Auth::Unauthenticated, false, false, false, {}, true },
        { "set, loading while the re-sign-in runs", true, Auth::Loading, true, false, true, {}, true },
        { "set, unauthenticated while a sign-in runs", true, Auth::Unauthenticated, true, true, false, {}, true },
        { "set, unauthenticated while a re-sign-in runs", true, Auth::Unauthenticated, true, false, true, {}, true },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig;
        // An offline first frame leaves the flag clear and an online one sets it, which gives the
        // row its starting flag.
        rig.firstFrame(row.startedBefore ? Net::Online : Net::Offline);
        ASSERT_EQ(rig.coordinator->isStarted(), row.startedBefore);
        // The log is cleared so that only the calls made by connectivityRestored are compared.
        rig.log.clear();
        rig.auth.authStatus = row.status;
        rig.auth.savedAccounts = row.savedAccounts;
        rig.auth.signInRunning = row.signInRunning;
        rig.auth.bootstrapRunning = row.bootstrapRunning;
        rig.coordinator->connectivityRestored();
        EXPECT_EQ(rig.log.calls, row.expected);
        EXPECT_EQ(rig.coordinator->isStarted(), row.startedAfter);
    }
}

// A successful retry on the offline page reports the network twice: once when
// the retry answers, once when the gate sees offline turn online.
TEST(StartupCoordinator, SecondReportAfterRetryLeavesRunningBootstrapAlone)
{
    Rig rig;
    rig.auth.bootstrapMarksRunning = true;
    rig.firstFrame(Net::Offline);
    rig.log.clear();

    // The first report starts bootstrap, which marks itself running. The second report sees it
    // running and adds nothing, so only one bootstrap pair appears.
    rig.coordinator->connectivityRestored();
    rig.coordinator->connectivityRestored();
    EXPECT_EQ(rig.log.calls, bootstrapCalls);

    // Once it settled signed in, each report refreshes the profile.
    rig.auth.bootstrapRunning = false;
    rig.auth.authStatus = Auth::Authenticated;
    rig.log.clear();
    rig.coordinator->connectivityRestored();
    EXPECT_EQ(rig.log.calls, QStringList({ QStringLiteral("auth.refreshProfile"), QStringLiteral("update.check") }));
}

TEST(StartupCoordinator, ResumeTable)
{
    struct Row {
        const char *name;
        Net net;
        Auth status;
        bool savedAccounts;
        bool signInRunning;
        bool bootstrapRunning;
        QStringList expected;
    };
    const QString check = QStringLiteral("net.check");
    const QString update = QStringLiteral("update.check");
    // Resume always checks the network first. Only if the status was Online does it check for
    // updates, then refresh the profile when signed in or bootstrap when signed out with saved
    // accounts and no sign-in running.
    const Row rows[] = {
        { "offline: only the network check", Net::Offline, Auth::Authenticated, true, false, false, { check } },
        { "checking: only the network check", Net::Checking, Auth::Unauthenticated, true, false, false, { check } },
        { "online, signed in", Net::Online, Auth::Authenticated, true, false, false, { check, update, QStringLiteral("auth.refreshProfile") } },
        { "online, signed out with saved accounts", Net::Online, Auth::Unauthenticated, true, false, false,
            { check, update, QStringLiteral("auth.bootstrap") } },
        { "online, signed out without saved accounts", Net::Online, Auth::Unauthenticated, false, false, false, { check, update } },
        { "online, initial", Net::Online, Auth::Initial, true, false, false, { check, update } },
        { "online, loading", Net::Online, Auth::Loading, true, false, true, { check, update } },
        { "online, signed out while a sign-in runs", Net::Online, Auth::Unauthenticated, true, true, false, { check, update } },
        { "online, signed out while a re-sign-in runs", Net::Online, Auth::Unauthenticated, true, false, true, { check, update } },
    };
    for (const Row &row : rows) {
        // Each row runs with the started flag both clear and set, to show the flag has no effect
        // on resume.
        for (bool startedBefore : { false, true }) {
            SCOPED_TRACE(std::string(row.name) + (startedBefore ? " (started)" : " (not started)"));
            Rig rig;
            rig.firstFrame(startedBefore ? Net::Online : Net::Offline);
            rig.log.clear();
            rig.net.netStatus = row.net;
            rig.auth.authStatus = row.status;
            rig.auth.savedAccounts = row.savedAccounts;
            rig.auth.signInRunning = row.signInRunning;
            rig.auth.bootstrapRunning = row.bootstrapRunning;
            rig.coordinator->resumed();
            EXPECT_EQ(rig.log.calls, row.expected);
            // The resume neither reads nor changes the started flag.
            EXPECT_EQ(rig.coordinator->isStarted(), startedBefore);
        }
    }
}

TEST(StartupCoordinator, ResumeDecidesByTheStatusBeforeItsOwnCheck)
{
    Rig rig;
    rig.firstFrame(Net::Online);
    rig.log.clear();
    rig.auth.authStatus = Auth::Authenticated;
    // The check now flips the status to Checking, yet the online calls still follow. This shows
    // resume reads the status before making its own check.
    rig.net.checkShowsChecking = true;
    rig.coordinator->resumed();
    EXPECT_EQ(rig.log.calls, QStringList({ QStringLiteral("net.check"), QStringLiteral("update.check"), QStringLiteral("auth.refreshProfile") }));
}

TEST(WindowResume, Transitions)
{
    using V = QWindow::Visibility;
    struct Row {
        V from;
        V to;
        bool resume;
    };
    // Only a move from Minimized or Hidden to a shown state (Windowed, Maximized or FullScreen)
    // counts as a resume. Size changes, hiding and same-state reports do not.
    const Row rows[] = {
        { V::Minimized, V::Windowed, true },
        { V::Minimized, V::Maximized, true },
        { V::Minimized, V::FullScreen, true },
        { V::Hidden, V::Windowed, true },
        { V::Hidden, V::Maximized, true },
        { V::Windowed, V::Maximized, false },
        { V::Maximized, V::Windowed, false },
        { V::Windowed, V::Minimized, false },
        { V::Windowed, V::Hidden, false },
        { V::Hidden, V::Minimized, false },
        { V::Windowed, V::Windowed, false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(isResumeTransition(row.from, row.to), row.resume) << int(row.from) << " -> " << int(row.to);
}

TEST(WindowResume, LaunchIsNoResumeAndEachReturnIsOne)
{
    using V = QWindow::Visibility;
    struct Row {
        const char *name;
        QList<V> sequence;
        int resumes;
    };
    // The watcher compares each state with the last one it saw. A launch straight into a shown
    // state is no resume, repeated identical reports count once, and a launch minimised and then
    // shown counts as one resume.
    const Row rows[] = {
        { "launch", { V::Windowed }, 0 },
        { "launch maximised, then restored size", { V::Maximized, V::Windowed }, 0 },
        { "minimise and restore", { V::Maximized, V::Minimized, V::Maximized }, 1 },
        { "hide and show twice", { V::Windowed, V::Hidden, V::Windowed, V::Hidden, V::Windowed }, 2 },
        { "repeated reports count once", { V::Windowed, V::Minimized, V::Windowed, V::Windowed }, 1 },
        { "launched minimised, then restored", { V::Minimized, V::Windowed }, 1 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh watcher for each row is fed states by hand, with no window involved.
        WindowResumeWatcher watcher;
        int resumes = 0;
        QObject::connect(&watcher, &WindowResumeWatcher::resumed, [&] { ++resumes; });
        for (V v : row.sequence)
            watcher.feed(v);
        EXPECT_EQ(resumes, row.resumes);
    }
}

TEST(WindowResume, WatchesARealWindow)
{
    QWindow window;
    window.resize(200, 100);
    WindowResumeWatcher watcher;
    int resumes = 0;
    QObject::connect(&watcher, &WindowResumeWatcher::resumed, [&] { ++resumes; });
    // setWindow makes the watcher follow the real window's visibility changes.
    watcher.setWindow(&window);

    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(resumes, 0);

    // Focus changes are not resumes.
    window.requestActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(resumes, 0);

    window.hide();
    QCoreApplication::processEvents();
    window.show();
    // Showing the window after hiding it is the first resume. The wait allows the platform's
    // visibility report to arrive late.
    ASSERT_TRUE(test::waitUntil([&] { return resumes == 1; }, std::chrono::seconds(2)));

    // The offscreen platform may echo the states back more than once; what
    // counts is that coming back from minimised is seen.
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(test::waitUntil([&] { return resumes >= 2; }, std::chrono::seconds(2)));
}
