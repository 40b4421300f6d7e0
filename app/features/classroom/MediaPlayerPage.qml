pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Classroom
import Velk.Features.Media

// A classroom video or audio full screen on black: the course as the title
// (else "پخش محتوا") with the download in the header whatever the page
// shows; a spinner while the player loads, then the video at its aspect
// ratio (16:9 until the player knows it) or the audio's artwork with the
// file's name, above the full controls; or "پخش این فایل روی دستگاه شما
// ممکن نیست" with "دانلود فایل" when it cannot be played here. The player
// is made when the page opens and released when it closes.
Rectangle {
    id: page
    objectName: "mediaPlayerPage"

    required property classContent content

    readonly property VideoPageState playerState: playerState
    readonly property bool audio: ContentTexts.isAudio(page.content)

    function download(): void {
        ContentTexts.download(page.content.url)
    }

    color: "black"

    VideoPageState {
        id: playerState
        source: page.content.url
        failureText: ContentTexts.playFailure()
        fallbackAspectRatio: 16 / 9
    }

    Component.onCompleted: playerState.start()
    Component.onDestruction: playerState.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MediaPageHeader {
            Layout.fillWidth: true
            title: ContentTexts.mediaTitle(page.content)
            download: () => page.download()
        }

        MediaPlayerView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 16 * ResponsiveContext.scale
            state: playerState
            audio: page.audio
            artworkTitle: page.content.fileName
            fullControls: true
            download: () => page.download()
        }
    }
}
