pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Media

// A player's controls over its VideoPageState. Compact (a message's video):
// play or pause, the position slider and "position / duration" in one row.
// Full (`full`, the classroom's media): the slider, the position at the
// start and the duration at the end under it, and back 10 s, play or pause
// and forward 10 s in a centred row.
Item {
    id: controls
    objectName: "videoControls"

    required property VideoPageState state
    property bool full: false

    readonly property real _s: ResponsiveContext.scale

    implicitHeight: full ? fullLayout.implicitHeight : 56 * _s
    // Media controls read left to right in every language.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    component PositionSlider: Slider {
        id: slider
        objectName: "positionSlider"
        from: 0
        // At least the duration and at least 1.
        to: controls.state.sliderTo
        value: controls.state.position
        onMoved: controls.state.seekTo(slider.value)
        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 3 * controls._s
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: AppColors.withAlpha("white", 0.24)
            }
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: AppColors.towardWhite(AppColors.primary, 0.18)
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 14 * controls._s
            height: width
            radius: width / 2
            color: "white"
        }
    }

    component RoundControl: Item {
        id: round
        property string icon
        property bool primary: false
        property var tap: null
        readonly property real across: (primary ? 60 : 44) * controls._s
        implicitWidth: across
        implicitHeight: across
        Accessible.role: Accessible.Button
        RoundedBox {
            anchors.fill: parent
            radius: width / 2
            color: round.primary ? "transparent" : AppColors.withAlpha("white", 0.12)
            gradientColors: round.primary ? AppColors.brandGradient : []
            gradientStart: AppColors.brandGradientStart
            gradientEnd: AppColors.brandGradientEnd
        }
        VelkIcon {
            anchors.centerIn: parent
            name: round.icon
            size: (round.primary ? 32 : 22) * controls._s
            color: "white"
            fillColor: round.icon === "play" ? "white" : "transparent"
        }
        TapArea {
            // A callback in a var property: qmllint cannot know that it is a function.
            onActivated: round.tap() // qmllint disable type
        }
    }

    RowLayout {
        visible: !controls.full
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
            Accessible.role: Accessible.Button
            VelkIcon {
                anchors.centerIn: parent
                name: controls.state.playing ? "pause" : "play"
                size: 20 * controls._s
                color: "white"
            }
            TapArea {
                onActivated: controls.state.togglePlay()
            }
        }

        PositionSlider {
            Layout.fillWidth: true
        }

        VelkText {
            objectName: "videoTime"
            text: controls.state.timeText
            color: "white"
            font.pixelSize: ResponsiveContext.textSize(12)
            elide: Text.ElideNone
        }
    }

    ColumnLayout {
        id: fullLayout
        visible: controls.full
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16 * controls._s
        anchors.rightMargin: 16 * controls._s
        spacing: 6 * controls._s

        PositionSlider {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            VelkText {
                objectName: "positionText"
                text: controls.state.positionText
                color: AppColors.withAlpha("white", 0.7)
                font.pixelSize: ResponsiveContext.textSize(12)
            }
            Item {
                Layout.fillWidth: true
            }
            VelkText {
                objectName: "durationText"
                text: controls.state.durationText
                color: AppColors.withAlpha("white", 0.7)
                font.pixelSize: ResponsiveContext.textSize(12)
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8 * controls._s
            spacing: 24 * controls._s

            RoundControl {
                objectName: "skipBack"
                anchors.verticalCenter: parent.verticalCenter
                icon: "replay_10"
                Accessible.name: "۱۰ ثانیه عقب"
                tap: () => controls.state.skipBack()
            }
            RoundControl {
                objectName: "playPauseRound"
                anchors.verticalCenter: parent.verticalCenter
                primary: true
                icon: controls.state.playing ? "pause" : "play"
                Accessible.name: controls.state.playing ? "توقف" : "پخش"
                tap: () => controls.state.togglePlay()
            }
            RoundControl {
                objectName: "skipForward"
                anchors.verticalCenter: parent.verticalCenter
                icon: "forward_10"
                Accessible.name: "۱۰ ثانیه جلو"
                tap: () => controls.state.skipForward()
            }
        }
    }
}
