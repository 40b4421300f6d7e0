import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// A machine that signed in before: the saved token resumes the session.
TestCase {
    id: testCase
    name: "GatesResume"
    when: windowShown
    visible: true

    function test_savedTokenResumesToTheSignedInPage() {
        verify(testBackend.prepare({ savedAccount: "t100" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک" })
        window.show()
        tryVerify(() => H.find(window.contentItem, "dashboardTab") !== null, 10000)
        compare(AppState.auth.state.status, AuthStatus.Authenticated)
        tryVerify(() => H.find(window.contentItem, "headerGreeting") !== null
                  && H.find(window.contentItem, "headerGreeting").text.endsWith(" علی رضایی"), 5000)
        // The saved token was used, not the password.
        compare(testBackend.requestCount("auth.php", "login"), 0)
        verify(testBackend.requestCount("auth.php", "token_login") >= 1)
        verify(!H.find(window.contentItem, "loginPage"))
        window.close()
    }
}
