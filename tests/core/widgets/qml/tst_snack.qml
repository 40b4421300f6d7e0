import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velk.Core

TestCase {
    id: testCase
    name: "Snack"
    width: 390
    height: 700
    when: windowShown
    visible: true

    property int tapsBelow: 0

    MouseArea {
        anchors.fill: parent
        onClicked: testCase.tapsBelow += 1
    }

    TextField {
        id: field
        width: 200
    }

    SnackOverlay {
        id: overlay
        anchors.fill: parent
    }

    function toast(): Item {
        return findChild(overlay, "velkSnack")
    }

    function init() {
        Snack.hide()
        Snack.normalDuration = 3000
        Snack.errorDuration = 4000
        testCase.tapsBelow = 0
    }

    function test_defaultDurations() {
        compare(Snack.normalDuration, 3000)
        compare(Snack.errorDuration, 4000)
    }

    function test_showsMessageAndStyle_data() {
        return [
            { tag: "normal", error: false, icon: "check_circle", color: "#1f2430" },
            { tag: "error", error: true, icon: "error_outline", color: "#ef4444" },
        ]
    }

    function test_showsMessageAndStyle(data) {
        Snack.show("ذخیره شد", data.error)
        const t = toast()
        verify(t.visible)
        compare(findChild(t, "snackText").text, "ذخیره شد")
        compare(findChild(t, "snackIcon").name, data.icon)
        compare(Snack.error, data.error)
        // Bottom edge 16 above the bottom inset, 16 from each side.
        tryCompare(t, "opacity", 1)
        tryCompare(t, "y", overlay.height - t.height - 16)
        compare(t.x, 16)
        compare(t.width, overlay.width - 32)
    }

    function test_replacesAndKeepsItsOwnTime() {
        Snack.normalDuration = 600
        Snack.errorDuration = 1000
        Snack.show("اول")
        wait(300)
        Snack.show("دوم", true)
        // The first is gone at once; the second counts from its own start.
        compare(findChild(toast(), "snackText").text, "دوم")
        verify(Snack.error)
        wait(500) // past the first toast's time, within the second's
        verify(toast().visible)
        tryVerify(() => !toast().visible, 1500)
    }

    function test_hidesAfterItsTime_data() {
        return [
            { tag: "normal", error: false, normal: 400, err: 1200, gone: 400 },
            { tag: "error", error: true, normal: 400, err: 1200, gone: 1200 },
        ]
    }

    function test_hidesAfterItsTime(data) {
        Snack.normalDuration = data.normal
        Snack.errorDuration = data.err
        Snack.show("پیام", data.error)
        wait(data.gone - 250)
        verify(toast().visible)
        tryVerify(() => !toast().visible, 1500)
    }

    // The focus goes only to put an on-screen keyboard away; with none shown
    // (a desktop keyboard) the field keeps it and the next key lands.
    function test_aTextFieldKeepsItsFocusWithoutAnOnScreenKeyboard() {
        verify(!Qt.inputMethod.visible)
        field.text = ""
        field.forceActiveFocus()
        verify(field.activeFocus)
        Snack.show("پیام")
        verify(field.activeFocus)
        keyClick("a")
        compare(field.text, "a")
    }

    function test_ignoresTaps() {
        Snack.show("پیام")
        const t = toast()
        tryCompare(t, "opacity", 1)
        mouseClick(t, t.width / 2, t.height / 2)
        compare(testCase.tapsBelow, 1)
        verify(t.visible)
    }
}
