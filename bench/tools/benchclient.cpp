// The client as the desktop host starts it, with what the benchmark needs
// to drive it from outside:
//
//   velk_bench_client                      the client, as velk_app
//   velk_bench_client --show-web-tabs      once the dashboard's first frame
//       has been reported, shows the chat tab, then the web-application
//       tab, each until its page has loaded (or 20 s), and prints
//       "bench: web tabs shown" on stderr
//   velk_bench_client --trace              also prints when main() began, when
//       the application object and the QML root existed, and the window's
//       first frame (whatever page it holds), each as
//       "bench: <stage> monotonic_ms=<time>"
//   velk_bench_client --sign-in USER PASSWORD   once the sign-in page's
//       first frame has been reported, types the account into the page and
//       sends it as the user would, and prints
//       "bench: sign-in sent monotonic_ms=<time>"; the dashboard's first
//       frame follows
//   velk_bench_client --save-account USER PASSWORD
//       signs in against the configured server and saves the account in
//       the secure store, as a sign-in on the page does; no window
//
// --show-web-tabs needs the first-frame report on
// (QT_LOGGING_RULES=velk.startup.frame.debug=true).
#include "main.h"
#include "providers/authcontroller.h"
#include "statecontainer.h"
#include "webenginesetup.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace
{

void stage(const char *name)
{
    std::fprintf(stderr, "bench: %s monotonic_ms=%.3f\n", name, QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs() / 1e6);
    std::fflush(stderr);
}

std::function<void()> g_onDashboard;
std::function<void()> g_onSignIn;
QtMessageHandler g_previous = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previous)
        g_previous(type, context, message);
    if (g_onDashboard && message.startsWith(QLatin1String("first frame: page=dashboard"))) {
        auto run = std::move(g_onDashboard);
        g_onDashboard = nullptr;
        QTimer::singleShot(0, qApp, run);
    }
    if (g_onSignIn && message.startsWith(QLatin1String("first frame: page=sign-in"))) {
        auto run = std::move(g_onSignIn);
        g_onSignIn = nullptr;
        QTimer::singleShot(0, qApp, run);
    }
}

void selectTab(QQmlApplicationEngine &engine, int tab)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml\nimport Velk.Core\nQtObject { Component.onCompleted: AppState.shellTab = %1 }").arg(tab).toUtf8(),
        QUrl(QStringLiteral("qrc:/bench/SelectTab.qml")));
    QObject *object = component.create();
    if (!object)
        std::fprintf(stderr, "bench: cannot select tab %d: %s\n", tab, qPrintable(component.errorString()));
    delete object;
}

// Shows each tab in turn and waits until its view has loaded its page.
void showTabs(QQmlApplicationEngine &engine, QList<QPair<int, QString>> tabs, bool allLoaded = true)
{
    if (tabs.isEmpty()) {
        std::fprintf(stderr, allLoaded ? "bench: web tabs shown\n" : "bench: web tabs not loaded\n");
        std::fflush(stderr);
        return;
    }
    const auto [tab, viewName] = tabs.takeFirst();
    selectTab(engine, tab);
    auto *clock = new QElapsedTimer;
    clock->start();
    auto *poll = new QTimer(qApp);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, poll, [&engine, tabs, viewName, clock, poll, allLoaded] {
        QObject *view = nullptr;
        if (!engine.rootObjects().isEmpty())
            view = engine.rootObjects().first()->findChild<QObject *>(viewName);
        const bool loaded = view && view->property("progress").toReal() >= 1.0;
        if (!loaded && clock->elapsed() < 20000)
            return;
        std::fprintf(
            stderr, "bench: %s %s after %lld ms\n", qPrintable(viewName), loaded ? "loaded" : "did not load", static_cast<long long>(clock->elapsed()));
        poll->deleteLater();
        delete clock;
        showTabs(engine, tabs, allLoaded && loaded);
    });
    poll->start();
}

// Types the account into the sign-in page and sends it, as a user would.
void signInOnThePage(QQmlApplicationEngine &engine, const QString &user, const QString &password)
{
    QObject *root = engine.rootObjects().isEmpty() ? nullptr : engine.rootObjects().first();
    QObject *page = root ? root->findChild<QObject *>(QStringLiteral("loginPage")) : nullptr;
    QObject *name = page ? page->findChild<QObject *>(QStringLiteral("usernameField")) : nullptr;
    QObject *secret = page ? page->findChild<QObject *>(QStringLiteral("passwordField")) : nullptr;
    if (!name || !secret) {
        std::fprintf(stderr, "bench: no sign-in page to type into\n");
        return;
    }
    name->setProperty("text", user);
    secret->setProperty("text", password);
    stage("sign-in sent");
    QMetaObject::invokeMethod(page, "submit");
}

int saveAccount(const QString &user, const QString &password)
{
    velk::StateContainer state(velk::StateContainerOptions {});
    QString name = user;
    QString secret = password;
    const bool makeActive = true;
    const bool ok = QCoro::waitFor(state.authProvider()->login(name, secret, makeActive));
    std::fprintf(stderr, "bench: account %s %s\n", qPrintable(user), ok ? "saved" : "not saved");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool trace = std::any_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--trace") == 0; });
    if (trace)
        stage("main");
    velk::host::prepareWebEngine();
    QGuiApplication app(argc, argv);
    if (trace)
        stage("application");

    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    if (arguments.size() == 3 && arguments.first() == QLatin1String("--save-account"))
        return saveAccount(arguments.at(1), arguments.at(2));
    const bool showWebTabs = arguments.removeAll(QStringLiteral("--show-web-tabs")) > 0;
    QStringList signIn;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--sign-in")); at >= 0 && at + 2 < arguments.size()) {
        signIn = arguments.mid(at + 1, 2);
        arguments.remove(at, 3);
    }
    arguments.removeAll(QStringLiteral("--trace"));

    auto application = velk::main(arguments);
    if (!application || !application->isRunning())
        return 1;
    if (trace) {
        stage("root");
        auto *window = qobject_cast<QQuickWindow *>(application->engine().rootObjects().first());
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { stage("window-frame"); }, Qt::SingleShotConnection);
    }
    if (!signIn.isEmpty()) {
        QQmlApplicationEngine &engine = application->engine();
        g_onSignIn = [&engine, signIn] { signInOnThePage(engine, signIn.at(0), signIn.at(1)); };
        if (!g_previous)
            g_previous = qInstallMessageHandler(watchMessages);
    }
    if (showWebTabs) {
        QQmlApplicationEngine &engine = application->engine();
        g_onDashboard = [&engine] {
            // Let the dashboard settle as a user would see it first.
            QTimer::singleShot(1000, qApp, [&engine] { showTabs(engine, { { 3, QStringLiteral("chatView") }, { 4, QStringLiteral("webAppView") } }); });
        };
        if (!g_previous)
            g_previous = qInstallMessageHandler(watchMessages);
    }
    return QGuiApplication::exec() == 0 ? 0 : 1;
}
