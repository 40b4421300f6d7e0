#pragma once

#include <windows.h>

namespace velk::host
{

/// The system calls whose effect Wine does not show (the dark title bar,
/// the console, the debugger) or that the tests count (the class
/// registration). The host calls them only through this table, so a test
/// can put recorders in their place.
struct SystemCalls {
    BOOL(WINAPI *attachConsole)(DWORD processId);
    BOOL(WINAPI *allocConsole)();
    BOOL(WINAPI *isDebuggerPresent)();
    HRESULT(WINAPI *setWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
    ATOM(WINAPI *registerClass)(const WNDCLASSW *windowClass);
};

/// The process's table, holding the real calls until someone replaces one.
SystemCalls &systemCalls();

/// The real calls.
SystemCalls defaultSystemCalls();

} // namespace velk::host
