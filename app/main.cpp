#include "main.h"

#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"
#include "core/services/singleinstance.h"
#include "core/services/websessionhost.h"
#include "core/theme/localization.h"
#include "core/widgets/basics/kitimages.h"
#include "core/widgets/media/networkimages.h"
#include "features/startup/startupdriver.h"
#include "statecontainer.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QResource>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velk
{

struct Application::Private {
    // Held for the whole run: the user's one running client.
    std::unique_ptr<SingleInstance> instance;
    bool handedOver = false;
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

QQmlApplicationEngine &Application::engine()
{
    return d->engine;
}
bool Application::isRunning() const
{
    return d->running;
}
bool Application::handedOver() const
{
    return d->handedOver;
}

void installFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QDirIterator it(QStringLiteral(":/fonts"), { QStringLiteral("*.ttf") });
    while (it.hasNext()) {
        // The fonts are stored uncompressed in the library: handed over as
        // they lie there, so that neither the font database nor each face
        // keeps a copy of its own (a font added by its resource path is read
        // into memory once for the database and again for every face made).
        const QResource file(it.next());
        if (file.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()), file.size()));
        else
            QFontDatabase::addApplicationFontFromData(file.uncompressedData());
    }
    QFont font(QStringLiteral("Vazirmatn"));
    QGuiApplication::setFont(font);
}

void prepareFrame()
{
    installFonts();
    installLocalization(QCoreApplication::instance());
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QGuiApplication::setApplicationDisplayName(AppConfig::appName());
    // The kit draws its own controls on the plain style; no platform look.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

QString pluginFolder()
{
#ifdef Q_OS_UNIX
    Dl_info info {};
    if (dladdr(reinterpret_cast<void *>(&pluginFolder), &info) && info.dli_fname) {
        const QFileInfo library(QString::fromLocal8Bit(info.dli_fname));
        const QString real = library.canonicalFilePath();
        return QFileInfo(real.isEmpty() ? library.absoluteFilePath() : real).absolutePath() + QStringLiteral("/qml");
    }
#endif
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qml");
}

namespace
{

/// One heap for every thread. glibc gives each thread that allocates a heap
/// of its own, and each keeps what it freed; the client's threads (the QML
/// loader compiling the shell, the pictures, the network, the software
/// renderer's helpers) allocate little, and at the dashboard the one shared
/// heap holds about 1.3 MiB less. Threads made before this keep theirs.
void shareOneHeap()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

/// Keeps the window invisible until its first frame has been rendered, so
/// that the first thing the user sees is a finished page; then it fills the
/// screen (on Linux; the Windows host maximises its own window). It opens at
/// 1280 x 720, the size it returns to when restored.
void showAfterFirstFrame(QQuickWindow *window)
{
    window->setOpacity(0.0);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window] {
            window->setOpacity(1.0);
#ifdef Q_OS_LINUX
            window->showMaximized();
#endif
        },
        Qt::SingleShotConnection);
    window->show();
}

/// Brings the window to the front when a later start asked for it.
void bringForward(QQuickWindow *window)
{
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    window->requestActivate();
}

} // namespace

std::unique_ptr<Application> main(const QStringList &arguments)
{
    Q_UNUSED(arguments)
    shareOneHeap();
    auto app = std::make_unique<Application>();
    // One client per user: a second start brings the first window forward
    // and ends before it builds anything.
    app->d->instance = std::make_unique<SingleInstance>(BrandRegistry::active().id);
    switch (app->d->instance->claim()) {
    case SingleInstance::Role::Primary:
        break;
    case SingleInstance::Role::Secondary:
        app->d->handedOver = true;
        return app;
    case SingleInstance::Role::Refused:
        // No window and no hand-over: the host ends with a failure, and the
        // user reads here why.
        std::fprintf(stderr, "%s: %s\n", qPrintable(AppConfig::appName()), qPrintable(app->d->instance->refusal()));
        return app;
    }
    prepareFrame();

    QQmlApplicationEngine &engine = app->engine();
    // The modules built into this library first, then the plugins loaded on
    // demand from the qml folder beside it (the web view's, whose engine is
    // loaded with it when the first web view is made).
    engine.addImportPath(pluginFolder());
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Server pictures: one cached, same-origin loader for the whole engine.
    ServerImages::install(engine);
    // The kit's shared pictures (the cards' shadow).
    KitImages::install(engine);

    // ---- State container: build it here and hand it to QML (before load). ----
    app->d->state = std::make_unique<StateContainer>(StateContainerOptions {});
    app->d->state->registerWithQml(engine);
    // The embedded views' session; its engine side comes with the web
    // view's plugin.
    WebSessionHost::install(engine, app->d->state->authProvider());
    // The start-up's network work (the first check, then the re-sign-in of
    // the saved account and the update check) runs while the QML loads; the
    // root page shares this driver and finds the results waiting.
    StartupDriver::install(engine, *app->d->state)->firstFrame();

    engine.setInitialProperties({ { QStringLiteral("title"), AppConfig::appName() } });
    engine.load(QUrl(QStringLiteral("qrc:/Velk/VelkApp.qml")));
    if (engine.rootObjects().isEmpty())
        return app;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return app;
    showAfterFirstFrame(window);
    QObject::connect(app->d->instance.get(), &SingleInstance::activationRequested, window, [window] { bringForward(window); });
    app->d->running = true;
    return app;
}

} // namespace velk

// The host loads this library at run time and starts it here, with the
// arguments after the program path (UTF-8). It owns the answer, the
// running application, and ends it with velk_app_release.
extern "C" Q_DECL_EXPORT velk::Application *velk_app_main(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    return velk::main(arguments).release();
}

extern "C" Q_DECL_EXPORT void velk_app_release(velk::Application *application)
{
    delete application;
}

// True when another client of this user was already running and was asked
// to come forward: the host then ends at once, with success.
extern "C" Q_DECL_EXPORT bool velk_app_handed_over(const velk::Application *application)
{
    return application && application->handedOver();
}
