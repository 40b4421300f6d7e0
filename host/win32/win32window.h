#pragma once

#include "hostrules.h"

#include <windows.h>

#include <string>

namespace velk::host
{

/// The host's top-level window: one registered window class, a window
/// created at the monitor's DPI, its messages routed to a virtual handler,
/// one child window kept over the whole client area, the title bar in the
/// user's light or dark theme.
class Win32Window
{
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    /// Creates the window, hidden. Origin and size are logical units (pixels
    /// at 96 DPI), scaled by the DPI of the monitor nearest the origin.
    bool Create(const std::wstring &title, const Point &origin, const Size &size);
    /// Shows the window maximised; true when it is visible.
    bool Show();
    /// Ends the window, and the class registration when no window object
    /// lives any more.
    void Destroy();
    /// Makes this window the child content, over the whole client area.
    void EmbedChildWindow(HWND child);
    RECT ClientRect() const;
    HWND GetHandle() const { return windowHandle; }
    /// When set, the window's destruction ends the message loop.
    void SetQuitWhenClosed(bool quitWhenClosed);

    static constexpr const wchar_t *kWindowClassName = L"ENGINE_RUNNER_WIN32_WINDOW";

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    /// Called once the window exists; false makes Create fail.
    virtual bool OnCreated();
    /// Called when the window is being destroyed.
    virtual void OnDestroying();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool quitWhenClosed = false;
    HWND windowHandle = nullptr;
    HWND childContent = nullptr;
};

/// Sets the window's title bar from the user's "apps use light theme"
/// setting; leaves it alone when the setting cannot be read.
void ApplySystemTheme(HWND window);

} // namespace velk::host
