import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// The main shell of a deputy (default tab: the web application) in the real
// root against the demo school: the default tab after the first frame, back
// from the dashboard, and the reset when the signed-in account changes.
TestCase {
    id: testCase
    name: "ShellDeputy"
    when: windowShown
    visible: true

    property var window: null
    property var recorder: null
    property var actions: null

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "d200" }))
        // Every change of the selected tab, with how many frames had been
        // prepared by then with the shell on the dashboard.
        recorder = Qt.createQmlObject(`
            import QtQuick
            import Velk.Core
            QtObject {
                property var window: null
                property var findShell: null
                property var changes: []
                property int dashboardFrames: 0
                property Connections tabs: Connections {
                    target: AppState
                    function onShellTabChanged() {
                        changes.push({ tab: AppState.shellTab, dashboardFrames: dashboardFrames })
                    }
                }
                property Connections frames: Connections {
                    target: window
                    function onAfterAnimating() {
                        if (findShell && findShell() && AppState.shellTab === 2)
                            ++dashboardFrames
                    }
                }
            }`, testCase, "recorder")
        actions = Qt.createQmlObject("import Velk.Features.Auth; SignInActions {}", testCase, "actions")
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 420, height: 800 })
        recorder.findShell = () => item("mainShell")
        recorder.window = window
        window.show()
    }

    function cleanupTestCase() {
        window.close()
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function barItem(index) {
        const found = item("barItem" + index)
        verify(found, "bar item " + index)
        return found
    }

    function signedIn(deputy, oldScope) {
        tryVerify(() => AppState.auth.state.status === AuthStatus.Authenticated && !AppState.auth.state.busy
                  && AppState.sessionScope.scope !== oldScope && AppState.auth.state.session.user.isDeputy === deputy,
                  10000, "the other account is signed in")
    }

    function test_1_firstShellShowsTheDashboardThenTheWebApplication() {
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")
        tryCompare(AppState, "shellTab", 4, 5000)
        verify(AppState.auth.state.session.user.isDeputy)
        compare(recorder.changes.length, 1, JSON.stringify(recorder.changes))
        verify(recorder.changes[0].dashboardFrames >= 1, "a frame showed the shell on tab 2 before it moved to 4")
        compare(item("shellTabs").currentIndex, 4)
        verify(item("webAppWebTab"))
        verify(barItem(4).selected)
        compare(item("webAppView").path, "admin_dashboard.php")
        verify(item("webAppView").desktopMode)
        // Later frames do not apply the default again.
        mouseClick(barItem(2))
        wait(200)
        compare(AppState.shellTab, 2)
    }

    function test_2_backFromTheDashboardGoesToTheWebApplication() {
        mouseClick(barItem(2))
        Navigation.back()
        compare(AppState.shellTab, 4)
        mouseClick(barItem(0))
        Navigation.back()
        compare(AppState.shellTab, 4)
        compare(Navigation.count, 1)
    }

    function test_3_accountChangeResetsTheTabAndClosesEveryRoute_data() {
        // Signing in another account, then switching back to the saved one.
        return [
            { tag: "sign-in of a student", run: "login", username: "1001", deputy: false, from: 0, tab: 2, path: "home.php" },
            { tag: "switch to the deputy", run: "switch", username: "d200", deputy: true, from: 1, tab: 4, path: "admin_dashboard.php" },
        ]
    }

    function test_3_accountChangeResetsTheTabAndClosesEveryRoute(data) {
        const shell = item("mainShell")
        verify(shell)
        const scope = AppState.sessionScope.scope
        mouseClick(barItem(data.from))
        Navigation.push("qrc:/Velk/Features/Auth/ForgotPasswordPage.qml")
        Navigation.showDialog("qrc:/Velk/Core/core/widgets/overlays/ConfirmDialog.qml", { title: "?" })
        compare(Navigation.count, 3)
        if (data.run === "login")
            actions.login(data.username, "1234")
        else
            actions.switchAccount(data.username)
        signedIn(data.deputy, scope)
        tryCompare(Navigation, "count", 1, 5000)
        tryCompare(AppState, "shellTab", data.tab)
        compare(item("mainShell"), shell, "the shell survives the change")
        compare(item("shellTabs").currentIndex, data.tab)
        compare(H.findAny(shell, "webAppView").path, data.path)
        tryVerify(() => H.findAny(shell, "headerGreeting") !== null
                  && H.findAny(shell, "headerGreeting").text.endsWith(" " + AppState.auth.state.session.user.fullname), 5000)
    }

    function test_4_signOutReplacesTheShell() {
        mouseClick(barItem(0))
        // The account page's sign-out, past its confirmation.
        const signOut = item("accountTab")
        verify(signOut)
        signOut.controller.logout()
        tryVerify(() => item("loginPage") !== null, 5000)
        verify(!item("mainShell"))
    }
}
