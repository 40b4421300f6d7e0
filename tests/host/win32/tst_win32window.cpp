/*
 * Drives Win32Window through real windows: sizing by monitor DPI, the title bar following the
 * registry's app theme, an embedded child kept over the client area, DPI changes, closing, class
 * registration and showing. TestWindow lets a test choose what OnCreated returns. Fakes swapped
 * into systemCalls() record attribute calls and class registrations, and SystemCallsGuard restores
 * the real calls when the test ends. The theme test writes the AppsUseLightTheme value under
 * HKEY_CURRENT_USER and deletes it again at its end.
 */
#include "stubembedding.h"
#include "win32window.h"
#include "wintest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

using namespace velk::host;
using namespace velk::host::test;

namespace
{

// OnCreated returns createdAnswer, so a test can make the subclass refuse creation.
struct TestWindow : Win32Window {
    bool createdAnswer = true;
    bool OnCreated() override { return createdAnswer; }
};

// Given in 96-DPI units; the cases below show Create scaling both origin and size by the monitor's
// DPI.
const Point origin { 10, 10 };
const Size size { 1280, 720 };

std::vector<std::pair<DWORD, BOOL>> attributeCalls;
HRESULT WINAPI recordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD valueSize)
{
    // Records the attribute together with its value when that value is BOOL-sized; any other size
    // is recorded as -1.
    attributeCalls.emplace_back(attribute, valueSize == sizeof(BOOL) ? *static_cast<const BOOL *>(value) : -1);
    return S_OK;
}

constexpr const wchar_t *kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Writes the theme value as a DWORD, or deletes it when the optional is empty, so the case of no
// setting can be tested.
void setLightThemeValue(std::optional<DWORD> value)
{
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &*value, sizeof(DWORD));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
}

int registrations = 0;
// Counts registrations but still registers the class for real, so windows can be made.
ATOM WINAPI countRegistration(const WNDCLASSW *windowClass)
{
    ++registrations;
    return RegisterClassW(windowClass);
}

// Asks the system whether the window class is still registered for this module.
bool classRegistered()
{
    WNDCLASSW windowClass {};
    return GetClassInfoW(GetModuleHandleW(nullptr), Win32Window::kWindowClassName, &windowClass) != 0;
}

} // namespace

// Run at 96 DPI, and by their own CTest entries at 120 and 144 DPI
// (LogPixels set in the Wine prefix).
TEST(Win32Window, CreateScalesByMonitorDpi)
{
    const char *expectedText = std::getenv("VELK_EXPECT_DPI");
    // Without VELK_EXPECT_DPI the run expects 96. The assertion stops the test when the desktop's
    // DPI differs from the one this run was set up for.
    const unsigned expected = expectedText ? static_cast<unsigned>(std::atoi(expectedText)) : 96;
    const unsigned dpi = embedding().dpiForMonitor(MonitorFromPoint(POINT { 10, 10 }, MONITOR_DEFAULTTONEAREST));
    ASSERT_EQ(dpi, expected) << "the desktop's DPI is not the one this run asked for";

    struct Case {
        unsigned dpi;
        Rect frame;
    };
    // Each frame is the origin and size scaled by dpi / 96 and cut to whole pixels. At 120 DPI, 10
    // × 1.25 = 12.5 becomes 12, and 1280 × 1.25 = 1600.
    const Case cases[] = { { 96, { 10, 10, 1280, 720 } }, { 120, { 12, 12, 1600, 900 } }, { 144, { 15, 15, 1920, 1080 } } };
    const Case *match = nullptr;
    for (const Case &c : cases)
        if (c.dpi == dpi)
            match = &c;
    ASSERT_NE(match, nullptr);

    TestWindow window;
    ASSERT_TRUE(window.Create(L"VELK", origin, size));
    EXPECT_EQ(windowRect(window.GetHandle()), match->frame);
    // Create leaves the window hidden; only Show makes it visible.
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
}

TEST(Win32Window, FractionsOfPixelsAreCut)
{
    // The override is reset before the assertion, so a failed Create cannot leave it in place for
    // the tests that follow.
    stub::setDpiOverride(109);
    TestWindow window;
    const bool created = window.Create(L"VELK", origin, size);
    stub::setDpiOverride(0);
    ASSERT_TRUE(created);
    // At 109 DPI: 10 × 109 / 96 ≈ 11.35 → 11, 1280 × 109 / 96 ≈ 1453.3 → 1453, and 720 × 109 / 96
    // = 817.5 → 817. Fractions are dropped, never rounded up.
    EXPECT_EQ(windowRect(window.GetHandle()), (Rect { 11, 11, 1453, 817 }));
}

TEST(Win32Window, TitleBarFollowsTheAppTheme)
{
    SystemCallsGuard guard;
    systemCalls().setWindowAttribute = recordAttribute;
    using Calls = std::vector<std::pair<DWORD, BOOL>>;
    struct Case {
        const char *name;
        std::optional<DWORD> value;
        Calls expected;
    };
    // A value of 0 sets attribute 20 to TRUE and a value of 1 sets it to FALSE. With no value, no
    // attribute call is made at all.
    const Case cases[] = {
        { "dark", 0u, { { 20, TRUE } } },
        { "light", 1u, { { 20, FALSE } } },
        { "missing", std::nullopt, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setLightThemeValue(c.value);
        attributeCalls.clear();
        TestWindow window;
        ASSERT_TRUE(window.Create(L"VELK", origin, size));
        EXPECT_EQ(attributeCalls, c.expected);
    }

    // A value of another type is no setting either.
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_SZ, L"0", 4);
    attributeCalls.clear();
    {
        TestWindow window;
        ASSERT_TRUE(window.Create(L"VELK", origin, size));
        EXPECT_EQ(attributeCalls, Calls {});
    }

    // Switching the theme while the window is open.
    setLightThemeValue(1u);
    TestWindow window;
    ASSERT_TRUE(window.Create(L"VELK", origin, size));
    setLightThemeValue(0u);
    attributeCalls.clear();
    // The colorization-change message makes the open window read the theme again, and it now finds
    // the dark value.
    SendMessageW(window.GetHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    EXPECT_EQ(attributeCalls, (Calls { { 20, TRUE } }));
    // Removes the value so the registry is left with no setting.
    setLightThemeValue(std::nullopt);
}

TEST(Win32Window, ChildStaysOverTheWholeClientArea)
{
    TestWindow window;
    ASSERT_TRUE(window.Create(L"VELK", origin, size));
    HWND top = window.GetHandle();
    // Made as a message-only window, so it starts under a different parent than the top window.
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    window.EmbedChildWindow(child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(childRect(child), clientRect(top));

    // Resizing, maximizing and restoring must each move the child onto the new client area.
    SetWindowPos(top, nullptr, 0, 0, 900, 500, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(childRect(child), clientRect(top));
    const Rect restored = clientRect(top);

    ShowWindow(top, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(top));
    EXPECT_NE(clientRect(top), restored);
    EXPECT_EQ(childRect(child), clientRect(top));

    ShowWindow(top, SW_RESTORE);
    EXPECT_EQ(clientRect(top), restored);
    EXPECT_EQ(childRect(child), clientRect(top));

    // Activation hands the keyboard to the content.
    SetFocus(nullptr);
    // Focus is cleared first, so the check proves that WM_ACTIVATE itself moved focus to the
    // child.
    SendMessageW(top, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(GetFocus(), child);
}

TEST(Win32Window, DpiChangeTakesTheSuggestedRectangle)
{
    TestWindow window;
    ASSERT_TRUE(window.Create(L"VELK", origin, size));
    RECT suggested { 100, 50, 100 + 1600, 50 + 900 };
    // The message is handled and returns 0. The window then takes the suggested rectangle exactly,
    // with no scaling of its own.
    EXPECT_EQ(SendMessageW(window.GetHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested)), 0);
    EXPECT_EQ(windowRect(window.GetHandle()), (Rect { 100, 50, 1600, 900 }));
}

TEST(Win32Window, ClosingEndsTheLoopOnlyWhenAsked)
{
    for (bool quit : { false, true }) {
        SCOPED_TRACE(quit);
        TestWindow window;
        ASSERT_TRUE(window.Create(L"VELK", origin, size));
        window.SetQuitWhenClosed(quit);
        HWND top = window.GetHandle();
        // In both cases closing destroys the window and clears the handle; only
        // SetQuitWhenClosed(true) leads to a WM_QUIT.
        SendMessageW(top, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(top));
        EXPECT_EQ(window.GetHandle(), nullptr);

        // The quit message comes after everything posted before it.
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        bool sawApp = false;
        bool sawQuit = false;
        MSG message;
        // Drains the whole queue without dispatching. WM_APP proves the queue was read, and
        // WM_QUIT must appear exactly when quitting was asked for.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            sawApp = sawApp || message.message == WM_APP;
            sawQuit = sawQuit || message.message == WM_QUIT;
        }
        EXPECT_TRUE(sawApp);
        EXPECT_EQ(sawQuit, quit);
    }
}

TEST(Win32Window, CreatingTwiceRegistersTheClassOnce)
{
    SystemCallsGuard guard;
    systemCalls().registerClass = countRegistration;
    registrations = 0;
    {
        TestWindow window;
        ASSERT_TRUE(window.Create(L"VELK", origin, size));
        HWND first = window.GetHandle();
        // Creating again destroys the first window and makes a new one without registering the
        // class a second time.
        ASSERT_TRUE(window.Create(L"VELK", origin, size));
        EXPECT_FALSE(IsWindow(first));
        EXPECT_TRUE(IsWindow(window.GetHandle()));
        EXPECT_EQ(registrations, 1);

        // Closed by the user, the window keeps the class while its object lives.
        SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(classRegistered());
    }
    // The class goes away only once the TestWindow object is destroyed at the end of the scope
    // above.
    EXPECT_FALSE(classRegistered());
}

TEST(Win32Window, ShowMaximisesAndSaysSo)
{
    TestWindow window;
    ASSERT_TRUE(window.Create(L"VELK", origin, size));
    EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
    // Show returns true, makes the window visible and maximizes it.
    EXPECT_TRUE(window.Show());
    EXPECT_TRUE(IsWindowVisible(window.GetHandle()));
    EXPECT_TRUE(IsZoomed(window.GetHandle()));
}

TEST(Win32Window, CreateFailsWhenTheSubclassRefuses)
{
    TestWindow window;
    window.createdAnswer = false;
    // When OnCreated returns false, Create reports failure.
    EXPECT_FALSE(window.Create(L"VELK", origin, size));
}
