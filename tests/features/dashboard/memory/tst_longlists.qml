import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard
import "../../../qml/GateHelpers.js" as H

// A school whose dashboard holds 10,000 items in every list and 10,000
// notifications, in the real root window of a process of its own: opening
// it, scrolling to the end and back, and opening, scrolling and closing the
// notifications sheet keep the whole process under 400 MB at its peak, and
// the window keeps drawing while the lists scroll.
TestCase {
    id: testCase
    name: "LongLists"
    when: windowShown
    visible: true

    property var window: null
    // The longest wait between two frames of the client's window while it
    // is driven, and what was being done then.
    property real longestGap: 0
    property string gapDuring: ""
    property string doing: "opening"
    property real _lastFrame: 0

    readonly property real peakLimitMiB: 400
    // The sheet's list scrolls a few rows a frame: about 50 ms a frame in a
    // debug build, twice that on a machine busy with other builds.
    readonly property real gapLimitMs: 250
    // Each step of the page's glide jumps a whole screen band of new tiles
    // into being (a drag of the scroll bar); a debug build on a busy
    // machine takes up to a few hundred milliseconds for one, where the
    // old column froze for seconds and took gigabytes.
    readonly property real jumpLimitMs: 1000

    // Keeps the window drawing, so that a frame missing means a busy
    // window, not an idle one.
    Component {
        id: ticker
        Rectangle {
            width: 2
            height: 2
            color: "transparent"
            NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
        }
    }

    function frameShown() {
        const now = Date.now()
        if (testCase._lastFrame > 0 && now - testCase._lastFrame > testCase.longestGap) {
            testCase.longestGap = now - testCase._lastFrame
            testCase.gapDuring = testCase.doing
        }
        testCase._lastFrame = now
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function all(name) {
        return H.findAll(window.contentItem, name)
    }

    // Moves `flick` from where it is to `to` in steps, a frame's time apart.
    function glide(flick, to, steps) {
        const from = flick.contentY
        for (let i = 1; i <= steps; ++i) {
            flick.contentY = from + (to - from) * i / steps
            wait(16)
        }
    }

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
        verify(testBackend.setFault("dashboard.php", "index", "long_lists"))
        verify(testBackend.setFault("dashboard.php", "notifications", "long_lists"))
        const component = Qt.createComponent("qrc:/Velk/VelkApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(testCase, { title: "ولک", width: 390, height: 844 })
        window.frameSwapped.connect(frameShown)
        window.show()
        ticker.createObject(window.contentItem)
    }

    function cleanupTestCase() {
        window.frameSwapped.disconnect(frameShown)
        window.close()
    }

    // Waits until the dashboard's read has its answer in and shown.
    function settled() {
        tryVerify(() => item("dashboardBody") !== null && item("dashboardBody").visible, 30000)
        tryVerify(() => !item("dashboardTab").controller.board.loading, 30000)
        wait(300)
    }

    function test_tenThousandItemsInEveryList() {
        settled()
        const shortcuts = item("shortcutGrid")
        compare(shortcuts.count, 10000)
        compare(item("newsSlider").count, 10000)
        // Only a screen's worth of tiles exists.
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)

        // What the user does is timed; the answers of the server are not
        // (a reply of 3 MB is decoded on the window's thread).
        longestGap = 0
        doing = "scrolling to the end"
        const flick = item("pullFlickable")
        verify(flick.contentHeight > 10000 * 118 / 4, flick.contentHeight)
        glide(flick, flick.contentHeight - flick.height, 60)
        wait(100)
        // The last tiles are drawn where the grid ends.
        const last = all("shortcutTile").map(t => t.modelData.title)
        verify(last.indexOf("میانبر 10000") >= 0, last.slice(-3))
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)
        verify(item("promoBanner").visible)
        doing = "scrolling back"
        glide(flick, 0, 60)
        wait(100)
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)
        const scrollGap = longestGap
        const scrollGapDuring = gapDuring

        mouseClick(item("notificationBell"))
        tryVerify(() => item("notificationsSheet") !== null && all("notificationTile").length > 0, 15000)
        const list = item("notificationsList")
        compare(list.count, 10000)
        verify(all("notificationTile").length < 40, all("notificationTile").length)
        wait(1500)
        longestGap = 0
        doing = "scrolling the notifications"
        glide(list, list.contentHeight - list.height, 30)
        list.positionViewAtEnd()
        wait(100)
        verify(all("notificationTile").map(t => t.item.title).indexOf("اعلان 10000") >= 0)
        verify(all("notificationTile").length < 40, all("notificationTile").length)
        glide(list, 0, 30)
        const sheetGap = longestGap
        Navigation.back()
        tryVerify(() => item("notificationsSheet") === null, 5000)
        // Closing fetches the dashboard again: the long one comes back.
        settled()
        compare(item("shortcutGrid").count, 10000)

        const peak = testBackend.peakMiB()
        console.log("long lists: peak " + peak.toFixed(1) + " MiB; longest gap between frames " + scrollGap + " ms (" + scrollGapDuring
                    + "), in the sheet " + sheetGap + " ms")
        verify(peak < peakLimitMiB, "peak " + peak.toFixed(1) + " MiB")
        verify(scrollGap <= jumpLimitMs, "no frame for " + scrollGap + " ms while " + scrollGapDuring)
        verify(sheetGap <= gapLimitMs, "no frame for " + sheetGap + " ms while scrolling the notifications")
    }
}
