pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A tool of the grade screen: an icon and a label in one colour on a light
// tint of it. Without an action it is shown dimmed and takes no taps.
Item {
    id: tool

    property string label
    property string icon
    property color color: AppColors.primary
    property var action: null

    readonly property bool active: typeof action === "function"

    implicitHeight: 48 * ResponsiveContext.scale
    opacity: active ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 14 * ResponsiveContext.scale
        color: AppColors.withAlpha(tool.color, tap.pressed ? 0.16 : 0.10)
    }
    Row {
        anchors.centerIn: parent
        spacing: 8 * ResponsiveContext.scale
        VelkIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tool.icon
            size: ResponsiveContext.f(20)
            color: tool.color
        }
        VelkText {
            anchors.verticalCenter: parent.verticalCenter
            text: tool.label
            color: tool.color
            font.pixelSize: ResponsiveContext.textSize(13.5)
            font.weight: Font.Bold
        }
    }
    TapArea {
        id: tap
        name: tool.label
        enabled: tool.active
        // A callback in a var property: qmllint cannot know that it is a function.
        onActivated: tool.action() // qmllint disable type
    }
}
