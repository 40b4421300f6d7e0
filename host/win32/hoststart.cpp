/*
 * Prepares the Windows process before its window exists. It attaches a console for output and
 * collects the command line's arguments in UTF-8 for the application's entry point. The console
 * calls go through the systemCalls table, so tests can record them.
 */
#include "hoststart.h"

#include "systemcalls.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace velk::host
{

void PrepareConsole()
{
    // A console of its own is opened only when there is no parent console and a debugger is
    // attached.
    if (!systemCalls().attachConsole(ATTACH_PARENT_PROCESS) && systemCalls().isDebuggerPresent())
        AttachDebugConsole();
}

void AttachDebugConsole()
{
    if (!systemCalls().allocConsole())
        return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    // If stderr cannot be reopened on the console, descriptor 2 is pointed at stdout's descriptor
    // instead.
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    // The C runtime streams were just redirected, and the embedding's own output streams are made
    // to follow them.
    embedding().resyncOutputStreams();
}

std::vector<std::string> CollectCommandLineArguments()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // The first is the program's own path.
    for (int i = 1; i < count; ++i)
        result.push_back(WideToUtf8(arguments[i]));
    // CommandLineToArgvW returns a single allocation, which LocalFree releases once the strings
    // are copied.
    LocalFree(arguments);
    return result;
}

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    constexpr std::size_t kMaximumLength = 32767;
    const int length = static_cast<int>(wcsnlen(text, kMaximumLength));
    // The first call only measures the UTF-8 size. Zero means the text was empty or held an
    // invalid sequence, which WC_ERR_INVALID_CHARS rejects.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size, nullptr, nullptr) == 0)
        return {};
    return result;
}

} // namespace velk::host
