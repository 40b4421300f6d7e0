import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// The server answers the update check with a forced update.
TestCase {
    id: testCase
    name: "GatesForced"
    when: windowShown
    visible: true

    function test_forcedUpdateBlocksEverything() {
        verify(testBackend.prepare({ update: "forced" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک", height: 1000 })
        window.show()
        tryVerify(() => H.find(window.contentItem, "loginPage") !== null, 10000)
        tryVerify(() => AppState.update.state.showForced, 5000)
        const overlay = H.find(window.contentItem, "forceUpdateOverlay")
        verify(overlay)
        // Translucent over the blur; opaque where no blur is drawn (the
        // software renderer, run as its own entry), or the page shows through.
        compare(H.find(overlay, "forceUpdateCard").color.a < 1, SceneEffects.effects)
        // The sign-in page takes no input: a click on its button sends nothing.
        const loginPage = H.find(window.contentItem, "loginPage")
        H.find(loginPage, "usernameField").text = "1001"
        H.find(loginPage, "passwordField").text = "1234"
        mouseClick(H.find(loginPage, "loginButton"))
        wait(300)
        compare(testBackend.requestCount("auth.php", "login"), 0)
        compare(AppState.auth.state.status, AuthStatus.Unauthenticated)
        // It stands above pushed pages and dialogs too, and back does not remove it.
        Navigation.push("qrc:/Velk/Features/Auth/ForgotPasswordPage.qml")
        verify(overlay.visible)
        verify(overlay.z > 0)
        keyClick(Qt.Key_Escape)
        compare(Navigation.count, 2)
        // Its one control: the update button, which reports the empty address.
        const button = H.find(overlay, "updateButton")
        verify(button)
        verify(!H.find(overlay, "laterButton"))
        mouseClick(button)
        tryVerify(() => Snack.active, 3000)
        compare(Snack.message, "آدرس بروزرسانی نامعتبر است")
        verify(Snack.error)
        verify(overlay.visible)
        window.close()
    }
}
