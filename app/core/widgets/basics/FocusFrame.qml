pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The keyboard focus mark of every control: a ring in the brand colour
// around its parent with a white gap inside, so it shows on white pages and
// on the brand gradient alike. Give it `shown` (the control's keyboard
// focus) and the control's `radius`; it takes no input.
Item {
    id: frame

    property bool shown: false
    property real radius: 12 * ResponsiveContext.scale

    objectName: "focusFrame"
    anchors.fill: parent
    anchors.margins: -4
    visible: shown
    z: 100

    Rectangle {
        anchors.fill: parent
        radius: frame.radius + 4
        color: "transparent"
        border.color: AppColors.primary
        border.width: 2
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: frame.radius + 2
        color: "transparent"
        border.color: "white"
        border.width: 2
    }
}
