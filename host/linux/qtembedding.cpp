// The engine on Qt Quick: the application library is loaded at run time
// and started through its entry point; the view is the Qt Quick window the
// application creates. Qt delivers its own window events, so the top-level
// message hook has nothing to do here.

#include "embedding.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>

#include <cstdio>
#include <map>

namespace velk::host
{
namespace
{

using EntryPoint = void *(*)(int argc, const char *const *argv);
using ReleaseApplication = void (*)(void *application);
using HandedOver = bool (*)(const void *application);

// The application's `main` under the name it exports for hosts.
constexpr const char *kDefaultEntryPoint = "velk_app_main";
constexpr const char *kReleaseFunction = "velk_app_release";
constexpr const char *kHandedOverFunction = "velk_app_handed_over";

bool g_handedOver = false;

} // namespace

bool handedOverToRunningClient()
{
    return g_handedOver;
}

namespace
{

class QtEngine final : public Engine, public PluginRegistry
{
public:
    ~QtEngine() override
    {
        if (m_application && m_release)
            m_release(m_application);
        // The library stays mapped: Qt keeps pointers into it (resources,
        // QML types) until the process ends.
    }

    bool start(const EngineProject &project)
    {
        QString path = QString::fromStdString(project.appLibraryPath);
        if (QDir::isRelativePath(path))
            path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
        m_library.setFileName(path);
        m_library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!m_library.load()) {
            std::fprintf(stderr, "Failed to load the application library: %s\n", qPrintable(m_library.errorString()));
            return false;
        }
        const std::string entryName = project.entryPoint.empty() ? kDefaultEntryPoint : project.entryPoint;
        auto entry = reinterpret_cast<EntryPoint>(m_library.resolve(entryName.c_str()));
        m_release = reinterpret_cast<ReleaseApplication>(m_library.resolve(kReleaseFunction));
        if (!entry || !m_release) {
            std::fprintf(stderr, "The application library has no entry point %s.\n", entryName.c_str());
            return false;
        }
        std::vector<const char *> argv;
        for (const std::string &argument : project.entryPointArguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        m_windowsBefore = QGuiApplication::topLevelWindows();
        m_application = entry(static_cast<int>(project.entryPointArguments.size()), argv.data());
        // The user's running client came forward instead: nothing to show.
        auto handedOver = reinterpret_cast<HandedOver>(m_library.resolve(kHandedOverFunction));
        if (handedOver && handedOver(m_application)) {
            g_handedOver = true;
            return false;
        }
        return true;
    }

    /// The window the application drew its root into, if it made one:
    /// the first Qt Quick window its entry point opened.
    QQuickWindow *rootWindow() const
    {
        if (!m_application)
            return nullptr;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            auto *quick = qobject_cast<QQuickWindow *>(window);
            if (quick && !m_windowsBefore.contains(window))
                return quick;
        }
        return nullptr;
    }

    void attach(QQuickWindow *window) { m_window = window; }

    PluginRegistry &pluginRegistry() override { return *this; }

    PluginRegistrar *registrarForPlugin(const std::string &name) override
    {
        auto &slot = m_registrars[name];
        if (!slot)
            slot = std::make_unique<PluginRegistrar>();
        return slot.get();
    }

    void reloadSystemFonts() override { }

    void setNextFrameCallback(std::function<void()> callback) override
    {
        if (!m_window)
            return;
        QObject::connect(
            m_window, &QQuickWindow::frameSwapped, m_window, [callback = std::move(callback)] { callback(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }

private:
    QLibrary m_library;
    ReleaseApplication m_release = nullptr;
    void *m_application = nullptr;
    QWindowList m_windowsBefore;
    QPointer<QQuickWindow> m_window;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> m_registrars;
};

class QtView final : public View
{
public:
    explicit QtView(QQuickWindow *window)
        : m_window(window)
    {
    }
    NativeWindow nativeWindow() override { return m_window.data(); }
    QQuickWindow *window() const { return m_window.data(); }

private:
    QPointer<QQuickWindow> m_window;
};

class QtViewController final : public ViewController
{
public:
    ~QtViewController() override
    {
        // The view belongs to the application: forget it before the engine
        // ends the application.
        m_view.reset();
        m_engine.reset();
    }

    Engine *engine() override { return m_engine.get(); }
    View *view() override { return m_view.get(); }
    std::optional<std::intptr_t> handleTopLevelMessage(const WindowMessage &) override { return std::nullopt; }

    void forceRedraw() override
    {
        if (m_view && m_view->window())
            m_view->window()->update();
    }

    void create(int width, int height, const EngineProject &project)
    {
        auto engine = std::make_unique<QtEngine>();
        if (!engine->start(project))
            return;
        QQuickWindow *window = engine->rootWindow();
        m_engine = std::move(engine);
        if (!window) {
            std::fputs("Failed to create view controller.\n", stderr);
            return;
        }
        const qreal ratio = window->devicePixelRatio();
        window->resize(qRound(width / ratio), qRound(height / ratio));
        // A Qt Quick window draws only while it is shown: it stays
        // transparent until the host shows it after its first frame.
        if (!window->isVisible()) {
            window->setOpacity(0.0);
            window->show();
        }
        m_engine->attach(window);
        m_view = std::make_unique<QtView>(window);
    }

private:
    std::unique_ptr<QtEngine> m_engine;
    std::unique_ptr<QtView> m_view;
};

class QtEmbedding final : public Embedding
{
public:
    std::unique_ptr<ViewController> createViewController(int width, int height, const EngineProject &project) override
    {
        auto controller = std::make_unique<QtViewController>();
        controller->create(width, height, project);
        return controller;
    }

    unsigned dpiForMonitor(NativeMonitor monitor) override
    {
        auto *screen = static_cast<QScreen *>(monitor);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        return screen ? static_cast<unsigned>(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96u;
    }

    void resyncOutputStreams() override { }
};

} // namespace

Embedding &embedding()
{
    static QtEmbedding instance;
    return instance;
}

} // namespace velk::host
