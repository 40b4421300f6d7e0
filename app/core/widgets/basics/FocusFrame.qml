pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The keyboard focus mark of every control: a ring in the brand colour
// just outside its parent with a white ring around it, so it shows on white
// pages, on the brand gradient and around white controls alike. Give it
// `shown` (the control's keyboard focus) and the control's `radius`; it
// takes no input.
Item {
    id: frame

    property bool shown: false
    property real radius: 12 * ResponsiveContext.scale
    // How far the mark stands out of the control: 0 draws it inside, for a
    // control in a view that clips at its edges.
    property real outset: 5

    objectName: "focusFrame"
    anchors.fill: parent
    anchors.margins: -frame.outset
    visible: shown
    z: 100

    // The rings exist only while shown: every tile of a long list holds a
    // frame, and at most one of them has the focus. A repeater of one, not a
    // Loader: Qt 6.4's Loader makes its item in a context of its own, which
    // a component of a bound file refuses, and the rings never showed.
    Repeater {
        model: frame.shown ? 1 : 0
        delegate: Item {
            width: frame.width
            height: frame.height
            Rectangle {
                anchors.fill: parent
                radius: frame.radius + frame.outset
                color: "transparent"
                border.color: "white"
                border.width: 2
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: Math.max(0, frame.radius + frame.outset - 2)
                color: "transparent"
                border.color: AppColors.primary
                border.width: 2
            }
        }
    }
}
