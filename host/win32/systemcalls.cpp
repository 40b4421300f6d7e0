/*
 * Builds the table of real system calls once, on first use, and hands out that same mutable
 * instance so tests can swap entries.
 */
#include "systemcalls.h"

#include <dwmapi.h>

namespace velk::host
{

SystemCalls defaultSystemCalls()
{
    return { &AttachConsole, &AllocConsole, &IsDebuggerPresent, &DwmSetWindowAttribute, &RegisterClassW };
}

SystemCalls &systemCalls()
{
    static SystemCalls calls = defaultSystemCalls();
    return calls;
}

} // namespace velk::host
