import QtQuick
import QtTest
import Velk.Core
import Velk.Features.Media

// The kit's player view in its full form, as the classroom's media page
// will use it: the slider with the position and the duration under it, the
// back and forward steps, the audio artwork, and the error with its
// download button.
TestCase {
    id: testCase
    name: "PlayerView"
    width: 390
    height: 760
    when: windowShown
    visible: true

    readonly property string clip: testBackend.webBase + "media/principal-welcome.avi"
    property int downloads: 0

    Component {
        id: player
        Rectangle {
            id: page
            property alias source: playerState.source
            property alias audio: view.audio
            property alias artworkTitle: view.artworkTitle
            property var download: null
            readonly property VideoPageState playerState: playerState
            readonly property MediaPlayerView view: view
            width: 390
            height: 760
            color: "black"
            VideoPageState {
                id: playerState
                failureText: "پخش این فایل روی دستگاه شما ممکن نیست"
                fallbackAspectRatio: 16 / 9
            }
            MediaPlayerView {
                id: view
                anchors.fill: parent
                state: playerState
                fullControls: true
                download: page.download
            }
            Component.onCompleted: playerState.start()
            Component.onDestruction: playerState.close()
        }
    }

    function init() {
        testBackend.prepare({})
        testCase.downloads = 0
    }

    function test_fullControlsStepAndShowBothTimes() {
        const page = createTemporaryObject(player, testCase, { source: testCase.clip })
        tryCompare(page.playerState, "status", VideoStatus.Ready, 20000)
        compare(findChild(page, "durationText").text, "00:03")
        tryVerify(() => page.playerState.position > 0, 10000)
        verify(findChild(page, "videoOutput"))
        verify(!findChild(page, "audioArtwork").visible)
        // Pause, then step forward from the position shown, and back past the start.
        mouseClick(findChild(page, "playPauseRound"))
        tryVerify(() => !page.playerState.playing)
        const before = page.playerState.position
        mouseClick(findChild(page, "skipBack"))
        tryVerify(() => page.playerState.position === 0, 5000)
        compare(findChild(page, "positionText").text, "00:00")
        mouseClick(findChild(page, "skipForward"))
        tryVerify(() => page.playerState.position > 2500, 5000, "at " + page.playerState.position + " from " + before)
        compare(findChild(page, "positionText").text, page.playerState.playerTime(page.playerState.position))
        // The slider never has an empty range.
        verify(findChild(page, "positionSlider").to >= 1)
    }

    function test_audioShowsItsArtwork() {
        const page = createTemporaryObject(player, testCase, { source: testCase.clip, audio: true, artworkTitle: "درس-هفتم.mp3" })
        tryCompare(page.playerState, "status", VideoStatus.Ready, 20000)
        verify(findChild(page, "audioArtwork").visible)
        compare(findChild(page, "artworkTitle").text, "درس-هفتم.mp3")
        verify(!findChild(page, "videoOutput"))
    }

    function test_theErrorOffersTheDownload() {
        const page = createTemporaryObject(player, testCase, { source: testBackend.webBase + "media/missing.mp4", download: () => testCase.downloads++ })
        tryCompare(page.playerState, "status", VideoStatus.Failed, 20000)
        compare(findChild(page, "videoErrorText").text, "پخش این فایل روی دستگاه شما ممکن نیست")
        const button = findChild(page, "downloadButton")
        verify(button.visible)
        compare(button.label, "دانلود فایل")
        mouseClick(button)
        compare(testCase.downloads, 1)
    }
}
