/*
 * Drives EngineWindow against the stub embedding and checks, from the stub's call log and the real
 * windows, the order of engine start-up, plugin registration and first frame, the failure paths,
 * the engine's first look at top-level messages, and shutdown on close. Each test starts from a
 * cleared log, no forced failure and a project rooted at "data" with one --dev-mode argument.
 */
#include "enginewindow.h"
#include "stubembedding.h"
#include "wintest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velk::host;
using namespace velk::host::test;

namespace
{

class EngineWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stub::setFailure(stub::Failure::None);
        stub::clearCalls();
        project = engineProjectFor("data", '\\');
        project.entryPointArguments = { "--dev-mode" };
    }
    // Setting None keeps the override, so VELK_STUB_FAIL from the environment never applies after
    // the first test.
    void TearDown() override { stub::setFailure(stub::Failure::None); }

    // Looks for an exact line anywhere in the log.
    bool called(const std::string &line) const { return std::find(stub::calls().begin(), stub::calls().end(), line) != stub::calls().end(); }

    EngineProject project;
};

} // namespace

TEST_F(EngineWindowTest, StartsTheEngineAndShowsItselfAfterTheFirstFrame)
{
    EngineWindow window(project);
    ASSERT_TRUE(window.Create(L"VELK", kWindowOrigin, kWindowSize));
    HWND top = window.GetHandle();
    const Rect client = clientRect(top);
    // The frame arrives only through a posted message, so until the loop is pumped the window
    // stays hidden.
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_FALSE(stub::firstFrameDelivered());

    HWND view = stub::lastView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetParent(view), top);
    EXPECT_EQ(childRect(view), client);

    ASSERT_TRUE(pumpUntil([] { return stub::firstFrameDelivered(); }));
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_TRUE(IsZoomed(top));
    EXPECT_EQ(childRect(view), clientRect(top));

    // The paths are "data" joined with a backslash; every plugin is registered before the
    // next-frame callback is set and the redraw asked for, and the window is shown and maximised
    // inside the first frame's callback.
    const std::vector<std::string> expected {
        "create " + std::to_string(client.width) + "x" + std::to_string(client.height)
            + " assets data\\engine_assets icu data\\icudtl.dat app data\\app.so entry point ''",
        "argument " + stub::hex("--dev-mode"),
        "registrar NetworkConnectivityPlugin",
        "registrar OpenFileDialogPlugin",
        "registrar PushCorePlugin",
        "registrar WebViewPlugin",
        "registrar SecureStoragePlugin",
        "registrar PermissionsPlugin",
        "registrar LinkOpenerPlugin",
        "next-frame callback",
        "force redraw",
        "first frame, window visible 0",
        "after the first frame, window visible 1 maximised 1",
    };
    EXPECT_EQ(stub::calls(), expected);
}

TEST_F(EngineWindowTest, FailsWithoutAnEngineOrAView)
{
    for (stub::Failure failure : { stub::Failure::Engine, stub::Failure::View }) {
        SCOPED_TRACE(failure == stub::Failure::Engine ? "engine" : "view");
        // The log is cleared on each pass so the checks see only this pass's calls.
        stub::clearCalls();
        stub::setFailure(failure);
        EngineWindow window(project);
        EXPECT_FALSE(window.Create(L"VELK", kWindowOrigin, kWindowSize));
        // Pumps for the full 200 ms so a show arriving by posted message would be caught.
        pumpUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
        EXPECT_TRUE(called(failure == stub::Failure::Engine ? "engine failed" : "view failed"));
        EXPECT_FALSE(called("registrar NetworkConnectivityPlugin"));
        EXPECT_FALSE(called("next-frame callback"));
    }
}

TEST_F(EngineWindowTest, TheEngineSeesTopLevelMessagesFirst)
{
    constexpr UINT kEngineMessage = WM_APP + 9;
    stub::handleTopLevelMessage(kEngineMessage, 77);
    EngineWindow window(project);
    ASSERT_TRUE(window.Create(L"VELK", kWindowOrigin, kWindowSize));
    // Counted only after Create, so messages sent while creating the window do not count.
    const int before = stub::topLevelMessageCount();
    // The host returns the engine's 77 as the message's result.
    EXPECT_EQ(SendMessageW(window.GetHandle(), kEngineMessage, 0, 0), 77);
    EXPECT_EQ(stub::topLevelMessageCount(), before + 1);

    EXPECT_FALSE(called("reload fonts"));
    SendMessageW(window.GetHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_TRUE(called("reload fonts"));
}

TEST_F(EngineWindowTest, ClosingShutsTheEngineDownAndEndsTheLoop)
{
    EngineWindow window(project);
    ASSERT_TRUE(window.Create(L"VELK", kWindowOrigin, kWindowSize));
    window.SetQuitWhenClosed(true);
    ASSERT_TRUE(pumpUntil([] { return stub::firstFrameDelivered(); }));
    HWND view = stub::lastView();
    SendMessageW(window.GetHandle(), WM_CLOSE, 0, 0);
    // SendMessageW is synchronous, so the controller has been released by the time it returns.
    EXPECT_EQ(stub::calls().back(), "release");
    EXPECT_FALSE(IsWindow(view));
    MSG message;
    bool sawQuit = false;
    // Drains the queue to find the WM_QUIT that SetQuitWhenClosed makes the close post.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        sawQuit = sawQuit || message.message == WM_QUIT;
    EXPECT_TRUE(sawQuit);
}
