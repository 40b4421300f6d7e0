#pragma once

// The host's decisions that need no window: how logical sizes become
// pixels, which title bar a theme setting asks for, which plug-ins are
// registered in which order and what the engine project holds.

#include "embedding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::host
{

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect &) const = default;
};

/// The main window: its title, its origin and its size in logical units
/// (pixels at 96 DPI).
inline constexpr std::string_view kWindowTitle = "VELK";
inline constexpr Point kWindowOrigin { 10, 10 };
inline constexpr Size kWindowSize { 1280, 720 };

/// Logical units are pixels at this DPI.
inline constexpr unsigned kBaseDpi = 96;

double scaleForDpi(unsigned dpi);

/// A logical length in pixels: fractions are cut towards zero, not rounded.
int scaleLength(int logical, double scale);

/// Where a window asked for at this origin and size lands on a monitor of
/// this DPI, in pixels.
Rect scaledWindowRect(Point origin, Size size, unsigned dpi);

/// The title bar for the user's "apps use light theme" setting: dark for
/// 0, light for any other value, and nothing (the system's own drawing)
/// when the setting could not be read.
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

/// The plug-ins, in the order they are registered with the engine.
inline constexpr std::size_t kPluginCount = 7;
inline constexpr std::array<std::string_view, kPluginCount> kPluginNames {
    "NetworkConnectivityPlugin",
    "OpenFileDialogPlugin",
    "PushCorePlugin",
    "WebViewPlugin",
    "SecureStoragePlugin",
    "PermissionsPlugin",
    "LinkOpenerPlugin",
};

using RegisterPlugin = void (*)(PluginRegistrar *registrar);

/// Asks the registry for each plug-in's registrar, in the order of
/// kPluginNames, and hands it to that plug-in's registration function
/// (functions[i] belongs to kPluginNames[i]).
void registerPluginSet(PluginRegistry &registry, const std::array<RegisterPlugin, kPluginCount> &functions);

/// The push core plug-in's registration: there is no push on the desktop,
/// so it registers nothing; it exists so the plug-in set stays whole.
void registerPushCorePlugin(PluginRegistrar *registrar);

/// The engine project for the installed layout under this base folder,
/// with this path separator; no arguments, the default entry point.
EngineProject engineProjectFor(std::string_view baseFolder, char separator);

/// The program's arguments without the program path, in order.
std::vector<std::string> argumentsAfterProgram(int argc, const char *const *argv);

} // namespace velk::host
