pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A text button: an optional icon and a label in one colour.
Item {
    id: button

    property string label
    property string icon
    property color color: AppColors.primary
    property var action: null

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: row.implicitWidth + 16 * _s
    implicitHeight: 36 * _s

    Rectangle {
        anchors.fill: parent
        radius: 10 * button._s
        color: button.color
        opacity: area.pressed ? 0.12 : area.containsMouse ? 0.06 : 0
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6 * button._s
        VelkIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.length > 0
            name: button.icon
            size: 18 * button._s
            color: button.color
        }
        VelkText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: button.color
            font.pixelSize: ResponsiveContext.textSize(13)
            font.weight: Font.DemiBold
        }
    }
    TapArea {
        id: area
        name: button.label
        hoverEnabled: true
        onActivated: {
            if (typeof button.action === "function")
                // A callback in a var property: qmllint cannot know that it is a function.
                button.action() // qmllint disable type
        }
    }
}
