import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Classroom
import Velk.Features.Media
import "../../../qml/GateHelpers.js" as H

// The classroom's media page with the real player against the demo school:
// the video clip and the audio file play with the full controls; a file
// that cannot be played shows the failure with "دانلود فایل"; the download
// in the header works in every state.
TestCase {
    id: testCase
    name: "MediaPlayerPage"
    width: 390
    height: 844
    when: windowShown
    visible: true

    property var contents: []

    Watch {
        id: classroom
        provider: "studentClassroomProvider"
        key: 0
    }

    Component {
        id: mediaPage
        MediaPlayerPage {
            width: 390
            height: 844
        }
    }

    function contentOf(fileName) {
        const items = classroom.value.items
        for (let i = 0; i < items.length; ++i)
            if (items[i].fileName === fileName)
                return items[i]
        return null
    }

    function initTestCase() {
        verify(testBackend.prepare({}))
        verify(testBackend.signIn("1001"))
        tryVerify(() => classroom.hasValue, 5000)
    }

    function cleanup() {
        testBackend.clearFaults()
    }

    function test_theVideoPlays() {
        const content = contentOf("charkhe-ab.avi")
        const page = createTemporaryObject(mediaPage, testCase, { content: content })
        compare(H.find(page, "mediaTitle").text, "علوم تجربی")
        verify(H.find(page, "mediaDownload"))
        tryCompare(page.playerState, "status", VideoStatus.Ready, 20000)
        verify(H.find(page, "videoOutput"))
        verify(!H.find(page, "audioArtwork"))
        fuzzyCompare(page.playerState.aspectRatio, 128 / 72, 0.01)
        compare(H.find(page, "durationText").text, "00:03")
        tryVerify(() => page.playerState.position > 0, 10000)
        mouseClick(H.find(page, "playPauseRound"))
        tryVerify(() => !page.playerState.playing)
        verify(H.find(page, "positionSlider").to >= 1)
        // The header's download hands the file to the system while it plays.
        mouseClick(H.find(page, "mediaDownload"))
        compare(testBackend.openedUrls()[testBackend.openedUrls().length - 1], content.url)
    }

    function test_theAudioPlaysWithItsArtwork() {
        const content = contentOf("tozih-masale.wav")
        const page = createTemporaryObject(mediaPage, testCase, { content: content })
        verify(page.audio)
        tryCompare(page.playerState, "status", VideoStatus.Ready, 20000)
        verify(H.find(page, "audioArtwork"))
        compare(H.find(page, "artworkTitle").text, "tozih-masale.wav")
        verify(!H.find(page, "videoOutput"))
        // Four seconds of sound.
        verify(Math.abs(page.playerState.duration - 4000) < 100, page.playerState.duration)
        compare(H.find(page, "durationText").text, page.playerState.playerTime(page.playerState.duration))
        tryVerify(() => page.playerState.playing, 5000)
        // Back ten seconds from near the start asks for a place before it: the player starts over.
        mouseClick(H.find(page, "skipBack"))
        tryVerify(() => page.playerState.position < 1000, 5000)
        mouseClick(H.find(page, "skipForward"))
        mouseClick(H.find(page, "skipForward"))
        // Past the end it stops at the end.
        tryVerify(() => page.playerState.position >= 3000 || !page.playerState.playing, 5000)
        compare(page.playerState.status, VideoStatus.Ready)
    }

    function test_whatCannotPlayShowsTheFailureWithTheDownload_data() {
        return [
            { tag: "a corrupt file", fault: "corrupt_body" },
            { tag: "no playable track", fault: "no_playable_track" },
        ]
    }

    function test_whatCannotPlayShowsTheFailureWithTheDownload(data) {
        verify(testBackend.setFault("GET", "/files/charkhe-ab.avi", data.fault))
        const content = contentOf("charkhe-ab.avi")
        const page = createTemporaryObject(mediaPage, testCase, { content: content })
        tryCompare(page.playerState, "status", VideoStatus.Failed, 25000)
        compare(H.find(page, "videoErrorText").text, "پخش این فایل روی دستگاه شما ممکن نیست")
        verify(!H.find(page, "videoSpinner"))
        verify(!H.find(page, "videoReady"))
        const before = testBackend.openedUrls().length
        mouseClick(H.find(page, "downloadButton"))
        compare(testBackend.openedUrls().length, before + 1)
        compare(testBackend.openedUrls()[before], content.url)
        mouseClick(H.find(page, "mediaDownload"))
        compare(testBackend.openedUrls().length, before + 2)
    }

    function test_whileLoadingTheHeaderStillDownloads() {
        verify(testBackend.setFault("GET", "/files/tozih-masale.wav", "delay"))
        const content = contentOf("tozih-masale.wav")
        const page = createTemporaryObject(mediaPage, testCase, { content: content })
        wait(300)
        compare(page.playerState.status, VideoStatus.Loading)
        verify(H.find(page, "videoSpinner"))
        const before = testBackend.openedUrls().length
        mouseClick(H.find(page, "mediaDownload"))
        compare(testBackend.openedUrls()[before], content.url)
    }
}
