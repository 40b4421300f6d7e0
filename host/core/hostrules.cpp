/*
 * Turns the host's window constants into pixels for a monitor's DPI, maps the light-theme setting
 * to a title bar choice, registers the plug-ins in kPluginNames order and builds the engine
 * project's paths under a base folder. None of these functions keeps state.
 */
#include "hostrules.h"

namespace velk::host
{

double scaleForDpi(unsigned dpi)
{
    return dpi / static_cast<double>(kBaseDpi);
}

int scaleLength(int logical, double scale)
{
    // The cast cuts towards zero: at 144 DPI the scale is 1.5 and 1280 becomes 1920, while 7 at a
    // scale of 1.25 gives 8.75 and becomes 8.
    return static_cast<int>(logical * scale);
}

Rect scaledWindowRect(Point origin, Size size, unsigned dpi)
{
    const double scale = scaleForDpi(dpi);
    return { scaleLength(origin.x, scale), scaleLength(origin.y, scale), scaleLength(size.width, scale), scaleLength(size.height, scale) };
}

std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

void registerPluginSet(PluginRegistry &registry, const std::array<RegisterPlugin, kPluginCount> &functions)
{
    for (std::size_t i = 0; i < kPluginCount; ++i)
        functions[i](registry.registrarForPlugin(std::string(kPluginNames[i])));
}

void registerPushCorePlugin(PluginRegistrar *)
{
}

EngineProject engineProjectFor(std::string_view baseFolder, char separator)
{
    std::string base(baseFolder);
    // An empty base stays empty, so the names come out bare, and a base already ending in the
    // separator gets no second one; "data" with '/' gives "data/app.so".
    if (!base.empty() && base.back() != separator)
        base += separator;
    EngineProject project;
    project.assetsPath = base + "engine_assets";
    project.icuDataPath = base + "icudtl.dat";
    project.appLibraryPath = base + "app.so";
    return project;
}

std::vector<std::string> argumentsAfterProgram(int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    // The loop stops at argc or at the first null entry, whichever comes first.
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace velk::host
