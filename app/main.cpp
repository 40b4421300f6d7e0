#include "main.h"

#include "core/config/appconfig.h"
#include "core/state/statecontainer.h"
#include "core/theme/localization.h"
#include "core/widgets/networkimages.h"
#include "websession.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

namespace velk {

struct Application::Private {
    // Objects that QML sees (the state container and what it owns) are
    // declared before the engine, so they outlive it.
    std::unique_ptr<StateContainer> state;
    QQmlApplicationEngine engine;
    bool running = false;
};

Application::Application()
    : d(std::make_unique<Private>())
{
}

Application::~Application() = default;

QQmlApplicationEngine &Application::engine() { return d->engine; }
bool Application::isRunning() const { return d->running; }

void installFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
    QFont font(QStringLiteral("Vazirmatn"));
    QGuiApplication::setFont(font);
}

namespace {

/// Locale, direction, fonts and control style: everything the frame needs
/// before any QML is loaded.
void prepareFrame()
{
    installFonts();
    installLocalization(QCoreApplication::instance());
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QGuiApplication::setApplicationDisplayName(AppConfig::appName());
    // The kit draws its own controls on the plain style; no platform look.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

/// Keeps the window invisible until its first frame has been rendered, so
/// that the first thing the user sees is a finished page.
void showAfterFirstFrame(QQuickWindow *window)
{
    window->setOpacity(0.0);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window] { window->setOpacity(1.0); }, Qt::SingleShotConnection);
    window->show();
}

} // namespace

std::unique_ptr<Application> main(const QStringList &arguments)
{
    Q_UNUSED(arguments)
    prepareFrame();

    auto app = std::make_unique<Application>();
    QQmlApplicationEngine &engine = app->engine();
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Server pictures: one cached, same-origin network access for the whole engine.
    NetworkImageFactory::install(engine);

    // ---- State container: build it here and hand it to QML (before load). ----
    app->d->state = std::make_unique<StateContainer>(StateContainerOptions {});
    app->d->state->registerWithQml(engine);
    // The embedded views' profiles; the engine owns them.
    WebSession::install(engine, *app->d->state);

    engine.setInitialProperties({{QStringLiteral("title"), AppConfig::appName()}});
    engine.load(QUrl(QStringLiteral("qrc:/Velk/VelkApp.qml")));
    if (engine.rootObjects().isEmpty())
        return app;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return app;
    showAfterFirstFrame(window);
    app->d->running = true;
    return app;
}

} // namespace velk
