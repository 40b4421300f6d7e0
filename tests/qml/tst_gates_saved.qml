import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// A saved account whose re-sign-in the server refuses: the sign-in page
// lists it with the reason, and a tap on it tries it again.
TestCase {
    id: testCase
    name: "GatesSaved"
    when: windowShown
    visible: true

    function test_savedAccountsAndAFailedResume() {
        verify(testBackend.prepare({ savedAccount: "1001", refuseSignIn: true }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک", height: 1000 })
        window.show()
        tryVerify(() => H.find(window.contentItem, "loginPage") !== null, 10000)
        const page = H.find(window.contentItem, "loginPage")
        compare(AppState.auth.state.accounts.length, 1)
        verify(H.find(page, "savedAccountsCard"))
        // The reason of the failed start-up sign-in stands in the error card.
        verify(AppState.auth.state.hasError)
        compare(H.find(page, "errorText").text, AppState.auth.state.error)

        const row = H.find(page, "savedAccount_1001")
        verify(row)
        const before = testBackend.requestCount("auth.php", "token_login") + testBackend.requestCount("auth.php", "login")
        mouseClick(row, row.width / 2, row.height / 2)
        tryVerify(() => Snack.active && Snack.error, 5000)
        verify(testBackend.requestCount("auth.php", "token_login") + testBackend.requestCount("auth.php", "login") > before)
        compare(Snack.message, AppState.auth.state.hasError ? AppState.auth.state.error : "ورود به این حساب ممکن نشد")
        compare(H.find(page, "usernameField").text, "1001")
        compare(AppState.auth.state.status, AuthStatus.Unauthenticated)

        // Forgetting the last account removes the list and the error card.
        mouseClick(H.find(row, "removeAccount"))
        tryVerify(() => AppState.auth.state.accounts.length === 0, 5000)
        verify(!H.find(page, "savedAccountsCard"))
        verify(!H.find(page, "errorCard"))
        window.close()
    }
}
