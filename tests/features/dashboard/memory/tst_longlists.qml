import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard
import "../../../qml/GateHelpers.js" as H

// A school whose dashboard holds 10,000 items in every list and 10,000
// notifications, in the real root window of a process of its own: the
// long dashboard arriving, scrolling to the end and back, and opening,
// scrolling and closing the notifications sheet keep the whole process
// under 400 MB at its peak, and the window drawing all along.
TestCase {
    id: testCase
    name: "LongLists"
    when: windowShown
    visible: true

    property var window: null
    // What is being done; each frame's wait since the one before is kept
    // under it.
    property string doing: ""
    property var gaps: ({})
    property int frames: 0
    property real _lastFrame: 0

    readonly property real peakLimitMiB: 400
    // The window draws every 100 ms. A debug build on a two-core machine
    // busy with other work loses the processor now and then for a frame or
    // two whatever the client does, so nine frames in ten must come within
    // the 100 ms, which a cost paid at every step of the scrolling fails,
    // and none may wait past half a second, which a stall fails: decoding
    // the long answer on the window's thread held it for seconds.
    readonly property real gapLimitMs: 100
    readonly property real gapShare: 0.9
    readonly property real longestGapMs: 500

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
        if (testCase._lastFrame > 0 && testCase.doing.length > 0) {
            if (!testCase.gaps[testCase.doing])
                testCase.gaps[testCase.doing] = []
            testCase.gaps[testCase.doing].push(now - testCase._lastFrame)
        }
        testCase._lastFrame = now
        ++testCase.frames
    }

    function item(name) {
        return H.find(window.contentItem, name)
    }

    function all(name) {
        return H.findAll(window.contentItem, name)
    }

    // Returns once the window has drawn `count` more frames.
    function drawn(count) {
        const until = frames + count
        const deadline = Date.now() + 30000
        while (frames < until) {
            verify(Date.now() < deadline, "the window drew no frame for 30 s")
            wait(1)
        }
    }

    // Moves `flick` from where it is to `to` in steps, each shown in a
    // frame of its own before the next is taken.
    function glide(flick, to, steps) {
        const from = flick.contentY
        for (let i = 1; i <= steps; ++i) {
            flick.contentY = from + (to - from) * i / steps
            drawn(1)
        }
    }

    function initTestCase() {
        verify(testBackend.prepare({ savedAccount: "1001" }))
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
        tryVerify(() => !item("dashboardTab").controller.board.loading && !item("dashboardTab").controller.board.refreshing, 30000)
        drawn(10)
    }

    // The share of `list` within `limit`, and its largest.
    function cadence(list) {
        const sorted = list.slice().sort((a, b) => a - b)
        const within = sorted.filter(g => g <= gapLimitMs).length
        return { share: sorted.length > 0 ? within / sorted.length : 1, longest: sorted.length > 0 ? sorted[sorted.length - 1] : 0, count: sorted.length }
    }

    function test_tenThousandItemsInEveryList() {
        // The school's own dashboard first, so that what follows times the
        // long one's arrival and not the shell being made.
        settled()
        // Making the school's long answer holds this thread too: it is not
        // the client's to time.
        verify(testBackend.setFault("dashboard.php", "index", "long_lists"))
        drawn(2)
        doing = "the long dashboard arriving"
        item("dashboardTab").controller.board.refresh()
        tryVerify(() => item("shortcutGrid") !== null && item("shortcutGrid").count === 10000, 30000)
        settled()
        const shortcuts = item("shortcutGrid")
        compare(item("newsSlider").count, 10000)
        // Only a screen's worth of tiles exists.
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)

        doing = "scrolling to the end"
        const flick = item("pullFlickable")
        verify(flick.contentHeight > 10000 * 118 / 4, flick.contentHeight)
        glide(flick, flick.contentHeight - flick.height, 60)
        drawn(5)
        // The last tiles are drawn where the grid ends.
        const last = all("shortcutTile").map(t => t.modelData.title)
        verify(last.indexOf("میانبر 10000") >= 0, last.slice(-3))
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)
        verify(item("promoBanner").visible)
        doing = "scrolling back"
        glide(flick, 0, 60)
        drawn(5)
        verify(all("shortcutTile").length < 60, all("shortcutTile").length)

        doing = "opening the notifications"
        mouseClick(item("notificationBell"))
        tryVerify(() => item("notificationsSheet") !== null && all("notificationTile").length > 0, 15000)
        const list = item("notificationsList")
        compare(list.count, 10000)
        verify(all("notificationTile").length < 40, all("notificationTile").length)
        drawn(20)
        doing = "scrolling the notifications"
        glide(list, list.contentHeight - list.height, 30)
        list.positionViewAtEnd()
        drawn(5)
        verify(all("notificationTile").map(t => t.item.title).indexOf("اعلان 10000") >= 0)
        verify(all("notificationTile").length < 40, all("notificationTile").length)
        glide(list, 0, 30)
        doing = "closing the notifications"
        const reads = testBackend.requestCount("dashboard.php", "index")
        Navigation.back()
        tryVerify(() => item("notificationsSheet") === null, 5000)
        // Closing fetches the dashboard again: the long one comes back.
        tryVerify(() => testBackend.requestCount("dashboard.php", "index") > reads, 5000)
        settled()
        compare(item("shortcutGrid").count, 10000)
        doing = ""

        const peak = testBackend.peakMiB()
        const lines = []
        for (const phase in gaps) {
            const c = cadence(gaps[phase])
            lines.push(phase + ": " + c.count + " frames, " + (100 * c.share).toFixed(1) + "% within " + gapLimitMs + " ms, longest " + c.longest + " ms")
        }
        console.log("long lists: peak " + peak.toFixed(1) + " MiB\n" + lines.join("\n"))
        verify(peak < peakLimitMiB, "peak " + peak.toFixed(1) + " MiB")
        for (const phase in gaps) {
            const c = cadence(gaps[phase])
            verify(c.share >= gapShare, (100 * c.share).toFixed(1) + "% of the frames within " + gapLimitMs + " ms while " + phase)
            verify(c.longest <= longestGapMs, "no frame for " + c.longest + " ms while " + phase)
        }
    }
}
