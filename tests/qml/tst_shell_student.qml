import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// The main shell of a student (default tab: the dashboard) in the real root
// against the demo school: the tabs, the bottom bar and the back table.
TestCase {
    id: testCase
    name: "ShellStudent"
    when: windowShown
    visible: true

    property var window: null
    property var shell: null
    property int quits: 0
    // The tabs' pages the shell had made when it first showed the dashboard.
    property var madeAtStart: null

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 420, height: 800 })
        window.show()
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")
        shell = item("mainShell")
        shell.quitAction = () => ++testCase.quits
        tryVerify(() => item("dashboardBody") !== null, 10000, "the dashboard shows its data")
        madeAtStart = ["accountTab", "systemsTab", "chatView", "webAppView"].filter(name => H.findAny(shell, name) !== null)
    }

    function cleanupTestCase() {
        window.close()
    }

    function init() {
        // Every case starts on the dashboard with nothing above the shell.
        Navigation.closeAllAboveFirst()
        AppState.shellTab = 2
        quits = 0
        tryVerify(() => item("dashboardTab") !== null)
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    // The selection fill of a bar item, drawn or not.
    function fillOf(index) {
        const kids = barItem(index).children
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === "selectionFill")
                return kids[i]
        }
        return null
    }

    function barItem(index) {
        const found = item("barItem" + index)
        verify(found, "bar item " + index)
        return found
    }

    function stack() {
        return item("shellTabs")
    }

    function exitDialog() {
        tryVerify(() => item("exitDialog") !== null, 2000, "the exit dialog is shown")
        return item("exitDialog")
    }

    function expectNoDialog() {
        wait(100)
        verify(!item("exitDialog"), "no exit dialog")
        compare(Navigation.count, 1)
    }

    function test_defaultTabIsTheDashboard() {
        compare(AppState.shellTab, 2)
        compare(stack().currentIndex, 2)
        // The dashboard greets the signed-in user by name.
        tryVerify(() => item("headerGreeting") !== null, 5000)
        verify(AppState.auth.state.session.user.fullname.length > 0)
        tryVerify(() => item("headerGreeting").text.endsWith(" " + AppState.auth.state.session.user.fullname), 5000)
        verify(barItem(2).selected)
    }

    function test_fiveTabsAndOnlyTheSelectedOneShows_data() {
        return [
            { tag: "account", index: 0, shown: "accountTab" },
            { tag: "systems", index: 1, shown: "systemsWebTab" },
            { tag: "dashboard", index: 2, shown: "dashboardTab" },
            { tag: "chat", index: 3, shown: "chatWebTab" },
            { tag: "web application", index: 4, shown: "webAppWebTab" },
        ]
    }

    function test_fiveTabsAndOnlyTheSelectedOneShows(data) {
        mouseClick(barItem(data.index))
        compare(AppState.shellTab, data.index)
        compare(stack().currentIndex, data.index)
        verify(item(data.shown), data.shown)
        compare(stack().children.length, 5)
        for (let i = 0; i < 5; ++i) {
            compare(stack().children[i].visible, i === data.index, "tab " + i)
            compare(barItem(i).selected, i === data.index, "bar item " + i)
        }
    }

    function test_tabsButTheDashboardAreMadeWhenFirstShown() {
        compare(madeAtStart, [], "only the dashboard is made with the shell")
        mouseClick(barItem(0))
        const account = item("accountTab")
        verify(account)
        mouseClick(barItem(1))
        const systems = item("systemsTab")
        verify(systems)
        mouseClick(barItem(2))
        compare(H.findAny(shell, "accountTab"), account, "a tab left stays made")
        compare(H.findAny(shell, "systemsTab"), systems)
        mouseClick(barItem(0))
        compare(item("accountTab"), account)
    }

    function test_tabsKeepTheirItemsWhenSwitching() {
        const chat = stack().children[3]
        compare(chat.objectName, "chatWebTab")
        mouseClick(barItem(3))
        const view = item("chatView")
        verify(view)
        mouseClick(barItem(0))
        mouseClick(barItem(3))
        compare(item("chatView"), view)
        compare(item("chatWebTab"), chat)
    }

    function test_webViewsGetTheirPages() {
        mouseClick(barItem(3))
        compare(item("chatView").path, "chatroom.php")
        verify(!item("chatView").desktopMode)
        mouseClick(barItem(4))
        compare(item("webAppView").path, "home.php")
        verify(item("webAppView").desktopMode)
    }

    function test_outOfRangeTabShowsTheLastTab() {
        AppState.shellTab = 7
        compare(stack().currentIndex, 4)
        verify(item("webAppWebTab"))
        verify(barItem(4).selected)
        compare(AppState.shellTab, 7, "the shared value keeps 7 until the next tap")
        mouseClick(barItem(1))
        compare(AppState.shellTab, 1)
        compare(stack().currentIndex, 1)
    }

    function test_barRunsLeftToRightInTheRightToLeftWindow() {
        verify(window.LayoutMirroring.enabled)
        const bar = item("bottomBar")
        const xs = []
        for (let i = 0; i < 5; ++i)
            xs.push(barItem(i).mapToItem(window.contentItem, 0, 0).x)
        for (let i = 1; i < 5; ++i)
            verify(xs[i - 1] < xs[i], "item " + (i - 1) + " lies left of item " + i)
        const left = bar.mapToItem(window.contentItem, 0, 0).x
        verify(xs[0] - left < bar.width / 10, "item 0 is at the left edge")
        for (let i = 1; i < 5; ++i)
            fuzzyCompare(barItem(i).width, barItem(0).width, 0.5)
        // The bar lies below the tabs.
        verify(bar.mapToItem(window.contentItem, 0, 0).y >= stack().mapToItem(window.contentItem, 0, stack().height).y - 0.5)
    }

    function test_barKeepsToTheContentWidthOnAWideWindow() {
        // A 1920 x 1080 desktop: the tabs stay together over the content's
        // width, centred, not 380 px apart across the screen.
        window.width = 1920
        window.height = 1080
        try {
            const bar = item("bottomBar")
            tryVerify(() => bar.width === 1920)
            waitForRendering(bar)
            const first = barItem(0).mapToItem(bar, 0, 0).x
            const last = barItem(4).mapToItem(bar, barItem(4).width, 0).x
            verify(last - first <= ResponsiveContext.maxContentWidth + 0.5, "the tabs span " + (last - first))
            fuzzyCompare((first + last) / 2, bar.width / 2, 1)
            for (let i = 1; i < 5; ++i) {
                verify(barItem(i - 1).mapToItem(bar, 0, 0).x < barItem(i).mapToItem(bar, 0, 0).x)
                fuzzyCompare(barItem(i).width, barItem(0).width, 0.5)
            }
        } finally {
            window.width = 420
            window.height = 800
        }
    }

    function test_barLabels() {
        const labels = ["تنظیمات", "سامانه\u200cها", "داشبورد", "گفتگوها", "وب اپلیکیشن"]
        for (let i = 0; i < 5; ++i)
            compare(H.find(barItem(i), "barLabel").text, labels[i])
    }

    function test_selectionFillFadesIn() {
        const fill = fillOf(2)
        tryCompare(fill, "opacity", 1, 1000)
        compare(fillOf(3).opacity, 0)
        verify(!fillOf(3).visible)
        mouseClick(barItem(3))
        // The fills animate rather than jump.
        verify(fill.opacity > 0 && fillOf(3).opacity < 1, "both fills are on their way")
        tryCompare(fillOf(3), "opacity", 1, 1000)
        tryVerify(() => !fill.visible, 1000)
    }

    function test_webTabTitleBars_data() {
        return [
            { tag: "systems", index: 1, tab: "systemsWebTab", title: "سامانه\u200cها" },
            { tag: "chat", index: 3, tab: "chatWebTab", title: "گفتگوها" },
            { tag: "web application", index: 4, tab: "webAppWebTab", title: "وب اپلیکیشن" },
        ]
    }

    function test_webTabTitleBars(data) {
        mouseClick(barItem(data.index))
        const tab = item(data.tab)
        verify(tab)
        compare(H.find(tab, "webTabTitle").text, data.title)
        verify(H.find(tab, "webTabBrandName").text.length > 0)
        const icon = H.find(tab, "webTabBrandIcon")
        tryCompare(icon, "status", Image.Ready)
        const bar = H.find(tab, "webTabTitleBar")
        const body = H.find(tab, "webTabBody")
        verify(bar.y + bar.height <= body.y + 0.5, "the body lies below the title bar")
        fuzzyCompare(body.height + bar.height, tab.height, 1)
    }

    function test_accountTabBacksToTheDashboardThenAsksToExit() {
        mouseClick(barItem(0))
        verify(item("accountTab"))
        compare(item("profileName").text, AppState.auth.state.session.user.fullname)
        Navigation.back()
        compare(AppState.shellTab, 2)
        verify(item("dashboardTab"))
        expectNoDialog()
        Navigation.back()
        const dialog = exitDialog()
        compare(H.find(dialog, "dialogTitle").text, "خروج از برنامه")
        compare(H.find(dialog, "dialogText").text, "می\u200cخواهید از برنامه خارج شوید؟")
        compare(H.find(dialog, "cancelButton").text, "انصراف")
        compare(H.find(dialog, "confirmButton").text, "خروج")
    }

    function test_exitDialogAnswers_data() {
        return [
            { tag: "cancel keeps everything", answer: "cancelButton", quits: 0 },
            { tag: "a tap outside keeps everything", answer: "", quits: 0 },
            { tag: "back closes the dialog and keeps everything", answer: "back", quits: 0 },
            { tag: "exit leaves", answer: "confirmButton", quits: 1 },
        ]
    }

    function test_exitDialogAnswers(data) {
        Navigation.back()
        const dialog = exitDialog()
        if (data.answer === "back")
            Navigation.back()
        else if (data.answer === "")
            mouseClick(item("dialogScrim"), 5, 5)
        else
            mouseClick(H.find(dialog, data.answer))
        tryCompare(Navigation, "count", 1)
        compare(quits, data.quits)
        compare(AppState.shellTab, 2)
        verify(item("mainShell"))
    }

    function test_systemsTabWithoutHistoryAsksToExit() {
        mouseClick(barItem(1))
        Navigation.back()
        verify(exitDialog())
        compare(AppState.shellTab, 1, "the tab stays")
    }

    function test_aPageOverTheShellTakesBack() {
        mouseClick(barItem(0))
        Navigation.push("qrc:/Velk/Features/Auth/ForgotPasswordPage.qml")
        compare(Navigation.count, 2)
        Navigation.back()
        compare(Navigation.count, 1)
        compare(AppState.shellTab, 0, "the shell's back table did not run")
        expectNoDialog()
    }

    // The control holding the keyboard focus, as the TapArea or field that took it.
    function focused() {
        return window.activeFocusItem
    }

    // The stops of the last tabUntil that drew the focus mark while focused.
    property var marked: []

    // Presses Tab (or Shift+Tab) until `wanted` holds for the focused
    // item; the items passed on the way, in order.
    function tabUntil(wanted, backwards) {
        const passed = []
        marked = []
        for (let i = 0; i < 200; ++i) {
            keyClick(Qt.Key_Tab, backwards ? Qt.ShiftModifier : Qt.NoModifier)
            const at = focused()
            passed.push(at)
            if (at && at.parent && H.find(at.parent, "focusFrame") !== null)
                marked.push(at)
            if (wanted(at))
                return passed
        }
        fail("Tab never reached the control")
        return passed
    }

    function barTabOf(focus) {
        return focus && focus.objectName === "barTap" ? Number(focus.parent.objectName.replace("barItem", "")) : -1
    }

    function test_tabReachesTheHeaderTheShortcutsAndTheBarInReadingOrder() {
        window.requestActivate()
        tryVerify(() => item("shortcutTile") !== null, 10000, "the dashboard is filled")
        // From the top: the bell, then the avatar (right to left), then the shortcuts.
        const passed = tabUntil(at => barTabOf(at) === 0)
        const names = passed.map(at => at.objectName)
        const bell = names.indexOf("bellTap")
        const avatar = names.indexOf("avatarTap")
        verify(bell >= 0, "the bell takes the focus")
        verify(avatar > bell, "the avatar follows the bell")
        const shortcuts = passed.filter(at => at.objectName === "cardTap" && at.parent.objectName === "shortcutTile")
        compare(shortcuts.length, H.findAll(item("shortcutGrid"), "shortcutTile").length, "every shortcut takes the focus")
        // The shortcuts read right to left, row by row.
        const first = shortcuts[0].mapToItem(window.contentItem, 0, 0)
        const second = shortcuts[1].mapToItem(window.contentItem, 0, 0)
        verify(second.x < first.x, "the second shortcut lies left of the first")
        // The bar's tabs come last, from the right one to the left one.
        compare(passed.map(barTabOf).filter(tab => tab >= 0), [4, 3, 2, 1, 0])
        // Every stop draws the focus mark while it has the focus.
        compare(marked.length, passed.length, "every stop shows its focus mark")
        // Shift+Tab goes back the same way; Enter and Space run a tab.
        const back = tabUntil(at => barTabOf(at) === 2, true)
        compare(back.map(barTabOf), [1, 2])
        keyClick(Qt.Key_Right) // an arrow runs nothing
        compare(AppState.shellTab, 2)
        tabUntil(at => barTabOf(at) === 0)
        keyClick(Qt.Key_Return)
        compare(AppState.shellTab, 0)
        tabUntil(at => barTabOf(at) === 2, true)
        keyClick(Qt.Key_Space)
        compare(AppState.shellTab, 2)
        // Enter on the bell opens the notifications; Escape closes them.
        tabUntil(at => at.objectName === "bellTap")
        keyClick(Qt.Key_Enter)
        tryCompare(Navigation, "count", 2)
        keyClick(Qt.Key_Escape)
        tryCompare(Navigation, "count", 1)
    }
}
