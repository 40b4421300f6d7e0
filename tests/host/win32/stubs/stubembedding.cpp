/*
 * Stands in for the engine's embedding: createViewController builds a controller whose create step
 * records the project, makes an engine and a real view window (or stops at the requested failure),
 * and stores the engine pointer in the window. When the host asks for a redraw, a message is
 * posted to the view; the window procedure hands it to the engine, which runs the pending
 * next-frame callback once. State lives in file-level variables that the test functions at the
 * bottom read and set; createViewController resets the per-controller ones, and clearCalls resets
 * the log and message count.
 */
#include "stubembedding.h"

#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace velk::host::stub
{
namespace
{

// An application-range message the stub posts only to its own view window.
constexpr UINT kFrameMessage = WM_APP + 0x51;
constexpr const wchar_t *kViewClass = L"VELK_STUB_VIEW";

// A function-local static, so it is built on first use from any caller.
std::vector<std::string> &log()
{
    static std::vector<std::string> lines;
    return lines;
}

int messageCount = 0;
// Once set, even to None, it wins over VELK_STUB_FAIL for the rest of the process.
std::optional<Failure> failureOverride;
// Entries are never removed; clearCalls leaves them in place.
std::map<UINT, LRESULT> handledMessages;
// Zero means no override.
unsigned dpiOverride = 0;
HWND lastViewWindow = nullptr;
bool frameDelivered = false;

// The file is opened and closed for each line, so every earlier line is already written if the
// process ends abruptly; an empty VELK_STUB_LOG writes no file.
void record(const std::string &line)
{
    log().push_back(line);
    if (const char *path = std::getenv("VELK_STUB_LOG"); path && *path) {
        if (FILE *file = std::fopen(path, "ab")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

// Anything but exactly "engine" or "view", including an unset variable, means no failure.
Failure currentFailure()
{
    if (failureOverride)
        return *failureOverride;
    const char *value = std::getenv("VELK_STUB_FAIL");
    const std::string text = value ? value : "";
    if (text == "engine")
        return Failure::Engine;
    if (text == "view")
        return Failure::View;
    return Failure::None;
}

class StubEngine;

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

class StubRegistry final : public PluginRegistry
{
public:
    // One registrar per name, made on first request and returned again for a repeated name; every
    // request is recorded, repeats included.
    PluginRegistrar *registrarForPlugin(const std::string &name) override
    {
        record("registrar " + name);
        auto &slot = registrars[name];
        if (!slot)
            slot = std::make_unique<PluginRegistrar>();
        return slot.get();
    }

private:
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars;
};

class StubEngine final : public Engine
{
public:
    PluginRegistry &pluginRegistry() override { return registry; }
    void reloadSystemFonts() override { record("reload fonts"); }
    void setNextFrameCallback(std::function<void()> callback) override
    {
        record("next-frame callback");
        nextFrame = std::move(callback);
    }

    // With no callback pending this returns unrecorded, so redraw messages after the first frame
    // do nothing.
    void deliverFrame(HWND view)
    {
        if (!nextFrame)
            return;
        HWND top = GetAncestor(view, GA_ROOT);
        record(std::string("first frame, window visible ") + (IsWindowVisible(top) ? "1" : "0"));
        // The callback is taken out and the member cleared before it runs, so a callback that
        // registers the next one keeps it.
        auto callback = std::move(nextFrame);
        nextFrame = nullptr;
        callback();
        frameDelivered = true;
        record(std::string("after the first frame, window visible ") + (IsWindowVisible(top) ? "1" : "0") + " maximised " + (IsZoomed(top) ? "1" : "0"));
        // Posted rather than sent, so the close is handled by the message loop after this returns.
        const char *close = std::getenv("VELK_STUB_CLOSE_AFTER_FIRST_FRAME");
        if (close && std::string(close) == "1")
            PostMessageW(top, WM_CLOSE, 0, 0);
    }

private:
    StubRegistry registry;
    std::function<void()> nextFrame;
};

class StubView final : public View
{
public:
    explicit StubView(HWND window)
        : window(window)
    {
    }
    // The window may already be gone, destroyed along with the parent the host gave it.
    ~StubView() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
    }
    NativeWindow nativeWindow() override { return window; }
    HWND window;
};

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == kFrameMessage) {
        // The pointer is set right after the window is made; a frame message before that finds
        // zero and is dropped.
        if (auto *engine = reinterpret_cast<StubEngine *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            engine->deliverFrame(window);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

class StubViewController final : public ViewController
{
public:
    ~StubViewController() override
    {
        record("release");
        // The view goes first, so its window is destroyed while the engine it points at still
        // exists.
        viewObject.reset();
        engineObject.reset();
    }

    Engine *engine() override { return engineObject.get(); }
    View *view() override { return viewObject.get(); }

    // Counts every message; a registered message gets its stored result, any other gets nullopt.
    std::optional<std::intptr_t> handleTopLevelMessage(const WindowMessage &message) override
    {
        ++messageCount;
        if (auto it = handledMessages.find(message.message); it != handledMessages.end())
            return it->second;
        return std::nullopt;
    }

    void forceRedraw() override
    {
        record("force redraw");
        if (viewObject)
            PostMessageW(viewObject->window, kFrameMessage, 0, 0);
    }

    // Arguments are recorded as hex so any bytes compare exactly. A View failure leaves an engine
    // without a view; an Engine failure leaves neither.
    void create(int width, int height, const EngineProject &project)
    {
        record("create " + std::to_string(width) + "x" + std::to_string(height) + " assets " + project.assetsPath + " icu " + project.icuDataPath + " app "
            + project.appLibraryPath + " entry point '" + project.entryPoint + "'");
        for (const std::string &argument : project.entryPointArguments)
            record("argument " + hex(argument));
        const Failure failure = currentFailure();
        if (failure == Failure::Engine) {
            record("engine failed");
            return;
        }
        engineObject = std::make_unique<StubEngine>();
        if (failure == Failure::View) {
            std::fputs("Failed to create view controller.\n", stderr);
            record("view failed");
            return;
        }
        static bool registered = false;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!registered) {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = viewProcedure;
            windowClass.hInstance = instance;
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            windowClass.lpszClassName = kViewClass;
            RegisterClassW(&windowClass);
            registered = true;
        }
        // A child of the message-only window until the host embeds it.
        HWND window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr, instance, nullptr);
        if (!window) {
            record("view window failed " + std::to_string(GetLastError()));
            return;
        }
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engineObject.get()));
        lastViewWindow = window;
        viewObject = std::make_unique<StubView>(window);
    }

private:
    std::unique_ptr<StubEngine> engineObject;
    std::unique_ptr<StubView> viewObject;
};

class StubEmbedding final : public Embedding
{
public:
    // Resets frameDelivered and lastViewWindow so they describe only this controller; the
    // controller is returned even when create failed, with a null engine or view.
    std::unique_ptr<ViewController> createViewController(int width, int height, const EngineProject &project) override
    {
        frameDelivered = false;
        lastViewWindow = nullptr;
        auto controller = std::make_unique<StubViewController>();
        controller->create(width, height, project);
        return controller;
    }

    // The x value is returned; a failed query gives 96.
    unsigned dpiForMonitor(NativeMonitor monitor) override
    {
        if (dpiOverride)
            return dpiOverride;
        UINT x = 96;
        UINT y = 96;
        if (GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y) != S_OK)
            return 96;
        return x;
    }

    void resyncOutputStreams() override { record("resync output streams"); }
};

} // namespace

void setFailure(Failure failure)
{
    failureOverride = failure;
}
const std::vector<std::string> &calls()
{
    return log();
}
// Failure, DPI override and handled messages are left as they are.
void clearCalls()
{
    log().clear();
    messageCount = 0;
}
int topLevelMessageCount()
{
    return messageCount;
}
void handleTopLevelMessage(UINT message, LRESULT result)
{
    handledMessages[message] = result;
}
HWND lastView()
{
    return lastViewWindow;
}
bool firstFrameDelivered()
{
    return frameDelivered;
}
void setDpiOverride(unsigned dpi)
{
    dpiOverride = dpi;
}

// Two lowercase digits per byte, high nibble first: "--" gives "2d2d"; empty input gives an empty
// string.
std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

} // namespace velk::host::stub

namespace velk::host
{

// One instance per process, built on the first call.
Embedding &embedding()
{
    static stub::StubEmbedding instance;
    return instance;
}

} // namespace velk::host
