import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// The real root against the demo school, first start without saved accounts.
TestCase {
    id: testCase
    name: "GatesLogin"
    when: windowShown
    visible: true

    property var window: null

    function initTestCase() {
        verify(testBackend.prepare({}))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", height: 1000 })
        window.show()
    }

    function cleanupTestCase() {
        window.close()
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function loginPage() {
        tryVerify(() => item("loginPage") !== null, 10000, "the sign-in page is shown")
        return item("loginPage")
    }

    function field(name) {
        return H.find(loginPage(), name)
    }

    function clickButton(name) {
        const button = H.find(Navigation.count > 1 ? window.contentItem : loginPage(), name)
        verify(button, name)
        mouseClick(button)
    }

    function test_1_firstStartShowsTheSignInPage() {
        verify(loginPage())
        compare(AppState.auth.state.status, AuthStatus.Unauthenticated)
        compare(AppState.auth.state.accounts.length, 0)
        verify(!item("savedAccountsCard"))
        compare(Navigation.count, 1)
    }

    function test_2_blankFieldsAnswerUnderTheFields() {
        field("usernameField").text = "   "
        field("passwordField").text = ""
        clickButton("loginButton")
        const errors = [H.find(field("usernameField"), "fieldError"), H.find(field("passwordField"), "fieldError")]
        verify(errors[0] && errors[1])
        compare(errors[0].text, "نام کاربری را وارد کنید")
        compare(errors[1].text, "رمز عبور را وارد کنید")
        wait(200)
        compare(testBackend.requestCount("auth.php", "login"), 0)
    }

    function test_3_refusedSignInShowsTheServersMessage() {
        field("usernameField").text = " 1001 "
        field("passwordField").text = "wrong"
        clickButton("loginButton")
        tryVerify(() => Snack.active && Snack.error, 5000)
        compare(Snack.message, "نام کاربری یا رمز عبور اشتباه است")
        compare(testBackend.requestCount("auth.php", "login"), 1)
        // The fields keep their text; no saved account, so no error card.
        compare(field("passwordField").text, "wrong")
        verify(!item("errorCard"))
    }

    function test_4_forgotPasswordAnswers() {
        clickButton("forgotButton")
        tryVerify(() => item("forgotPasswordPage") !== null)
        const page = item("forgotPasswordPage")
        H.find(page, "sendButton")
        mouseClick(H.find(page, "sendButton"))
        compare(H.find(H.find(page, "usernameField"), "fieldError").text, "نام کاربری را وارد کنید")
        H.find(page, "usernameField").text = "1001"
        mouseClick(H.find(page, "sendButton"))
        tryVerify(() => H.find(page, "resultCard") !== null, 5000)
        verify(H.find(page, "resultText").text.length > 0)
        compare(Snack.message, H.find(page, "resultText").text)
        verify(!Snack.error)
        Navigation.back()
        tryCompare(Navigation, "count", 1)
    }

    function test_5_signInShowsTheSignedInPageAndSignOutClosesItsRoutes() {
        field("usernameField").text = "1001"
        field("passwordField").text = "1234"
        clickButton("loginButton")
        tryVerify(() => item("dashboardTab") !== null, 5000)
        // The sign-in reads the dashboard once: the shell's first watch is
        // the read its page shows, and no second one replaces it.
        tryVerify(() => item("dashboardBody") !== null, 5000, "the dashboard shows its data")
        compare(testBackend.requestCount("dashboard.php", "index"), 1)
        // The shell's first frames lay the bar out; tap once it is on screen.
        waitForRendering(item("bottomBar"))
        mouseClick(item("barItem0"))
        tryVerify(() => item("accountTab") !== null)
        compare(item("profileName").text, AppState.auth.state.session.user.fullname)
        verify(item("profileName").text.length > 0)
        // The account page's sign-out, past its confirmation.
        const signOut = item("accountTab")
        verify(signOut)
        // A page pushed in the session is closed when it ends.
        Navigation.push("qrc:/Velk/Features/Auth/ForgotPasswordPage.qml")
        compare(Navigation.count, 2)
        signOut.controller.logout()
        tryVerify(() => AppState.auth.state.status === AuthStatus.Unauthenticated, 5000)
        tryCompare(Navigation, "count", 1)
        // Signing out forgets the account on this machine.
        verify(loginPage())
        compare(AppState.auth.state.accounts.length, 0)
        // Nothing more is read for the session that ended: a sign-in
        // attempt after it is on the server's record, the dashboard read
        // of the ended session is not.
        field("usernameField").text = "1001"
        field("passwordField").text = "wrong"
        clickButton("loginButton")
        tryVerify(() => testBackend.requestCount("auth.php", "login") === 3, 5000)
        tryVerify(() => Snack.active && Snack.error, 5000)
        compare(testBackend.requestCount("dashboard.php", "index"), 1)
    }
}
