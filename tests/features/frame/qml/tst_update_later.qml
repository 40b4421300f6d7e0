import QtQuick
import QtTest
import Velk.Core
import "FrameHelpers.js" as H

// The optional dialog's later action is drawn in the brand colour.
TestCase {
    id: testCase
    name: "OptionalUpdateDialog"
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

    function test_laterIsInTheBrandColour() {
        verify(testBackend.prepare({ update: "optional" }))
        open()
        tryVerify(() => item("updateDialog") !== null, 10000, "the optional update is offered")
        const later = H.find(item("updateDialog"), "laterButton")
        verify(later)
        verify(Qt.colorEqual(later.contentItem.color, AppColors.primary), "later in " + later.contentItem.color)
    }
}
