import QtQuick
import QtTest
import Velk.Core
import "FrameHelpers.js" as H

// The forced update stands aside while the offline page shows.
TestCase {
    id: testCase
    name: "ForcedUpdateOffline"
    when: windowShown
    visible: true

    property var window: null

    function cleanup() {
        if (window) {
            window.close()
            window.destroy()
            window = null
            wait(50)
        }
    }

    function open() {
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 390, height: 844 })
        window.show()
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function test_1_theForcedOverlayGoesWhileOffline() {
        verify(testBackend.prepare({ update: "forced" }))
        open()
        tryVerify(() => item("forceUpdateOverlay") !== null, 10000, "the forced update covers the page")

        // A retry joins a check already under way, which may have started
        // before the switch: ask again until a check sees the new state.
        testBackend.setOffline(true)
        tryVerify(() => { AppState.connectivity.retry(); return item("offlinePage") !== null }, 10000, "the offline page")
        verify(!item("forceUpdateOverlay"), "no overlay over the offline page")
        // Its retry button takes input.
        verify(item("retryButton").enabled)

        testBackend.setOffline(false)
        tryVerify(() => { AppState.connectivity.retry(); return item("forceUpdateOverlay") !== null }, 10000, "the overlay is back once online")
    }
}
