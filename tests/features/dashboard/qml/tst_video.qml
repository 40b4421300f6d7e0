import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Media
import Velk.Features.Dashboard

// The message video page with the real player against the demo school: the
// clip plays; a clip the player cannot play, a missing one and a local file
// end in the failure text; and a host that stalls never stops the window
// drawing, while the page waits or after it closed.
TestCase {
    id: testCase
    name: "MessageVideo"
    width: 390
    height: 700
    when: windowShown
    visible: true

    Component { id: videoPage; SystemMessageVideoPage { width: 390; height: 700 } }

    readonly property string clip: testBackend.webBase + "media/principal-welcome.avi"
    property var frames: []

    // Keeps the window drawing whatever the page shows, so that a gap
    // between frames is the window's thread held up.
    Rectangle {
        width: 4
        height: 4
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }

    Connections {
        target: testCase.Window.window
        function onFrameSwapped() {
            testCase.frames.push(Date.now())
        }
    }

    // The longest time between two frames in the last `ms` of waiting; the
    // spinner or the video keep the window drawing all the while.
    function worstGapWhileWaiting(ms: int): int {
        testCase.frames = []
        const start = Date.now()
        wait(ms)
        let last = start
        let worst = 0
        for (const at of testCase.frames.concat([Date.now()])) {
            worst = Math.max(worst, at - last)
            last = at
        }
        return worst
    }

    function init() {
        testBackend.prepare({})
    }

    function test_theClipPlays() {
        const page = createTemporaryObject(videoPage, testCase, { source: testCase.clip, title: "پیام مدیر" })
        compare(findChild(page, "mediaTitle").text, "پیام مدیر")
        tryCompare(page.videoState, "status", VideoStatus.Ready, 20000)
        verify(findChild(page, "videoReady").visible)
        verify(!findChild(page, "videoSpinner").visible)
        tryVerify(() => page.videoState.position > 0, 10000)
        fuzzyCompare(page.videoState.aspectRatio, 128 / 72, 0.01)
        const output = findChild(page, "videoOutput")
        verify(output)
        tryVerify(() => output.width > 300 && Math.abs(output.width / output.height - 128 / 72) < 0.02)
        compare(findChild(page, "videoTime").text, page.videoState.timeText)
        verify(page.videoState.timeText.endsWith(" / 00:03"), page.videoState.timeText)
        // Play or pause, then the slider.
        mouseClick(findChild(page, "playPause"))
        tryVerify(() => !page.videoState.playing)
        mouseClick(findChild(page, "playPause"))
        tryVerify(() => page.videoState.playing)
        verify(worstGapWhileWaiting(600) < 200)
    }

    function test_whatCannotPlayShowsTheFailure_data() {
        return [
            { tag: "no playable track", fault: "no_playable_track" },
            { tag: "a corrupt file", fault: "corrupt_body" },
            { tag: "a missing file", address: "media/missing.avi" },
            { tag: "a local file", address: "file:///etc/hostname" },
        ]
    }

    function test_whatCannotPlayShowsTheFailure(data) {
        if (data.fault)
            verify(testBackend.setFault("GET", "/media/principal-welcome.avi", data.fault))
        const address = data.address === undefined ? testCase.clip : data.address.indexOf(":") > 0 ? data.address : testBackend.webBase + data.address
        const page = createTemporaryObject(videoPage, testCase, { source: address, title: "" })
        compare(findChild(page, "mediaTitle").text, "ویدیو")
        tryCompare(page.videoState, "status", VideoStatus.Failed, 25000)
        compare(findChild(page, "videoErrorText").text, "پخش ویدیو ممکن نشد")
        verify(findChild(page, "videoError").visible)
        // The message page offers nothing else.
        verify(!findChild(page, "downloadButton").visible)
        verify(!findChild(page, "videoSpinner").visible)
        verify(!findChild(page, "videoReady").visible)
    }

    function test_aStalledHostNeverStopsTheWindow() {
        verify(testBackend.setFault("GET", "/media/principal-welcome.avi", "delay"))
        const page = createTemporaryObject(videoPage, testCase, { source: testCase.clip, title: "" })
        const waiting = worstGapWhileWaiting(1500)
        verify(waiting < 200, "a frame every " + waiting + " ms, frames " + testCase.frames.length)
        compare(page.videoState.status, VideoStatus.Loading)
        verify(findChild(page, "videoSpinner").visible)
        // Leaving while it waits: at once, and the window goes on drawing.
        const leaving = Date.now()
        page.destroy()
        wait(0)
        verify(Date.now() - leaving < 200)
        const after = worstGapWhileWaiting(600)
        verify(after < 200, "a frame every " + after + " ms after leaving")
    }
}
