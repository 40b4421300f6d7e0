/*
 * Tests the host rules that need no real window or engine: scaling a window rectangle by monitor
 * DPI, choosing a title bar's darkness from a theme setting, registering plugins in a fixed order,
 * laying out the engine's file paths and dropping the program path from the arguments. For plugin
 * registration, a recording registry hands out one registrar per plugin name and logs each name it
 * is asked for. A templated recorder notes which function got which registrar, so both the order
 * and each plugin's registrar can be checked against those logs.
 */
#include "hostrules.h"

#include <gtest/gtest.h>

#include <map>

using namespace velk::host;

TEST(HostRules, WindowRectScalesAndTruncates)
{
    struct Case {
        unsigned dpi;
        Point origin;
        Size size;
        Rect expected;
    };
    // The origin and size are multiplied by dpi / 96: at 120 that factor is 1.25, so 10 becomes
    // 12.5, cut to 12, and 1280 becomes 1600.
    const Case cases[] = {
        { 96, { 10, 10 }, { 1280, 720 }, { 10, 10, 1280, 720 } },
        { 120, { 10, 10 }, { 1280, 720 }, { 12, 12, 1600, 900 } },
        { 144, { 10, 10 }, { 1280, 720 }, { 15, 15, 1920, 1080 } },
        // 109 / 96: 11.35, 1453.33 and 817.5 are cut, not rounded.
        { 109, { 10, 10 }, { 1280, 720 }, { 11, 11, 1453, 817 } },
        { 192, { 10, 10 }, { 1280, 720 }, { 20, 20, 2560, 1440 } },
        // Towards zero on a monitor left of the primary one: -10.5 is -10.
        { 144, { -7, 3 }, { 1, 1 }, { -10, 4, 1, 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(scaledWindowRect(c.origin, c.size, c.dpi), c.expected);
    }
    EXPECT_EQ(scaleForDpi(96), 1.0);
    EXPECT_EQ(scaleForDpi(144), 1.5);
}

TEST(HostRules, TitleBarFollowsTheThemeSetting)
{
    // Without a setting there is no choice; 0 asks for a dark bar, while 1 and 2 ask for a light
    // one.
    EXPECT_EQ(darkTitleBarFor(std::nullopt), std::nullopt);
    EXPECT_EQ(darkTitleBarFor(0u), std::optional<bool>(true));
    EXPECT_EQ(darkTitleBarFor(1u), std::optional<bool>(false));
    EXPECT_EQ(darkTitleBarFor(2u), std::optional<bool>(false));
}

namespace
{

struct RecordingRegistry : PluginRegistry {
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars;
    std::vector<std::string> asked;
    // Makes a registrar on the first request for a name and returns that same one on every later
    // request.
    PluginRegistrar *registrarForPlugin(const std::string &name) override
    {
        asked.push_back(name);
        auto &slot = registrars[name];
        if (!slot)
            slot = std::make_unique<PluginRegistrar>();
        return slot.get();
    }
};

// What each registration function received, in call order.
std::vector<std::pair<int, PluginRegistrar *>> calls;
template <int N> void record(PluginRegistrar *registrar)
{
    calls.emplace_back(N, registrar);
}

} // namespace

TEST(HostRules, PluginsAreRegisteredInOrderEachWithItsOwnRegistrar)
{
    // calls lives at namespace scope, so it is cleared first to hold only this test's entries.
    calls.clear();
    RecordingRegistry registry;
    registerPluginSet(registry, { record<0>, record<1>, record<2>, record<3>, record<4>, record<5>, record<6> });

    const std::vector<std::string> expected { "NetworkConnectivityPlugin", "OpenFileDialogPlugin", "PushCorePlugin", "WebViewPlugin", "SecureStoragePlugin",
        "PermissionsPlugin", "LinkOpenerPlugin" };
    EXPECT_EQ(registry.asked, expected);
    // kPluginCount must equal the seven functions passed above for the index checks below to line
    // up.
    ASSERT_EQ(calls.size(), kPluginCount);
    for (int i = 0; i < static_cast<int>(kPluginCount); ++i) {
        EXPECT_EQ(calls[i].first, i);
        EXPECT_EQ(calls[i].second, registry.registrars.at(expected[i]).get()) << expected[i];
    }
    registerPushCorePlugin(nullptr); // registers nothing, needs nothing
}

TEST(HostRules, EngineProjectHoldsTheInstalledLayout)
{
    const EngineProject windows = engineProjectFor("data", '\\');
    EXPECT_EQ(windows.assetsPath, "data\\engine_assets");
    EXPECT_EQ(windows.icuDataPath, "data\\icudtl.dat");
    EXPECT_EQ(windows.appLibraryPath, "data\\app.so");
    EXPECT_TRUE(windows.entryPointArguments.empty());
    EXPECT_TRUE(windows.entryPoint.empty());

    // A folder that already ends in its separator gets no second one.
    const EngineProject posix = engineProjectFor("/opt/velk/data/", '/');
    EXPECT_EQ(posix.assetsPath, "/opt/velk/data/engine_assets");
    EXPECT_EQ(posix.appLibraryPath, "/opt/velk/data/app.so");
}

TEST(HostRules, ArgumentsLeaveOutTheProgramPath)
{
    const char *argv[] = { "/opt/velk/velk_app", "--dev", "سلام", nullptr };
    // The count, not the null pointer at the end, limits the copy, and non-ASCII text comes
    // through unchanged.
    EXPECT_EQ(argumentsAfterProgram(3, argv), (std::vector<std::string> { "--dev", "سلام" }));
    EXPECT_TRUE(argumentsAfterProgram(1, argv).empty());
    EXPECT_TRUE(argumentsAfterProgram(0, nullptr).empty());
}
