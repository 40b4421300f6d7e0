import QtQuick
import QtTest
import Velk.Core
import "../../qml/GateHelpers.js" as H

// The sign-in page through hostile answers of the server: each ends with the
// fixed text of its kind (never the raw reply), the page stays usable, and
// the saved account of an earlier run is kept.
TestCase {
    id: testCase
    name: "SignInFaults"
    when: windowShown
    visible: true

    property var window: null

    readonly property string badResponse: "ارتباط با سرور برقرار نشد"
    readonly property string generic: "خطایی در عملیات مورد نظر رخ داد. با پشتیبانی تماس بگیرید"

    function initTestCase() {
        // A saved account whose resume the server refuses: the page lists it.
        verify(testBackend.prepare({ savedAccount: "t100", refuseSignIn: true }))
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

    function test_faults_data() {
        return [
            { tag: "invalid JSON", fault: "invalid_json", text: badResponse },
            { tag: "deep nesting in data", fault: "deep_nesting", text: badResponse },
            { tag: "deep nesting as the body", fault: "deep_body", text: badResponse },
            { tag: "20 MB body", fault: "huge_body", text: badResponse },
            { tag: "redirect to another host", fault: "redirect_307", text: badResponse },
            { tag: "reset before the answer", fault: "reset", text: badResponse },
            { tag: "closed mid-body", fault: "close_mid_body", text: badResponse },
            { tag: "wrong content type", fault: "wrong_content_type", text: generic },
            { tag: "success as text", fault: "success_text", text: generic },
            { tag: "502 page", fault: "http_502_bare", text: generic },
            { tag: "500 with a message", fault: "http_500_json", text: "خطای سرور 500" },
        ]
    }

    function test_faults(data) {
        verify(loginPage())
        tryVerify(() => AppState.auth.state.status === AuthStatus.Unauthenticated && !AppState.auth.state.busy, 10000)
        compare(AppState.auth.state.accounts.length, 1)
        verify(testBackend.setFault("auth.php", "login", data.fault))
        const before = testBackend.requestCount("auth.php", "login")
        H.find(loginPage(), "usernameField").text = "1001"
        H.find(loginPage(), "passwordField").text = "1234"
        mouseClick(H.find(loginPage(), "loginButton"))
        // Qt sends a request again once when the connection was reset before any answer.
        tryVerify(() => testBackend.requestCount("auth.php", "login") > before, 5000)
        tryVerify(() => !AppState.auth.state.busy, 10000)
        compare(AppState.auth.state.error, data.text)
        compare(AppState.auth.state.status, AuthStatus.Unauthenticated)
        tryVerify(() => Snack.active && Snack.error && Snack.message === data.text, 5000)
        compare(AppState.auth.state.accounts.length, 1)
        compare(AppState.auth.state.accounts[0].username, "t100")
        verify(item("loginPage"))
    }
}
