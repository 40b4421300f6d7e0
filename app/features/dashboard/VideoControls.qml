pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// The position slider, play or pause, and the time "position / duration".
Item {
    id: controls
    objectName: "videoControls"

    required property VideoPageState state

    readonly property real _s: ResponsiveContext.scale

    implicitHeight: 56 * _s
    // Media controls read left to right in every language.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12 * controls._s
        anchors.rightMargin: 12 * controls._s
        spacing: 10 * controls._s

        Rectangle {
            objectName: "playPause"
            Layout.preferredWidth: 40 * controls._s
            Layout.preferredHeight: 40 * controls._s
            radius: width / 2
            color: AppColors.primary
            VelkIcon {
                anchors.centerIn: parent
                name: controls.state.playing ? "pause" : "play"
                size: 20 * controls._s
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: controls.state.togglePlay()
            }
        }

        Slider {
            id: slider
            objectName: "positionSlider"
            Layout.fillWidth: true
            from: 0
            // At least the duration and at least 1.
            to: Math.max(1, controls.state.duration)
            value: controls.state.position
            onMoved: controls.state.seekTo(slider.value)
        }

        VelkText {
            objectName: "videoTime"
            text: controls.state.timeText
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(12)
        }
    }
}
