import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Dashboard

// The message video page with the real player when it cannot play: the
// spinner, then the failure text. (The player reads on the main thread,
// where this file's school server runs too: real playback of the demo
// clip is tst_mediaplayer's, with the server on a thread of its own.)
TestCase {
    id: testCase
    name: "MessageVideo"
    width: 390
    height: 700
    when: windowShown
    visible: true

    Component { id: videoPage; SystemMessageVideoPage { width: 390; height: 700 } }

    function test_aMissingClipShowsTheFailure() {
        // Nothing listens on port 1.
        const page = createTemporaryObject(videoPage, testCase, { source: "http://127.0.0.1:1/media/missing.avi", title: "پیام مدیر" })
        compare(findChild(page, "mediaTitle").text, "پیام مدیر")
        tryCompare(page.videoState, "status", VideoStatus.Failed, 25000)
        compare(findChild(page, "videoError").text, "پخش ویدیو ممکن نشد")
        verify(findChild(page, "videoError").visible)
        verify(!findChild(page, "videoSpinner").visible)
        verify(!findChild(page, "videoReady").visible)
    }

    function test_aLocalFileNeverPlays() {
        const page = createTemporaryObject(videoPage, testCase, { source: "file:///etc/hostname", title: "" })
        compare(findChild(page, "mediaTitle").text, "ویدیو")
        compare(page.videoState.status, VideoStatus.Failed)
        compare(findChild(page, "videoError").text, "پخش ویدیو ممکن نشد")
    }
}
