#pragma once

// The embedding the Windows tests link in place of the engine's: a real
// child window as the view, every call written down (in memory and, with
// VELK_STUB_LOG set, appended to that file as UTF-8 lines), the first frame
// delivered by a posted message. It can be told to fail:
// VELK_STUB_FAIL=engine or view, or stub::setFailure. With
// VELK_STUB_CLOSE_AFTER_FIRST_FRAME=1 it closes the top-level window once
// the first frame's callback has run, so a started program ends by itself.

#include "embedding.h"

#include <windows.h>

#include <string>
#include <vector>

namespace velk::host::stub
{

enum class Failure { None, Engine, View };
void setFailure(Failure failure);

/// Every call so far, one line each; the top-level message hook counts
/// into topLevelMessageCount instead (it sees every message).
const std::vector<std::string> &calls();
void clearCalls();
int topLevelMessageCount();

/// The engine answers this message itself with this result.
void handleTopLevelMessage(UINT message, LRESULT result);

/// The view window of the last controller, or null.
HWND lastView();
/// Whether the last controller's first frame was delivered.
bool firstFrameDelivered();

/// The DPI the stub's query answers when no override is set: the monitor's
/// effective DPI.
void setDpiOverride(unsigned dpi);

std::string hex(const std::string &bytes);

} // namespace velk::host::stub
