/*
 * Tests the Windows host's start-up helpers: converting wide strings to UTF-8, deciding whether to
 * make a console, and registering the plugin set. The console tests swap the functions in
 * systemCalls() for fakes that answer from, and count into, file-scope globals. A SystemCallsGuard
 * puts the real calls back when each test ends. stub::calls() records what the stub embedding was
 * asked to do, so each test clears it before acting and reads it afterwards.
 */
#include "hoststart.h"
#include "stubembedding.h"
#include "wintest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using namespace velk::host;
using namespace velk::host::test;

TEST(HostStart, WideToUtf8)
{
    struct Case {
        const char *name;
        std::wstring input;
        std::string expected;
    };
    // Each row is converted on its own. A lone surrogate is not valid UTF-16, so it gives an empty
    // string rather than a partial one. 40000 units come back as 32767 bytes, so input past that
    // length is cut.
    const Case cases[] = {
        { "empty", L"", "" },
        { "option", L"--dev-mode", "--dev-mode" },
        { "persian", L"\u0633\u0644\u0627\u0645", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85" },
        { "outside the basic plane", L"\U0001F600", "\xf0\x9f\x98\x80" },
        { "lone surrogate", std::wstring(L"a") + wchar_t(0xD800) + L"b", "" },
        { "longer than 32767 units", std::wstring(40000, L'x'), std::string(32767, 'x') },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideToUtf8(c.input.c_str()), c.expected);
    }
    // A null pointer gives an empty string rather than a failure.
    EXPECT_EQ(WideToUtf8(nullptr), "");
}

namespace
{

// Answers that the fakes hand back; each case of the console test sets them before it calls
// PrepareConsole.
BOOL attachAnswer = FALSE;
BOOL debuggerAnswer = FALSE;
int allocations = 0;
BOOL WINAPI fakeAttach(DWORD)
{
    return attachAnswer;
}
BOOL WINAPI fakeDebugger()
{
    return debuggerAnswer;
}
// Counts every request for a console and always fails, so the table-driven test never really makes
// one.
BOOL WINAPI failingAlloc()
{
    ++allocations;
    return FALSE;
}

} // namespace

TEST(HostStart, ConsoleOnlyUnderADebuggerWithoutAParentConsole)
{
    SystemCallsGuard guard;
    systemCalls().attachConsole = fakeAttach;
    systemCalls().isDebuggerPresent = fakeDebugger;
    systemCalls().allocConsole = failingAlloc;
    struct Case {
        BOOL parentConsole;
        BOOL debugger;
        int allocations;
    };
    // Only the last row asks for a console: no parent console could be attached and a debugger is
    // present. Any parent console, or no debugger, means no allocation at all.
    const Case cases[] = { { TRUE, FALSE, 0 }, { TRUE, TRUE, 0 }, { FALSE, FALSE, 0 }, { FALSE, TRUE, 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "parent console " << c.parentConsole << ", debugger " << c.debugger);
        attachAnswer = c.parentConsole;
        debuggerAnswer = c.debugger;
        allocations = 0;
        stub::clearCalls();
        PrepareConsole();
        EXPECT_EQ(allocations, c.allocations);
        // No console was made, so nothing was reopened.
        EXPECT_TRUE(stub::calls().empty());
    }
}

namespace
{

// Records the order of events inside recordingAlloc, so the test can tell whether a real console
// came about on this machine.
std::vector<std::string> consoleSteps;
BOOL WINAPI recordingAlloc()
{
    consoleSteps.push_back("alloc");
    // Calls the real AllocConsole, so this test can end up with an actual console.
    const BOOL made = AllocConsole();
    consoleSteps.push_back(made ? "console" : "no console");
    return made;
}

} // namespace

// Its own CTest entry: it points the test's standard streams at a console.
TEST(HostStartConsole, DebugConsoleReopensTheStreamsThenTheEmbeddings)
{
    SystemCallsGuard guard;
    systemCalls().attachConsole = fakeAttach;
    systemCalls().isDebuggerPresent = fakeDebugger;
    systemCalls().allocConsole = recordingAlloc;
    attachAnswer = FALSE;
    debuggerAnswer = TRUE;
    stub::clearCalls();
    // Wine gives the test the terminal's console: leave it, as a program
    // started from the desktop has none.
    FreeConsole();
    PrepareConsole();
    ASSERT_EQ(consoleSteps.size(), 2u);
    // Where no console could be made, nothing may have been reopened, and the rest of the test is
    // skipped rather than failed.
    if (consoleSteps[1] == "no console") {
        EXPECT_TRUE(stub::calls().empty());
        GTEST_SKIP() << "no console could be made here";
    }
    // Once a console exists, the stub embedding is asked exactly once to resync its output
    // streams.
    EXPECT_EQ(stub::calls(), std::vector<std::string> { "resync output streams" });
    // The reopened streams take writes.
    EXPECT_GE(std::fprintf(stdout, "to the console\n"), 0);
    EXPECT_GE(std::fprintf(stderr, "to the console\n"), 0);
    EXPECT_EQ(std::fflush(stdout), 0);
}

namespace
{

// Hands out a fresh registrar for each name and records the order in which names are asked for; a
// repeated name would replace its earlier registrar in the map.
struct RecordingRegistry : PluginRegistry {
    std::vector<std::string> asked;
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars;
    PluginRegistrar *registrarForPlugin(const std::string &name) override
    {
        asked.push_back(name);
        auto &slot = registrars[name];
        slot = std::make_unique<PluginRegistrar>();
        return slot.get();
    }
};

} // namespace

TEST(HostStart, PluginSetIsRegisteredInOrder)
{
    RecordingRegistry registry;
    RegisterPluginSet(registry);
    // Every name must be asked for once, in exactly the order of kPluginNames.
    const std::vector<std::string> expected(kPluginNames.begin(), kPluginNames.end());
    EXPECT_EQ(registry.asked, expected);
}
