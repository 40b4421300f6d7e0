pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtMultimedia
import Velk.Core
import Velk.Features.Dashboard

// A school message's video full screen on black: a spinner while the player
// loads, then the video at its own aspect ratio with its controls, or
// "پخش ویدیو ممکن نشد" when it cannot be played.
Rectangle {
    id: page
    objectName: "systemMessageVideoPage"

    property string source
    property string title

    readonly property VideoPageState videoState: videoState
    readonly property real _s: ResponsiveContext.scale

    color: "black"

    VideoPageState {
        id: videoState
        source: page.source
        surface: output.videoSink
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

        Item {
            id: stage
            Layout.fillWidth: true
            Layout.fillHeight: true

            VelkText {
                objectName: "videoError"
                anchors.centerIn: parent
                visible: videoState.status === VideoStatus.Failed
                text: videoState.errorText
                color: "white"
                font.pixelSize: ResponsiveContext.textSize(15)
                font.weight: Font.DemiBold
            }

            VelkSpinner {
                objectName: "videoSpinner"
                anchors.centerIn: parent
                visible: videoState.status === VideoStatus.Loading
                color: "white"
                size: 36 * page._s
            }

            Column {
                id: playing
                objectName: "videoReady"
                anchors.centerIn: parent
                width: parent.width
                visible: videoState.status === VideoStatus.Ready
                spacing: 8 * page._s

                VideoOutput {
                    id: output
                    objectName: "videoOutput"
                    readonly property real _fit: Math.min(playing.width, (stage.height - controls.height - 8 * page._s) * videoState.aspectRatio)
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(1, _fit)
                    height: width / videoState.aspectRatio
                    fillMode: VideoOutput.PreserveAspectFit
                }

                VideoControls {
                    id: controls
                    width: parent.width
                    state: videoState
                }
            }
        }
    }
}
