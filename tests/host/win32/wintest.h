#pragma once

// Small helpers of the Windows tests.

#include "hostrules.h"
#include "systemcalls.h"

#include <windows.h>

#include <chrono>
#include <ostream>

namespace velk::host
{

inline std::ostream &operator<<(std::ostream &out, const Rect &rect)
{
    return out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

namespace test
{

inline Rect toRect(const RECT &rect)
{
    return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
}

inline Rect windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return toRect(rect);
}

inline Rect clientRect(HWND window)
{
    RECT rect {};
    GetClientRect(window, &rect);
    return toRect(rect);
}

/// Where a child lies in its parent's client area.
inline Rect childRect(HWND child)
{
    RECT rect {};
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return toRect(rect);
}

/// Runs the thread's messages until the condition holds or time is up.
template <typename Condition> bool pumpUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!condition())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

/// Puts the real system calls back when the test ends.
struct SystemCallsGuard {
    SystemCalls saved = systemCalls();
    ~SystemCallsGuard() { systemCalls() = saved; }
};

} // namespace test
} // namespace velk::host
