import QtQuick
import QtTest
import Velk.Core
import "GateHelpers.js" as H

// The server reports an optional update: offered once, dismissed on close.
TestCase {
    id: testCase
    name: "GatesOptional"
    when: windowShown
    visible: true

    function test_optionalUpdateIsOfferedOnce() {
        verify(testBackend.prepare({ update: "optional" }))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, testCase, { title: "ولک", height: 1000 })
        window.show()
        tryVerify(() => H.find(window.contentItem, "updateDialog") !== null, 10000)
        compare(Navigation.count, 2)
        verify(!H.find(window.contentItem, "forceUpdateOverlay"))
        const later = H.find(window.contentItem, "laterButton")
        verify(later)
        compare(later.text, "بعدا انجام می‌دهم")
        mouseClick(later)
        tryCompare(Navigation, "count", 1)
        verify(AppState.update.state.dismissed)
        // A later check with the same answer offers nothing.
        AppState.update.startCheck()
        tryVerify(() => testBackend.requestCount("settings.php", "app_update") >= 2, 5000)
        wait(300)
        compare(Navigation.count, 1)
        verify(H.find(window.contentItem, "loginPage"))
        window.close()
    }
}
