pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard
import Velk.Features.Media

// A school message's video full screen on black: a spinner while the player
// loads, then the video at its own aspect ratio with its controls, or
// "پخش ویدیو ممکن نشد" when it cannot be played.
Rectangle {
    id: page
    objectName: "systemMessageVideoPage"

    property string source
    property string title

    readonly property VideoPageState videoState: videoState

    color: "black"

    VideoPageState {
        id: videoState
        source: page.source
    }

    Component.onCompleted: videoState.start()
    Component.onDestruction: videoState.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MediaPageHeader {
            Layout.fillWidth: true
            title: DashboardLogic.mediaTitle(page.title, "ویدیو")
        }

        MediaPlayerView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            state: videoState
        }
    }
}
