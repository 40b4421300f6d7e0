#pragma once

#include "embedding.h"

#include <string>
#include <vector>

namespace velk::host
{

/// Attaches to the console of the program that started this one; without
/// one, and only under a debugger, opens a console of its own.
void PrepareConsole();

/// Opens a console for this process and points the standard output and
/// error at it.
void AttachDebugConsole();

/// The command line's arguments after the program path, in UTF-8.
std::vector<std::string> CollectCommandLineArguments();

/// UTF-16 to UTF-8; a null or invalid text gives the empty string, and at
/// most 32767 units are converted.
std::string WideToUtf8(const wchar_t *text);

/// Registers the program's seven plug-ins with the engine, in their order.
void RegisterPluginSet(PluginRegistry &registry);

} // namespace velk::host
