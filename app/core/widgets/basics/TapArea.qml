pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// What makes an item act as a button: fill the item with it. A tap, or
// Enter, Return or Space while it has the keyboard focus, emits `activated`;
// Tab and Shift+Tab reach it while it is enabled and visible, and it then
// draws the kit's FocusFrame (`frameRadius`, the item's own corner radius).
// `pressed` holds while the mouse or the key is down. Disabled, it takes
// neither taps nor the focus.
Item {
    id: area

    property string name
    property real frameRadius: 12 * ResponsiveContext.scale
    // 0 draws the mark inside the item, for an item in a view that clips.
    property real frameOutset: 5
    // False when the owner draws the FocusFrame itself (above its own content).
    property bool drawsFrame: true
    property alias cursorShape: mouse.cursorShape
    property alias hoverEnabled: mouse.hoverEnabled
    readonly property alias containsMouse: mouse.containsMouse
    readonly property bool pressed: mouse.pressed || _keyDown
    property bool _keyDown: false

    signal activated()

    anchors.fill: parent
    activeFocusOnTab: true
    onActiveFocusChanged: {
        if (!area.activeFocus)
            area._keyDown = false
    }

    Accessible.role: Accessible.Button
    Accessible.name: area.name
    Accessible.onPressAction: area.activated()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                area._keyDown = true
        }
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat && area._keyDown) {
                area._keyDown = false
                area.activated()
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: area.activated()
    }

    FocusFrame {
        shown: area.drawsFrame && area.activeFocus
        radius: area.frameRadius
        outset: area.frameOutset
    }
}
