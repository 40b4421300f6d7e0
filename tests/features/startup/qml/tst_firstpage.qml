import QtQuick
import QtTest
import Velk.Core
import "../../../qml/GateHelpers.js" as H

// The first page loads only what it needs: the sign-in page is drawn
// before any module of the shell or of its tabs is loaded; the shell's
// modules come after the first frame, and the sign-in still reaches the
// dashboard. A folder of its own, so no earlier test loaded them.
TestCase {
    id: testCase
    name: "FirstPage"
    when: windowShown
    visible: true

    property var window: null

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function loaded(uri, type) {
        return testBackend.typeRegistered(uri, type)
    }

    function test_theSignInPageComesBeforeTheShellsModules() {
        verify(testBackend.prepare({}))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 1280, height: 800 })
        // What is loaded when the first frame showing the sign-in page is
        // on screen.
        let atFirstFrame = null
        const record = () => {
            if (atFirstFrame === null && item("loginPage") !== null)
                atFirstFrame = {
                    startup: loaded("Velk.Features.Startup", "StartupDriver"),
                    auth: loaded("Velk.Features.Auth", "SignInForm"),
                    shell: loaded("Velk.Features.Shell", "ShellLogic"),
                    dashboard: loaded("Velk.Features.Dashboard", "DashboardController"),
                    grades: loaded("Velk.Features.Grades", "GradeEntryModel"),
                }
        }
        window.frameSwapped.connect(record)
        window.show()
        tryVerify(() => atFirstFrame !== null, 15000, "a frame shows the sign-in page")
        window.frameSwapped.disconnect(record)
        // The start-up's own modules are there, the shell's are not.
        verify(atFirstFrame.startup)
        verify(atFirstFrame.auth)
        verify(!atFirstFrame.shell, "the shell's module is not loaded with the first page")
        verify(!atFirstFrame.dashboard, "the dashboard's module is not loaded with the first page")
        verify(!atFirstFrame.grades, "the grades' module is not loaded with the first page")

        // After the first frame the shell is prepared in the background, and
        // a sign-in shows it.
        tryVerify(() => loaded("Velk.Features.Shell", "ShellLogic"), 10000, "the shell is prepared after the first frame")
        item("usernameField").text = "1001"
        item("passwordField").text = "1234"
        mouseClick(item("loginButton"))
        tryVerify(() => item("dashboardBody") !== null, 10000, "the dashboard shows its data")
        verify(loaded("Velk.Features.Dashboard", "DashboardController"))
        // The player, and with it Qt Multimedia, come with the first player page.
        verify(!loaded("Velk.Features.Media", "VideoPageState"), "the media player's module is not loaded with the dashboard")
        window.close()
    }
}
