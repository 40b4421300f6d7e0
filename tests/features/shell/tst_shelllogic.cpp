/*
 * Exercises the shell's tab and back-button rules, first as free functions and small state
 * holders, then through the ShellLogic facade that QML calls. The back decision is tested twice:
 * decideShellBack on a plain situation, and runShellBack, which asks a ShellWebView only as much
 * as the decision needs. A counting fake records those questions. ShellTabRules, ShellOpenedTabs
 * and ShellFrameWork keep state across calls, so each of their tests runs a sequence of calls on
 * one object and checks every step. ShellLogic ties these pieces together and reports results as
 * signals, and exit confirmation through a dialog route is checked last.
 */
#include "shelllogic.h"

#include "core/navigation/routestack.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using A = ShellBackAction;

// A missing or false role gives the dashboard and a true one gives the web application. In the
// facade's int form, a true first argument gives 4 or 2 depending on the second argument.
TEST(ShellLogic, DefaultTabByRole)
{
    EXPECT_EQ(defaultShellTab(std::nullopt), ShellTab::Dashboard);
    EXPECT_EQ(defaultShellTab(std::optional<bool>(false)), ShellTab::Dashboard);
    EXPECT_EQ(defaultShellTab(std::optional<bool>(true)), ShellTab::WebApp);
    EXPECT_EQ(defaultShellTab(false, true), ShellTab::Dashboard);
    EXPECT_EQ(ShellLogic::defaultTab(true, true), 4);
    EXPECT_EQ(ShellLogic::defaultTab(true, false), 2);
}

TEST(ShellLogic, TabsClampLabelsAndPages)
{
    // Clamping keeps an index within 0..4: -3 becomes 0, 7 becomes 4, and an in-range 3 passes
    // through unchanged.
    EXPECT_EQ(clampShellTab(-3), 0);
    EXPECT_EQ(clampShellTab(3), 3);
    EXPECT_EQ(clampShellTab(7), 4);
    // The labels are indexed by tab, so this list's order must match the tab numbering from 0 to
    // Count - 1.
    const QStringList labels { QStringLiteral("تنظیمات"), QStringLiteral("سامانه\u200cها"), QStringLiteral("داشبورد"), QStringLiteral("گفتگوها"),
        QStringLiteral("وب اپلیکیشن") };
    for (int i = 0; i < ShellTab::Count; ++i)
        EXPECT_EQ(shellTabLabel(i), labels[i]) << i;
    // The web application path depends only on the boolean argument, while chat always gets one
    // fixed path.
    EXPECT_EQ(webAppTabPath(true), "admin_dashboard.php");
    EXPECT_EQ(webAppTabPath(false), "home.php");
    EXPECT_EQ(chatTabPath(), "chatroom.php");
}

TEST(ShellLogic, TabIcons)
{
    // The icon names are listed in tab index order. The index 9 below lies past the end and gets
    // the last icon, the same way clamping treats it.
    const QStringList icons { "settings", "apps", "home", "chat_bubbles", "globe" };
    for (int i = 0; i < ShellTab::Count; ++i)
        EXPECT_EQ(shellTabIcon(i), icons[i]) << i;
    EXPECT_EQ(shellTabIcon(9), "globe");
    // Only the shape of the brand icon is checked, a resource under qrc:/brands/ ending in
    // icon.png, so any brand build passes.
    EXPECT_TRUE(ShellDisplay::brandIcon().startsWith("qrc:/brands/"));
    EXPECT_TRUE(ShellDisplay::brandIcon().endsWith("/icon.png"));
    EXPECT_FALSE(ShellDisplay::brandName().isEmpty());
}

TEST(ShellLogic, BackTable)
{
    // Each row pairs a situation with its expected decision, and the row's name is streamed into
    // the failure message.
    struct Row {
        const char *name;
        ShellBackSituation situation;
        ShellBackDecision expected;
    };
    // selectedTab, defaultTab, routesAbove, hasWebView, webCanGoBack, webOnMenuApp
    const Row rows[] = {
        { "a page over the shell takes back", { ShellTab::Chat, 2, 1, true, true, false }, { A::LeaveToTopRoute } },
        { "chat with history goes back", { ShellTab::Chat, 2, 0, true, true, false }, { A::WebBack } },
        { "chat without history asks to exit", { ShellTab::Chat, 2, 0, true, false, false }, { A::AskExit } },
        { "chat without a view asks to exit", { ShellTab::Chat, 2, 0, false, false, false }, { A::AskExit } },
        { "systems on the menu page asks to exit despite history", { ShellTab::Systems, 2, 0, true, true, true }, { A::AskExit } },
        { "systems without a view asks to exit", { ShellTab::Systems, 2, 0, false, true, false }, { A::AskExit } },
        { "systems off the menu with history goes back", { ShellTab::Systems, 2, 0, true, true, false }, { A::WebBack } },
        { "systems off the menu without history asks to exit", { ShellTab::Systems, 2, 0, true, false, false }, { A::AskExit } },
        { "web application with history goes back", { ShellTab::WebApp, 4, 0, true, true, false }, { A::WebBack } },
        { "web application without history asks to exit", { ShellTab::WebApp, 4, 0, true, false, false }, { A::AskExit } },
        { "account tab returns to the dashboard", { ShellTab::Account, 2, 0, false, false, true }, { A::SelectTab, 2 } },
        { "account tab of a deputy returns to the web application", { ShellTab::Account, 4, 0, false, false, true }, { A::SelectTab, 4 } },
        { "dashboard as default asks to exit", { ShellTab::Dashboard, 2, 0, false, false, true }, { A::AskExit } },
        { "dashboard of a deputy goes to the web application", { ShellTab::Dashboard, 4, 0, false, false, true }, { A::SelectTab, 4 } },
        { "a tab beyond the range counts as the web application", { 7, 2, 0, true, true, false }, { A::WebBack } },
    };
    // The rows show the precedence. Any route above the shell wins first, even with web history.
    // The systems tab on its menu page asks to exit despite history. The account tab selects
    // whatever default it is given. The dashboard asks to exit only when it is itself the default
    // (2); otherwise it selects 4.
    for (const Row &row : rows)
        EXPECT_EQ(decideShellBack(row.situation), row.expected) << row.name;
}

namespace
{
// A web view with `history` pages to go back to, recording what it was asked.
struct FakeView : ShellWebView {
    // Pages left to go back through; each successful handleBack consumes one.
    int history = 0;
    bool onMenu = false;
    // Counts isOnMenuApp calls, so a row can prove the menu was asked about only when the decision
    // needed it.
    int menuQuestions = 0;
    // Counts every handleBack call, including calls that fail on an empty history.
    int backCalls = 0;
    bool isOnMenuApp() override
    {
        ++menuQuestions;
        return onMenu;
    }
    bool handleBack() override
    {
        ++backCalls;
        // With no history left, going back fails and history stays at 0, as the no-history rows
        // expect.
        if (history == 0)
            return false;
        --history;
        return true;
    }
};
} // namespace

TEST(ShellLogic, BackRunsAgainstTheTabsView)
{
    // The last three fields are the counters the fake should show afterwards: back calls, menu
    // questions and pages left.
    struct Row {
        const char *name;
        int tab;
        int defaultTab;
        bool hasView;
        int history;
        bool onMenu;
        ShellBackDecision expected;
        int backCalls;
        int menuQuestions;
        int historyLeft;
    };
    // Take the row "systems on the menu" with history 3. It yields one menu question, zero back
    // calls and 3 pages left, so the menu check comes first and stops the back. The "systems off
    // the menu" rows ask once and then call back once, while chat rows never ask.
    const Row rows[] = {
        { "chat with history goes back one page", ShellTab::Chat, 2, true, 2, false, { A::WebBack }, 1, 0, 1 },
        { "chat without history asks to exit", ShellTab::Chat, 2, true, 0, false, { A::AskExit }, 1, 0, 0 },
        { "chat without a view asks to exit", ShellTab::Chat, 2, false, 0, false, { A::AskExit }, 0, 0, 0 },
        { "the chat view is never asked about the menu", ShellTab::Chat, 2, true, 1, true, { A::WebBack }, 1, 0, 0 },
        { "web application with history goes back", ShellTab::WebApp, 4, true, 1, false, { A::WebBack }, 1, 0, 0 },
        { "web application without history asks to exit", ShellTab::WebApp, 4, true, 0, false, { A::AskExit }, 1, 0, 0 },
        { "systems on the menu asks to exit and keeps its history", ShellTab::Systems, 2, true, 3, true, { A::AskExit }, 0, 1, 3 },
        { "systems off the menu goes back", ShellTab::Systems, 2, true, 1, false, { A::WebBack }, 1, 1, 0 },
        { "systems off the menu without history asks to exit", ShellTab::Systems, 2, true, 0, false, { A::AskExit }, 1, 1, 0 },
        { "systems without a view asks to exit", ShellTab::Systems, 2, false, 0, false, { A::AskExit }, 0, 0, 0 },
        { "account returns to the default tab", ShellTab::Account, 4, false, 0, false, { A::SelectTab, 4 }, 0, 0, 0 },
        { "the default dashboard asks to exit", ShellTab::Dashboard, 2, false, 0, false, { A::AskExit }, 0, 0, 0 },
    };
    for (const Row &row : rows) {
        // A fresh view per row keeps the counters at zero. Rows without a view pass null, so the
        // counters stay untouched and are expected to be 0.
        FakeView view;
        view.history = row.history;
        view.onMenu = row.onMenu;
        EXPECT_EQ(runShellBack(row.tab, row.defaultTab, row.hasView ? &view : nullptr), row.expected) << row.name;
        EXPECT_EQ(view.backCalls, row.backCalls) << row.name;
        EXPECT_EQ(view.menuQuestions, row.menuQuestions) << row.name;
        EXPECT_EQ(view.history, row.historyLeft) << row.name;
    }
}

// State carries across calls on one view. History 2 gives two WebBack results; the third call
// still calls handleBack, finds nothing and asks to exit, so backCalls reaches 3.
TEST(ShellLogic, ChatGoesBackThroughItsHistoryThenAsksToExit)
{
    FakeView view;
    view.history = 2;
    EXPECT_EQ(runShellBack(ShellTab::Chat, 2, &view).action, A::WebBack);
    EXPECT_EQ(runShellBack(ShellTab::Chat, 2, &view).action, A::WebBack);
    EXPECT_EQ(runShellBack(ShellTab::Chat, 2, &view).action, A::AskExit);
    EXPECT_EQ(view.backCalls, 3);
}

// ObjectShellWebView adapts a QML object that offers isOnMenuApp and handleBack functions. The
// rows cover typed functions, untyped functions, an object without them and functions that throw.
TEST(ShellLogic, BackAsksQmlViewsTypedOrNot)
{
    QQmlEngine engine;
    struct Row {
        const char *name;
        const char *qml;
        bool onMenu;
        bool wentBack;
    };
    // An object without the functions reads as on the menu and not gone back. Functions that throw
    // read as false for both calls. An untyped handleBack returning 1 counts as having gone back.
    const Row rows[] = {
        { "typed functions",
            "QtObject { property int pages: 1\n"
            "function isOnMenuApp(): bool { return false }\n"
            "function handleBack(): bool { if (pages === 0) return false; --pages; return true } }",
            false, true },
        { "untyped functions", "QtObject { function isOnMenuApp() { return false }\n function handleBack() { return 1 } }", false, true },
        { "a view without the functions", "QtObject { }", true, false },
        { "functions that throw",
            "QtObject { function isOnMenuApp(): bool { throw new Error('x') }\n"
            "function handleBack(): bool { throw new Error('x') } }",
            false, false },
    };
    for (const Row &row : rows) {
        QQmlComponent component(&engine);
        // The URL gives the component a location, while its content comes from the data passed
        // here.
        component.setData(QByteArray("import QtQml\n") + row.qml, QUrl(QStringLiteral("qrc:/view.qml")));
        std::unique_ptr<QObject> object(component.create());
        // If the QML fails to compile, the component's error text is printed next to the row name.
        ASSERT_TRUE(object) << row.name << component.errorString().toStdString();
        ObjectShellWebView view(object.get());
        EXPECT_EQ(view.isOnMenuApp(), row.onMenu) << row.name;
        EXPECT_EQ(view.handleBack(), row.wentBack) << row.name;
    }

    // The facade's back takes the QML object directly. The first call on the systems tab goes back
    // and uses up the one page; the second finds pages at 0 and asks to exit.
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property int pages: 1\n"
                      "function isOnMenuApp(): bool { return false }\n"
                      "function handleBack(): bool { if (pages === 0) return false; --pages; return true } }",
        QUrl(QStringLiteral("qrc:/view.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object);
    EXPECT_EQ(ShellLogic::back(ShellTab::Systems, 2, object.get()).action, int(ShellBackAction::WebBack));
    EXPECT_EQ(object->property("pages").toInt(), 0);
    EXPECT_EQ(ShellLogic::back(ShellTab::Systems, 2, object.get()).action, int(ShellBackAction::AskExit));
    // With a null object, the account tab still reports the default tab in the result's tab field.
    EXPECT_EQ(ShellLogic::back(ShellTab::Account, 2, nullptr).tab, 2);
}

TEST(ShellLogic, OnlyYesLeaves)
{
    // Confirmation needs both a result and a value that is the boolean true. The string "true", an
    // empty value and a missing result all count as no.
    EXPECT_TRUE(exitConfirmed(true, true));
    EXPECT_FALSE(exitConfirmed(true, false));
    EXPECT_FALSE(exitConfirmed(false, QVariant()));
    EXPECT_FALSE(exitConfirmed(false, true));
    EXPECT_FALSE(exitConfirmed(true, QStringLiteral("true")));
    EXPECT_EQ(ShellLogic::exitTitle(), QStringLiteral("خروج از برنامه"));
    EXPECT_EQ(ShellLogic::exitText(), QStringLiteral("می\u200cخواهید از برنامه خارج شوید؟"));
}

TEST(ShellLogic, DefaultTabAppliedOncePerShell)
{
    // ShellTabRules remembers whether the default tab was applied. The first build returns a tab
    // to move to only when it differs from the current tab.
    ShellTabRules rules;
    // A deputy's first shell starts from the provider's 2, then goes to 4.
    EXPECT_EQ(rules.firstBuild(2, 4), std::optional<int>(4));
    EXPECT_TRUE(rules.isDefaultApplied());
    // Any later build returns nothing, because the default counts as applied.
    EXPECT_EQ(rules.firstBuild(2, 4), std::nullopt);

    ShellTabRules alreadyThere;
    // When the shell already stands on the default, nothing moves, yet the default still counts as
    // applied. A later build from tab 0 is therefore left alone too.
    EXPECT_EQ(alreadyThere.firstBuild(2, 2), std::nullopt);
    EXPECT_TRUE(alreadyThere.isDefaultApplied());
    EXPECT_EQ(alreadyThere.firstBuild(0, 2), std::nullopt);
}

TEST(ShellLogic, ScopeChangeResetsTabAndClosesRoutes)
{
    // scopeNotified compares the scope text with the previous one. The first call only records it,
    // and a repeat of the same text is no change.
    ShellTabRules rules;
    EXPECT_EQ(rules.scopeNotified(QStringLiteral("12:tokA"), 2), std::nullopt) << "the first notification has no earlier value";
    EXPECT_EQ(rules.scopeNotified(QStringLiteral("12:tokA"), 2), std::nullopt) << "a profile refresh keeps the text";
    // A different text returns a reset carrying the given default tab, 4 here, together with a
    // request to close the routes.
    const auto reset = rules.scopeNotified(QStringLiteral("40:tokB"), 4);
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->tab, 4);
    EXPECT_TRUE(reset->closeRoutes);
    // Moving from a signed-in scope to guest is a change as well.
    EXPECT_TRUE(rules.scopeNotified(QStringLiteral("guest"), 2));
}

TEST(ShellLogic, ScopeCatchingUpWithTheShellsSessionResetsNothing)
{
    // The shell is built on the sign-in's state before the scope has left "guest".
    ShellTabRules rules;
    EXPECT_EQ(rules.scopeNotified(QStringLiteral("guest"), 2), std::nullopt);
    // Moving from guest to the first signed-in scope is still no reset. That scope does become the
    // earlier value for the next comparison.
    EXPECT_EQ(rules.scopeNotified(QStringLiteral("200:tokD"), 4), std::nullopt);
    // A switch after that is a change.
    EXPECT_TRUE(rules.scopeNotified(QStringLiteral("12:tokA"), 2));
}

TEST(ShellLogic, TabsOpenOnTheirFirstSelectionAndStayOpen)
{
    // select returns true only when a tab opens for the first time, and isOpened stays true after
    // the tab is left.
    ShellOpenedTabs opened;
    for (int tab = 0; tab < ShellTab::Count; ++tab)
        EXPECT_FALSE(opened.isOpened(tab)) << tab;
    EXPECT_TRUE(opened.select(ShellTab::Dashboard));
    EXPECT_FALSE(opened.isOpened(ShellTab::Chat));
    EXPECT_TRUE(opened.select(ShellTab::Chat));
    EXPECT_FALSE(opened.select(ShellTab::Chat)) << "a second selection opens nothing new";
    EXPECT_TRUE(opened.select(ShellTab::Account));
    EXPECT_TRUE(opened.isOpened(ShellTab::Chat)) << "leaving the tab keeps it open";
    EXPECT_FALSE(opened.isOpened(ShellTab::WebApp));
    // Out of range shows (and opens) the last tab, as the stack does.
    EXPECT_TRUE(opened.select(9));
    EXPECT_TRUE(opened.isOpened(ShellTab::WebApp));
    EXPECT_FALSE(opened.select(ShellTab::WebApp));

    // The facade exposes the same opened state as properties for four tabs and emits
    // openedTabsChanged whenever a tab opens for the first time.
    ShellLogic logic;
    QSignalSpy changes(&logic, &ShellLogic::openedTabsChanged);
    EXPECT_FALSE(logic.accountOpened());
    EXPECT_FALSE(logic.systemsOpened());
    EXPECT_FALSE(logic.chatOpened());
    EXPECT_FALSE(logic.webAppOpened());
    logic.setSelectedTab(ShellTab::Dashboard);
    logic.setSelectedTab(ShellTab::WebApp);
    EXPECT_TRUE(logic.webAppOpened());
    EXPECT_FALSE(logic.chatOpened());
    logic.setSelectedTab(ShellTab::Dashboard);
    EXPECT_TRUE(logic.webAppOpened()) << "the view stays after its tab is left";
    logic.setSelectedTab(ShellTab::Chat);
    EXPECT_TRUE(logic.chatOpened());
    EXPECT_FALSE(logic.accountOpened());
    EXPECT_FALSE(logic.systemsOpened());
    logic.setSelectedTab(ShellTab::Account);
    logic.setSelectedTab(ShellTab::Systems);
    logic.setSelectedTab(ShellTab::Dashboard);
    EXPECT_TRUE(logic.accountOpened());
    EXPECT_TRUE(logic.systemsOpened());
    // The count is five first selections: dashboard, web application, chat, account and systems.
    // The two repeated dashboard selections add nothing.
    EXPECT_EQ(changes.size(), 5) << "once per tab, on its first selection";
}

TEST(ShellLogic, FrameWorkWaitsForAFramePreparedAfterIt)
{
    using Due = ShellFrameWork::Due;
    // ShellFrameWork holds queued work until a frame prepared after the work was queued has been
    // shown. frameShown returns what is due, at most once.
    ShellFrameWork frames;
    frames.framePrepared();
    EXPECT_EQ(frames.frameShown(), std::nullopt) << "nothing waits";

    frames.selectAfterFrame(4);
    EXPECT_EQ(frames.frameShown(), std::nullopt) << "a swap without a prepared frame is a late one";
    frames.framePrepared();
    EXPECT_EQ(frames.frameShown(), (Due { 4, false }));
    EXPECT_FALSE(frames.isWaiting());
    EXPECT_EQ(frames.frameShown(), std::nullopt) << "the work runs once";

    // A frame prepared before the reset shows the old account's tab.
    frames.selectAfterFrame(2);
    frames.framePrepared();
    // Queuing the close joins the pending tab selection, so a single Due later carries tab 2 and
    // the close flag.
    frames.closeRoutesAfterFrame();
    // The only prepared frame came before the close was queued, so this swap runs nothing yet.
    EXPECT_EQ(frames.frameShown(), std::nullopt);
    frames.framePrepared();
    EXPECT_EQ(frames.frameShown(), (Due { 2, true }));
}

TEST(ShellLogic, QmlFacadeSignals)
{
    // The facade runs ShellTabRules and ShellFrameWork together and reports results through the
    // tabRequested and closeRoutesRequested signals.
    ShellLogic logic;
    QSignalSpy tabs(&logic, &ShellLogic::tabRequested);
    QSignalSpy closes(&logic, &ShellLogic::closeRoutesRequested);

    // A deputy's first shell: the default tab after the first frame.
    logic.start(2, 4, QStringLiteral("1"));
    // Starting twice must not queue the tab twice; only one tabRequested follows.
    logic.start(2, 4, QStringLiteral("1"));
    EXPECT_TRUE(logic.isWaitingForFrame());
    EXPECT_EQ(tabs.size(), 0) << "not before a frame";
    // The default tab arrives only after a frame is both prepared and shown, and a second frame
    // brings nothing more.
    logic.framePrepared();
    logic.frameShown();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.at(0).at(0).toInt(), 4);
    logic.framePrepared();
    logic.frameShown();
    EXPECT_EQ(tabs.size(), 1);

    logic.scopeNotified(QStringLiteral("1"), 4);
    EXPECT_EQ(tabs.size(), 1) << "the same scope again";
    // A new scope requests its default tab immediately and queues the route close for a later
    // frame.
    logic.scopeNotified(QStringLiteral("2"), 2);
    ASSERT_EQ(tabs.size(), 2) << "the tab resets at once";
    EXPECT_EQ(tabs.at(1).at(0).toInt(), 2);
    EXPECT_EQ(closes.size(), 0) << "the routes close after the reset's frame";
    // A swap without a newly prepared frame counts as late and closes nothing.
    logic.frameShown();
    EXPECT_EQ(closes.size(), 0);
    logic.framePrepared();
    logic.frameShown();
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(tabs.size(), 2);

    ShellLogic studentShell;
    QSignalSpy studentTabs(&studentShell, &ShellLogic::tabRequested);
    // When the shell starts already on its default (2 and 2), nothing waits for a frame. Starting
    // from guest then lets the first real scope pass without a reset.
    studentShell.start(2, 2, QStringLiteral("guest"));
    EXPECT_FALSE(studentShell.isWaitingForFrame());
    studentShell.scopeNotified(QStringLiteral("3"), 2);
    EXPECT_EQ(studentTabs.size(), 0) << "the scope catching up with the shell's own session";
}

TEST(ShellLogic, OnlyAYesFromTheExitDialogQuits)
{
    struct Row {
        const char *name;
        bool hasResult;
        QVariant value;
        int quits;
    };
    const Row rows[] = {
        { "yes", true, true, 1 },
        { "no", true, false, 0 },
        { "dismissed", false, QVariant(), 0 },
    };
    for (const Row &row : rows) {
        ShellLogic logic;
        QSignalSpy quits(&logic, &ShellLogic::quitRequested);
        // A dialog route whose finished signal carries whether there was a result and the value of
        // that result.
        Route route(1, Route::Dialog, QVariant(), QJSValue(), true, nullptr);
        logic.watchExitDialog(&route);
        // Only a result holding true makes the shell emit quitRequested.
        Q_EMIT route.finished(row.hasResult, row.value);
        EXPECT_EQ(quits.size(), row.quits) << row.name;
    }

    // The shell gone before the answer: nothing is left to quit.
    Route route(2, Route::Dialog, QVariant(), QJSValue(), true, nullptr);
    auto logic = std::make_unique<ShellLogic>();
    logic->watchExitDialog(&route);
    // The shell is destroyed before the dialog finishes. The emit that follows must reach no
    // destroyed object, and the test passes by simply completing.
    logic.reset();
    Q_EMIT route.finished(true, true);
}
