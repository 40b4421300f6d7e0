/*
 * Wraps a Win32 top-level window. Create registers the shared window class on first use and sizes
 * the frame for the DPI of the monitor nearest the origin. It creates the window with this object
 * as the creation parameter and applies the theme before calling OnCreated. WindowProcedure stores
 * that pointer in the window's user data at WM_NCCREATE and routes later messages to the
 * overridable HandleMessage. A file-wide count of live objects decides when Destroy unregisters
 * the class.
 */
#include "win32window.h"

#include "embedding.h"
#include "systemcalls.h"

namespace velk::host
{
namespace
{

// Counts objects that are constructed and not yet destroyed; the window class is unregistered only
// when this count is zero.
int activeWindowCount = 0;
bool windowClassRegistered = false;

constexpr int kIconResource = 101;
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kUseImmersiveDarkMode = 20;

// The title bar and the borders follow the monitor's DPI only when asked;
// the call exists from Windows 10 1607 on, so it is looked up.
void EnableFullDpiSupportIfAvailable(HWND window)
{
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScaling = BOOL(WINAPI *)(HWND);
    // The FARPROC is cast through void * to the function's type. Where the function does not
    // exist, the result is null and non-client scaling stays as it was.
    auto enable = reinterpret_cast<EnableNonClientDpiScaling>(reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    FreeLibrary(user32);
}

Win32Window *GetThisFromHandle(HWND window)
{
    return reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

Win32Window::Win32Window()
{
    ++activeWindowCount;
}

Win32Window::~Win32Window()
{
    --activeWindowCount;
    Destroy();
}

bool Win32Window::Create(const std::wstring &title, const Point &origin, const Size &size)
{
    // Any earlier window of this object is destroyed first, so Create can be called again on the
    // same object.
    Destroy();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!windowClassRegistered) {
        WNDCLASSW windowClass {};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.cbClsExtra = 0;
        windowClass.cbWndExtra = 0;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = nullptr;
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = kWindowClassName;
        systemCalls().registerClass(&windowClass);
        windowClassRegistered = true;
    }

    HMONITOR monitor = MonitorFromPoint(POINT { origin.x, origin.y }, MONITOR_DEFAULTTONEAREST);
    // With origin (10, 10) and size 1280x720 on a 144 DPI monitor, the frame lands at (15, 15) and
    // measures 1920x1080.
    const Rect frame = scaledWindowRect(origin, size, embedding().dpiForMonitor(monitor));
    HWND window = CreateWindowExW(
        0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, frame.x, frame.y, frame.width, frame.height, nullptr, nullptr, instance, this);
    if (!window)
        return false;
    ApplySystemTheme(window);
    return OnCreated();
}

bool Win32Window::Show()
{
    // ShowWindow answers whether the window was visible before, not
    // whether it is now.
    ShowWindow(windowHandle, SW_SHOWMAXIMIZED);
    return windowHandle && IsWindowVisible(windowHandle);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE is the earliest message that carries the creation parameter. Messages before it,
    // while the user data is still zero, get only the default handling.
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        EnableFullDpiSupportIfAvailable(window);
        // The handle is stored during creation, not after CreateWindowExW returns, so messages
        // such as WM_SIZE sent during creation already find it in ClientRect.
        static_cast<Win32Window *>(create->lpCreateParams)->windowHandle = window;
    } else if (Win32Window *that = GetThisFromHandle(window)) {
        return that->HandleMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // The handle is cleared before Destroy runs, so Destroy does not call DestroyWindow on a
        // window already being destroyed; OnDestroying still runs and releases the engine.
        windowHandle = nullptr;
        Destroy();
        // Only a window marked by SetQuitWhenClosed ends the loop, since PostQuitMessage makes
        // GetMessageW return 0.
        if (quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        // The rectangle Windows suggests already fits the new DPI, so the window takes it
        // unchanged.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left, suggested->bottom - suggested->top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        // Keeps the embedded view covering the whole client area after every resize.
        if (childContent) {
            const RECT client = ClientRect();
            MoveWindow(childContent, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (childContent)
            SetFocus(childContent);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        // A colorization change re-reads the light-theme setting and updates the title bar.
        ApplySystemTheme(windowHandle);
        return 0;
    }
    // The window's own handle: the stored one is already cleared for the
    // messages that follow WM_DESTROY, and those need the default handling
    // of this window too.
    return DefWindowProcW(windowHandle ? windowHandle : window, message, wparam, lparam);
}

bool Win32Window::OnCreated()
{
    return true;
}

void Win32Window::OnDestroying()
{
}

void Win32Window::Destroy()
{
    // Destroy can run from WM_DESTROY, from Create and from the destructor, so OnDestroying may be
    // called repeatedly. Called from ~Win32Window, it reaches only the base version, because the
    // derived part is already gone.
    OnDestroying();
    if (windowHandle) {
        DestroyWindow(windowHandle);
        windowHandle = nullptr;
    }
    // The destructor decrements the count before calling Destroy, so the last object's destruction
    // unregisters the class and clears the flag for a later Create.
    if (activeWindowCount == 0) {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        windowClassRegistered = false;
    }
}

void Win32Window::EmbedChildWindow(HWND child)
{
    childContent = child;
    // The view's window becomes a child of this one, then fills the client area and takes keyboard
    // focus.
    SetParent(child, windowHandle);
    const RECT client = ClientRect();
    MoveWindow(child, client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
    SetFocus(child);
}

RECT Win32Window::ClientRect() const
{
    RECT client {};
    // With no window yet, or after it is destroyed, GetClientRect fails and the rectangle stays
    // empty.
    GetClientRect(windowHandle, &client);
    return client;
}

void Win32Window::SetQuitWhenClosed(bool quit)
{
    quitWhenClosed = quit;
}

void ApplySystemTheme(HWND window)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // Reads the per-user light-theme value as a DWORD. Any failure, including a missing value,
    // leaves the title bar to the system.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"AppsUseLightTheme",
        RRF_RT_REG_DWORD, nullptr, &value, &size);
    const std::optional<bool> dark = darkTitleBarFor(status == ERROR_SUCCESS ? std::optional<std::uint32_t>(value) : std::nullopt);
    if (!dark)
        return;
    // The attribute takes a BOOL by pointer: TRUE asks for the dark title bar and FALSE for the
    // light one.
    const BOOL useDark = *dark ? TRUE : FALSE;
    systemCalls().setWindowAttribute(window, kUseImmersiveDarkMode, &useDark, sizeof(useDark));
}

} // namespace velk::host
