import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// A start that signs the saved account in again compiles the shell while
// that sign-in is out, so the signed-in page does not wait for it. A folder
// of its own, so that no earlier test loaded the shell's module.
TestCase {
    id: testCase
    name: "ShellAhead"
    when: windowShown
    visible: true

    function test_theShellIsCompiledWhileTheSavedAccountSignsIn() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        verify(testBackend.delayAnswers("auth.php", "token_login", 1500))
        verify(!testBackend.typeRegistered("Velk.Features.Shell", "ShellLogic"))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک", width: 1280, height: 800 })
        window.show()
        tryVerify(() => testBackend.typeRegistered("Velk.Features.Shell", "ShellLogic"), 5000, "the shell is compiled while the re-sign-in is out")
        compare(AppState.auth.state.status, AuthStatus.Loading)
        compare(H.find(window.contentItem, "dashboardTab"), null)
        tryVerify(() => H.find(window.contentItem, "dashboardTab") !== null, 15000, "the answer brings the dashboard")
        compare(AppState.auth.state.status, AuthStatus.Authenticated)
        window.close()
    }
}
