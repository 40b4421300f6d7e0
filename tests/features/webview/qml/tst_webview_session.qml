import QtQuick
import QtTest
import Velk.Core

// The shell's web views in the real root, through a sign-in and a sign-out:
// none before its tab is shown, one ticket per view for the new session,
// none once it has ended.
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

    function run(view, script: string) {
        let done = false
        let result
        view.webView.runJavaScript(script, value => {
            result = value
            done = true
        })
        tryVerify(() => done, 5000)
        return result
    }

    // A real click on the element, once the page has settled on screen; a
    // click that reaches a page still settling is tried again.
    function followLink(view, id: string, title: string) {
        const before = view.webView.title
        for (let i = 0; i < 3 && view.webView.title === before; ++i) {
            const rect = run(view, "(function () { const r = document.getElementById('" + id + "').getBoundingClientRect();"
                             + " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            verify(rect && rect.length === 2, "element " + id)
            let last = null
            tryVerify(() => {
                const at = view.webView.mapToItem(null, 0, 0)
                const settled = last !== null && at.x === last.x && at.y === last.y
                last = at
                return settled
            }, 3000)
            mouseClick(view.webView, rect[0], rect[1])
            for (let waited = 0; waited < 3000 && view.webView.title === before; waited += 100)
                wait(100)
        }
        waitForTitle(view, title)
    }

    function test_oneTicketPerViewPerSignInAndNoneAfterSignOut() {
        tryVerify(() => item("loginPage") !== null && item("loginPage").visible, 10000, "the sign-in page is shown")
        compare(tickets(), 0)
        item("usernameField").text = "1001"
        item("passwordField").text = "1234"
        mouseClick(item("loginButton"))
        tryVerify(() => item("mainShell") !== null, 10000, "the shell is shown")

        // A web tab not shown yet has no view and asks for no ticket.
        tryVerify(() => item("dashboardTab") !== null && item("dashboardTab").visible, 10000)
        wait(1500)
        compare(tickets(), 0)
        verify(!item("chatView") && !item("webAppView"))

        // The chat and web-application tabs build their views when shown:
        // one ticket each, the other tab still asking for nothing.
        AppState.shellTab = 3
        tryVerify(() => item("chatView") !== null, 5000, "the chat view is built")
        const views = [item("chatView")]
        waitForTitle(views[0], "chatroom.php | 1001")
        wait(1000)
        compare(tickets(), 1)
        verify(!item("webAppView"))

        // Back on the chat tab goes through the view's history first.
        followLink(views[0], "next", "home.php | 1001")
        tryVerify(() => views[0].webView.canGoBack, 5000)
        Navigation.back()
        waitForTitle(views[0], "chatroom.php | 1001")
        compare(AppState.shellTab, 3)
        compare(Navigation.count, 1, "no exit dialog while the view had history")
        AppState.shellTab = 4
        tryVerify(() => item("webAppView") !== null, 5000, "the web-application view is built")
        views.push(item("webAppView"))
        waitForTitle(views[1], "home.php | 1001")
        // Leaving a tab keeps its view.
        AppState.shellTab = 2
        wait(200)
        compare(item("chatView"), views[0])
        compare(item("webAppView"), views[1])
        // Late second preparations would show up here.
        wait(1500)
        compare(tickets(), views.length)
        for (const view of views) {
            compare(view.viewState.generation, 1)
            compare(view.viewState.errorText, "")
        }

        // Sign-out: the views are gone with the shell and ask for nothing,
        // neither when the session ends nor while they are torn down.
        // The account page's sign-out, past its confirmation; the tab is
        // made when first shown.
        AppState.shellTab = 0
        tryVerify(() => item("accountTab") !== null, 5000)
        const signOut = item("accountTab")
        verify(signOut)
        signOut.controller.logout()
        tryVerify(() => AppState.auth.state.status === AuthStatus.Unauthenticated, 10000)
        tryVerify(() => item("mainShell") === null, 10000, "the shell is gone")
        wait(1500)
        compare(tickets(), views.length)
        compare(testBackend.requestCount("auth.php", "logout"), 1)
    }
}
