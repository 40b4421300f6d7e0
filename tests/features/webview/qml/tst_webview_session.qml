import QtQuick
import QtTest
import Velk.Core

// The shell's web views in the real root, through a sign-in and a sign-out:
// one ticket per view for the new session, none once it has ended.
TestCase {
    id: testCase
    name: "WebViewSession"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({}))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 420, height: 800 })
        window.show()
    }

    function cleanupTestCase() {
        window.close()
    }

    // Hidden tabs count too: every tab of the shell lives.
    function findAll(root, name: string, out) {
        if (!root)
            return out
        if (root.objectName === name)
            out.push(root)
        const kids = root.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], name, out)
        return out
    }

    function item(name: string) {
        const found = findAll(window.contentItem, name, [])
        return found.length > 0 ? found[0] : null
    }

    function tickets(): int {
        return testBackend.requestCount("auth.php", "web_ticket")
    }

    function waitForTitle(view, title: string) {
        tryVerify(() => view.webView !== null && view.webView.title === title && view.progress === 1, 15000,
                  "title " + title + ", saw " + (view.webView ? view.webView.title : "no view") + ", error " + view.viewState.errorText)
    }

    function test_oneTicketPerViewPerSignInAndNoneAfterSignOut() {
        tryVerify(() => item("loginPage") !== null && item("loginPage").visible, 10000, "the sign-in page is shown")
        compare(tickets(), 0)
        item("usernameField").text = "1001"
        item("passwordField").text = "1234"
        mouseClick(item("loginButton"))
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")

        // The chat and web-application tabs hold the shell's web views.
        const views = [item("chatView"), item("webAppView")]
        verify(views[0] && views[1])
        waitForTitle(views[0], "chatroom.php | 1001")
        waitForTitle(views[1], "home.php | 1001")
        // Late second preparations would show up here.
        wait(1500)
        compare(tickets(), views.length)
        for (const view of views) {
            compare(view.viewState.generation, 1)
            compare(view.viewState.errorText, "")
        }

        // Sign-out: the views are gone with the shell and ask for nothing,
        // neither when the session ends nor while they are torn down.
        const signOut = item("signOutButton")
        verify(signOut)
        signOut.action()
        tryVerify(() => AppState.auth.state.status === AuthStatus.Unauthenticated, 10000)
        tryVerify(() => item("mainShell") === null, 10000, "the shell is gone")
        wait(1500)
        compare(tickets(), views.length)
        compare(testBackend.requestCount("auth.php", "logout"), 1)
    }
}
