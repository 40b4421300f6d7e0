#pragma once

// What the desktop host needs of the UI engine's embedding library, by
// role. Plain C++ on purpose: the Windows host and the Qt host both speak
// to it, and neither Windows nor Qt types cross it. Window and monitor
// handles travel as opaque pointers (an HWND and an HMONITOR on Windows,
// a QWindow and a QScreen on Qt).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velk::host
{

using NativeWindow = void *;
using NativeMonitor = void *;

/// Everything the embedding needs to start an engine: where the engine's
/// assets, its ICU data and the application library lie (relative to the
/// program's folder), the arguments for the application's entry point and
/// the entry point's name (empty: the application's `main`).
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string appLibraryPath;
    std::vector<std::string> entryPointArguments;
    std::string entryPoint;

    bool operator==(const EngineProject &) const = default;
};

/// The engine's hook for one plug-in; the plug-in keeps it for as long as
/// the engine runs. Only the embedding knows what is behind it.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar() = default;
};

class PluginRegistry
{
public:
    virtual ~PluginRegistry() = default;
    /// The registrar for the plug-in of this name; owned by the engine.
    virtual PluginRegistrar *registrarForPlugin(const std::string &name) = 0;
};

class Engine
{
public:
    virtual ~Engine() = default;
    virtual PluginRegistry &pluginRegistry() = 0;
    virtual void reloadSystemFonts() = 0;
    /// Runs the callback once, on the main thread, after the next frame.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
};

class View
{
public:
    virtual ~View() = default;
    /// The view's own window, to be made the child of the host's window.
    virtual NativeWindow nativeWindow() = 0;
};

/// A message of the host's top-level window, in the platform's own terms.
struct WindowMessage {
    NativeWindow window = nullptr;
    std::uint32_t message = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;
};

/// Owns a running engine and its view. Releasing it shuts the engine down.
class ViewController
{
public:
    virtual ~ViewController() = default;
    /// Null when the engine could not be created.
    virtual Engine *engine() = 0;
    /// Null when the view could not be created.
    virtual View *view() = 0;
    /// Offers a top-level window message to the engine first; the result
    /// when the engine handled it.
    virtual std::optional<std::intptr_t> handleTopLevelMessage(const WindowMessage &message) = 0;
    /// Draws a frame even when nothing changed.
    virtual void forceRedraw() = 0;
};

class Embedding
{
public:
    virtual ~Embedding() = default;
    /// Creates and runs an engine and a view of this size in pixels. Never
    /// null; the engine or the view inside may be missing on failure.
    virtual std::unique_ptr<ViewController> createViewController(int width, int height, const EngineProject &project) = 0;
    /// The effective DPI of a monitor.
    virtual unsigned dpiForMonitor(NativeMonitor monitor) = 0;
    /// Points the embedding's output streams at the process's current
    /// standard handles (after a console was attached).
    virtual void resyncOutputStreams() = 0;
};

/// The embedding this program is linked with: one definition per
/// implementation (the Qt engine, the test stub, a future Windows Qt
/// embedding).
Embedding &embedding();

} // namespace velk::host
