import QtQuick
import QtTest
import Velk.Core
import Velk.Features.WebView

// The embedded view against the demo school's pages, signed in by ticket.
TestCase {
    id: tc
    name: "WebView"
    when: windowShown
    visible: true
    width: 420
    height: 720

    Component {
        id: viewComponent
        VelkWebView {
            width: tc.width
            height: tc.height
            property var reported: []
            property int newWindows: 0
            onUrlReported: address => reported.push(address)
        }
    }

    Component {
        id: hostComponent
        Item {
            anchors.fill: parent
            NavigationHost {
                anchors.fill: parent
                initialPage: Component {
                    Rectangle {
                        objectName: "hostRoot"
                        color: "white"
                    }
                }
            }
        }
    }

    Component {
        id: pageComponent
        VelkWebView {
            showHeader: true
            title: "گفتگوها"
            path: "chatroom.php"
        }
    }

    function tickets(): int {
        return testBackend.requestCount("auth.php", "web_ticket")
    }

    // Each profile loads a page first: a new profile may stall its first
    // page for a moment, and it runs the cookie deletions of a sign-in only
    // once it has loaded something (the application's profiles have, long
    // before an account changes).
    function initTestCase() {
        for (const desktop of [false, true]) {
            const view = createTemporaryObject(viewComponent, tc, { path: "", url: testBackend.webBase + "index.php", desktopMode: desktop })
            waitForTitle(view, "index.php")
            view.destroy()
        }
    }

    function init() {
        testBackend.prepare({})
        verify(testBackend.signIn("1001"))
    }

    function open(properties) {
        const view = createTemporaryObject(viewComponent, tc, properties)
        verify(view)
        return view
    }

    function waitForTitle(view, title: string) {
        tryVerify(() => view.webView !== null && view.webView.title === title && view.progress === 1, 15000,
                  "title " + title + ", saw " + (view.webView ? view.webView.title : "no view") + " generation " + view.viewState.generation
                  + " preparing " + view.viewState.preparing + " profile " + view.viewState.profile + " path " + view.viewState.path + " error " + view.viewState.errorText + " requests " + testBackend.requestLog().join(","))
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

    // A real click, as the user makes it: links to other applications
    // need a user gesture.
    function clickElement(view, id: string) {
        const rect = run(view, "(function () { const r = document.getElementById('" + id + "').getBoundingClientRect();"
                         + " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        verify(rect && rect.length === 2, "element " + id)
        // A page still sliding in would take the click somewhere else.
        let last = null
        tryVerify(() => {
            const at = view.webView.mapToItem(null, 0, 0)
            const settled = last !== null && at.x === last.x && at.y === last.y
            last = at
            return settled
        }, 3000)
        mouseClick(view.webView, rect[0], rect[1])
    }

    // Follows a link on the page to the page titled `title`. A click that
    // reaches a page still settling on screen is tried again.
    function followLink(view, id: string, title: string) {
        const before = view.webView.title
        for (let i = 0; i < 3 && view.webView.title === before; ++i) {
            clickElement(view, id)
            for (let waited = 0; waited < 3000 && view.webView.title === before; waited += 100)
                wait(100)
        }
        waitForTitle(view, title)
    }

    function countNewWindows(view) {
        view.webView.newWindowRequested.connect(() => view.newWindows++)
    }

    function webLogins(): int {
        return testBackend.requestLog().filter(entry => entry === "GET /weblogin.php").length
    }

    // A failed page shows the error and stays there: nothing is loaded or
    // asked for again until the user's retry.
    function test_failedPageShowsTheErrorAndWaitsForTheRetry() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const asked = tickets()
        const logins = webLogins()
        // A port the engine refuses to connect to fails the load at once.
        run(view, "window.location.href = 'https://app.velk.example:1/'; true")
        const error = findChild(view, "webError")
        tryVerify(() => error.visible, 10000, "the error display")
        compare(error.message, "صفحه بارگذاری نشد. اتصال اینترنت را بررسی کنید")
        for (let waited = 0; waited < 2000; waited += 100) {
            wait(100)
            verify(error.visible, "the error stays; error text now: " + view.viewState.errorText)
        }
        compare(tickets(), asked)
        compare(webLogins(), logins)
        error.retry()
        waitForTitle(view, "chatroom.php | 1001")
        compare(tickets(), asked + 1)
        verify(!error.visible)
    }

    // A page the server answers with an error status is the server's own
    // page: it shows, and the error display is only for pages that did not
    // load at all.
    function test_anErrorStatusShowsTheServersPage_data() {
        return [
            { tag: "404", fault: "http_404_bare", text: "404" },
            { tag: "500", fault: "http_500_bare", text: "500" },
            { tag: "403", fault: "http_403_bare", text: "403" },
        ]
    }

    function test_anErrorStatusShowsTheServersPage(data) {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        verify(testBackend.setFault("GET", "/home.php", data.fault))
        run(view, "window.location.href = '/home.php'; true")
        tryVerify(() => view.currentUrl().endsWith("/home.php") && view.progress === 1, 10000)
        tryVerify(() => run(view, "document.body ? document.body.innerText : ''").indexOf(data.text) >= 0, 5000)
        const error = findChild(view, "webError")
        for (let waited = 0; waited < 1000; waited += 100) {
            wait(100)
            verify(!error.visible, "the error display over the server's page: " + view.viewState.errorText)
        }
        compare(view.viewState.errorText, "")
    }

    // A ticket for another host than the school's is refused: nothing leaves
    // for the browser, and the tab shows its error with the retry, which
    // signs in once the server gives a good ticket.
    function test_aTicketForAnotherHostIsRefused() {
        verify(testBackend.setFault("auth.php", "web_ticket", "foreign_ticket"))
        const view = open({ path: "chatroom.php" })
        const error = findChild(view, "webError")
        tryVerify(() => error.visible, 10000)
        compare(error.message, "اتصال به سامانه برقرار نشد. اینترنت خود را بررسی کنید")
        wait(500)
        compare(testBackend.openedUrls().length, 0, testBackend.openedUrls().join(" "))
        compare(view.webView, null)
        testBackend.clearFaults()
        error.retry()
        waitForTitle(view, "chatroom.php | 1001")
    }

    function test_ticketPageLoadsSignedIn() {
        const view = open({ path: "chatroom.php" })
        verify(view.viewState.preparing)
        waitForTitle(view, "chatroom.php | 1001")
        // Exactly one ticket, and nothing asks for another later.
        compare(tickets(), 1)
        wait(1000)
        compare(tickets(), 1)
        compare(view.viewState.generation, 1)
        verify(view.reported.some(address => address.endsWith("/chatroom.php")), view.reported.join(" "))
        verify(run(view, "navigator.userAgent").indexOf("Android 14") > 0)
        verify(!view.handleBack())
        verify(!view.isOnMenuApp())
    }

    // Only the school's own port is the brand's on this machine: a page of
    // another local program goes to the system like any foreign site.
    function test_localPageOfAnotherPortIsForeign() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const port = Number(testBackend.webBase.split(":")[2].replace("/", ""))
        verify(port > 0, testBackend.webBase)
        for (const host of ["127.0.0.1", "localhost"]) {
            const other = "http://" + host + ":" + (port === 65535 ? port - 1 : port + 1) + "/private.php"
            run(view, "window.location.href = '" + other + "'; true")
            tryVerify(() => testBackend.openedUrls().indexOf(other) >= 0, 5000, other + " went to the system; opened " + testBackend.openedUrls())
        }
        wait(300)
        verify(view.currentUrl().endsWith("/chatroom.php"))
        compare(view.viewState.errorText, "")
        compare(view.webView.title, "chatroom.php | 1001")
    }

    // Another page for the same view: one new ticket, spent once, in a fresh
    // native view; the previous ticket is never loaded again.
    function test_newPathAsksForOneTicket() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const asked = tickets()
        const logins = webLogins()
        view.path = "home.php"
        waitForTitle(view, "home.php | 1001")
        wait(1000)
        compare(tickets() - asked, 1)
        compare(webLogins() - logins, 1)
        compare(view.viewState.generation, 2)
        verify(!view.handleBack())
    }

    function test_desktopModeAsksForDesktopPages() {
        const view = open({ path: "home.php", desktopMode: true })
        waitForTitle(view, "home.php | 1001")
        verify(run(view, "navigator.userAgent").indexOf("Windows NT 10.0") > 0)
    }

    function test_blankLinkToForeignHostGoesToTheSystem() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        countNewWindows(view)
        clickElement(view, "foreign-blank")
        tryVerify(() => testBackend.openedUrls().indexOf("https://example.org/news") >= 0, 5000)
        // The link script kept it out of a new window; the view stays.
        compare(view.newWindows, 0)
        verify(view.currentUrl().endsWith("/chatroom.php"))
        compare(view.viewState.errorText, "")
    }

    function test_systemSchemesLeaveAndUnknownSchemesAreRefused() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        clickElement(view, "mailto")
        tryVerify(() => testBackend.openedUrls().indexOf("mailto:office@school.example") >= 0, 5000)
        // A mail link naming a file of this machine leaves without it.
        run(view, "const a = document.createElement('a'); a.id = 'attach'; a.textContent = 'attach';"
            + " a.href = 'mailto:office@school.example?subject=x&attach=/etc/passwd&Attachment=%2Fetc%2Fshadow';"
            + " document.querySelector('main').appendChild(a); true")
        clickElement(view, "attach")
        tryVerify(() => testBackend.openedUrls().indexOf("mailto:office@school.example?subject=x") >= 0, 5000, testBackend.openedUrls().join(" "))
        verify(testBackend.openedUrls().every(address => address.toLowerCase().indexOf("attach") < 0), testBackend.openedUrls().join(" "))
        clickElement(view, "custom")
        wait(300)
        verify(testBackend.openedUrls().every(address => address.indexOf("velkfoo") < 0), testBackend.openedUrls().join(" "))
        // A script may not open a window to a foreign site either.
        run(view, "window.open('https://example.net/x'); true")
        tryVerify(() => testBackend.openedUrls().indexOf("https://example.net/x") >= 0, 5000)
        verify(view.currentUrl().endsWith("/chatroom.php"))
        compare(view.viewState.errorText, "")
        compare(view.webView.title, "chatroom.php | 1001")
    }

    function test_blankLinkOnOwnHostStaysAndBackGoesThroughHistory() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        countNewWindows(view)
        followLink(view, "same-blank", "menuapp.php | 1001")
        compare(view.newWindows, 0)
        verify(view.isOnMenuApp())
        tryVerify(() => view.webView.canGoBack, 5000)
        verify(view.handleBack())
        waitForTitle(view, "chatroom.php | 1001")
        verify(!view.handleBack())
    }

    function test_downloadsGoToTheSystem() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        run(view, "window.location.href = '/download.php'; true")
        tryVerify(() => testBackend.openedUrls().some(address => address.endsWith("/download.php")), 5000)
        verify(view.currentUrl().endsWith("/chatroom.php"))
    }

    function test_loggedOutHomeFetchesOneNewTicket() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const before = tickets()
        const generation = view.viewState.generation
        clickElement(view, "signout")
        tryVerify(() => view.viewState.generation > generation, 10000)
        waitForTitle(view, "chatroom.php | 1001")
        // One new ticket signed the view in again.
        compare(tickets() - before, 1)
        wait(1000)
        compare(tickets() - before, 1)
        compare(view.viewState.errorText, "")
    }

    function test_siteThatKeepsSigningOutEndsInTheError() {
        const view = open({ path: "always_out.php" })
        tryVerify(() => view.viewState.errorText.length > 0, 20000)
        compare(view.viewState.errorText, "اتصال به سامانه برقرار نشد. اینترنت خود را بررسی کنید")
        // The first ticket and three more; then nothing until a retry.
        const asked = tickets()
        compare(asked, 4)
        wait(1000)
        compare(tickets(), asked)
        const error = findChild(view, "webError")
        verify(error.visible, "error shown; error text now: " + view.viewState.errorText + ", preparing " + view.viewState.preparing)
        // The retry asks again.
        error.retry()
        tryCompare(view.viewState, "preparing", false, 10000)
        verify(tickets() > asked)
    }

    function test_newSessionReloadsWithANewTicket() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const before = tickets()
        const generation = view.viewState.generation
        verify(testBackend.signIn("t100"))
        waitForTitle(view, "chatroom.php | t100")
        verify(tickets() > before)
        verify(view.viewState.generation > generation)
        // A fresh native view: the previous account's pages are not in its history.
        verify(!view.handleBack())
    }

    function test_directAddressNeedsNoTicket() {
        const view = open({ path: "", url: testBackend.webBase + "index.php" })
        waitForTitle(view, "index.php")
        wait(300)
        compare(tickets(), 0)
        compare(view.viewState.generation, 1)
    }

    function test_ticketFailureShowsTheErrorWithRetry() {
        const view = open({ path: "https://evil.example/" })
        tryCompare(view.viewState, "errorText", "اتصال به سامانه برقرار نشد. اینترنت خود را بررسی کنید", 10000)
        verify(findChild(view, "webError").visible)
        verify(!findChild(view, "webLoading").visible)
    }

    function test_pageModeGoesBackThroughHistoryThenCloses() {
        createTemporaryObject(hostComponent, tc)
        Navigation.push(pageComponent)
        tryCompare(Navigation, "count", 2)
        let view = null
        tryVerify(() => {
            view = findChild(tc, "velkWebView")
            return view !== null
        }, 5000)
        waitForTitle(view, "chatroom.php | 1001")
        compare(findChild(view, "headerTitle").text, "گفتگوها")
        followLink(view, "next", "home.php | 1001")
        tryVerify(() => view.webView.canGoBack, 5000)
        // The first back goes through the page history, the page stays.
        Navigation.back()
        waitForTitle(view, "chatroom.php | 1001")
        compare(Navigation.count, 2)
        // On the first page of its history the page closes.
        Navigation.back()
        tryCompare(Navigation, "count", 1)
    }

    // A web shortcut of the dashboard pushes the page by its address, from a
    // module of the application: the page brings the web view's module in.
    function test_shortcutPageOpensByItsAddress() {
        createTemporaryObject(hostComponent, tc)
        Navigation.push("qrc:/Velk/Features/Shell/WebPageView.qml", { path: "chatroom.php", showHeader: true, title: "گفتگوها" })
        tryCompare(Navigation, "count", 2)
        let view = null
        tryVerify(() => {
            view = findChild(tc, "velkWebView")
            return view !== null
        }, 5000)
        waitForTitle(view, "chatroom.php | 1001")
        compare(findChild(view, "headerTitle").text, "گفتگوها")
        Navigation.back()
        tryCompare(Navigation, "count", 1)
    }

    function test_locationIsAskedOnceAndRemembered() {
        createTemporaryObject(hostComponent, tc)
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const ask = "navigator.geolocation.getCurrentPosition(() => { document.title = 'allowed' }, "
                  + "e => { document.title = 'denied ' + e.code }); true"
        run(view, ask)
        tryCompare(Navigation, "count", 2, 5000)
        const dialog = findChild(tc, "dialogTitle")
        verify(dialog)
        compare(dialog.text, "دسترسی به موقعیت مکانی")
        findChild(tc, "cancelButton").clicked()
        tryCompare(Navigation, "count", 1)
        tryVerify(() => view.webView.title.indexOf("denied 1") === 0, 5000)
        // The answer holds for the view's life: no second question.
        run(view, "document.title = 'again'; " + ask)
        tryVerify(() => view.webView.title.indexOf("denied 1") === 0, 5000)
        compare(Navigation.count, 1)
    }

    function test_clearingTheWebSessionSignsTheViewsOut() {
        const view = open({ path: "chatroom.php" })
        waitForTitle(view, "chatroom.php | 1001")
        const generation = view.viewState.generation
        testBackend.clearWebSession()
        // Without its cookie the site answers with its signed-out home, and
        // the view signs in again with a new ticket.
        run(view, "window.location.href = '/home.php'; true")
        tryVerify(() => view.viewState.generation > generation, 10000)
        waitForTitle(view, "chatroom.php | 1001")
        verify(testBackend.requestLog().indexOf("GET /index.php") >= 0)
    }
}
