#include "main.h"

#include "core/config/appconfig.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace velk {

struct Application::Private {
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

std::unique_ptr<Application> main(const QStringList &arguments)
{
    Q_UNUSED(arguments)
    installFonts();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QGuiApplication::setApplicationDisplayName(AppConfig::appName());

    auto app = std::make_unique<Application>();
    QQmlApplicationEngine &engine = app->engine();
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("title"), AppConfig::appName()}});
    engine.load(QUrl(QStringLiteral("qrc:/Velk/VelkApp.qml")));
    if (engine.rootObjects().isEmpty())
        return app;
    // The window stays hidden until its first frame is ready, so the first
    // thing the user sees is a finished page.
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        window->setOpacity(0.0);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [window] { window->setOpacity(1.0); }, Qt::SingleShotConnection);
        window->show();
    }
    app->d->running = true;
    return app;
}

} // namespace velk
