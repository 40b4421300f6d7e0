// Not bound: the picture's component is made by a Loader only once the
// player is ready, and a bound component refuses to be made there.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import QtMultimedia
import Velk.Core
import Velk.Features.Media

// The body of a player page on black, over its VideoPageState: a white
// spinner while the player loads; the error text when it cannot play (with
// an error icon and a "دانلود فایل" button when `download` is given); else
// the video at its aspect ratio (or, for `audio`, the artwork circle with
// `artworkTitle` under it) above the controls, compact or `fullControls`.
// The page owns the state (its source, start and close); the view draws it.
Item {
    id: view
    objectName: "mediaPlayerView"

    required property VideoPageState state
    property bool audio: false
    property string artworkTitle
    property var download: null
    property bool fullControls: false

    readonly property real _s: ResponsiveContext.scale
    readonly property bool _hasDownload: typeof view.download === "function"

    // The picture is made once the player is ready: the first video sink
    // of the process sets up the decoders' tables, which then happens on the
    // player's thread, not the window's.
    Binding {
        view.state.surface: output.item ? (output.item as VideoOutput).videoSink : null
    }

    ColumnLayout {
        objectName: "videoError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48 * view._s, 420 * view._s)
        visible: view.state.status === VideoStatus.Failed
        spacing: 14 * view._s

        VelkIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: view._hasDownload
            name: "error_outline"
            size: 56 * view._s
            color: AppColors.withAlpha("white", 0.38)
        }
        VelkText {
            objectName: "videoErrorText"
            Layout.fillWidth: true
            text: view.state.errorText
            color: view._hasDownload ? AppColors.withAlpha("white", 0.7) : "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: ResponsiveContext.textSize(15)
            font.weight: Font.DemiBold
        }
        BrandButton {
            objectName: "downloadButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200 * view._s
            visible: view._hasDownload
            label: "دانلود فایل"
            icon: "download"
            buttonHeight: 46
            action: view._hasDownload ? view.download : null
        }
    }

    VelkSpinner {
        objectName: "videoSpinner"
        anchors.centerIn: parent
        visible: view.state.status === VideoStatus.Loading
        color: "white"
        size: 36 * view._s
    }

    Column {
        id: playing
        objectName: "videoReady"
        anchors.centerIn: parent
        width: parent.width
        visible: view.state.status === VideoStatus.Ready
        spacing: 8 * view._s

        Column {
            objectName: "audioArtwork"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.audio
            width: Math.min(parent.width - 48 * view._s, 360 * view._s)
            spacing: 14 * view._s
            RoundedBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 130 * view._s
                height: width
                radius: width / 2
                gradientColors: AppColors.brandGradient
                gradientStart: AppColors.brandGradientStart
                gradientEnd: AppColors.brandGradientEnd
                VelkIcon {
                    anchors.centerIn: parent
                    name: "music_note"
                    size: 56 * view._s
                    color: "white"
                }
            }
            VelkText {
                objectName: "artworkTitle"
                width: parent.width
                text: view.artworkTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppColors.withAlpha("white", 0.7)
                font.pixelSize: ResponsiveContext.textSize(13)
            }
        }

        Loader {
            id: output
            readonly property real _fit: Math.min(playing.width, (view.height - controls.height - 8 * view._s) * view.state.aspectRatio)
            anchors.horizontalCenter: parent.horizontalCenter
            active: !view.audio && view.state.status === VideoStatus.Ready
            visible: active
            width: active ? Math.max(1, _fit) : 0
            height: active ? width / view.state.aspectRatio : 0
            sourceComponent: VideoOutput {
                objectName: "videoOutput"
                fillMode: VideoOutput.PreserveAspectFit
            }
        }

        VideoControls {
            id: controls
            width: parent.width
            state: view.state
            full: view.fullControls
        }
    }
}
