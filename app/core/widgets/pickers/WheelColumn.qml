pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// One wheel of a picker: a Tumbler of `count` items, three rows high, that
// also turns with the mouse wheel (one notch, one item) and with the up and
// down arrow keys. It reports the centred index through `picked` only after
// it has been placed on `initialIndex`.
Tumbler {
    id: wheel

    property int initialIndex: 0
    property var labelOf: function (index) { return "" }
    property real itemHeight: 46 * ResponsiveContext.scale
    property bool _ready: false
    property real _wheelRest: 0

    signal picked(int index)

    function step(delta: int): void {
        if (wheel.count > 0)
            wheel.currentIndex = Math.max(0, Math.min(wheel.count - 1, wheel.currentIndex + delta))
    }

    // Places the wheel without reporting it (a jump decided by the picker).
    function place(index: int): void {
        if (index >= 0 && index < wheel.count && index !== wheel.currentIndex)
            wheel.currentIndex = index
    }

    height: 3 * itemHeight
    visibleItemCount: 3
    wrap: false
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus

    // Placed once it has its size: a wheel placed before that shows another row in its centre.
    // A list wheel (no wrap) glides to a new index at a fixed speed: the
    // first placement jumps, later steps take a short fixed time.
    // The list inside the style's wheel view (a ListView when the wheel does not wrap).
    function _list(): var {
        const kids = wheel.contentItem ? wheel.contentItem.children : []
        for (let i = 0; i < kids.length; ++i)
            if (typeof kids[i].positionViewAtIndex === "function")
                return kids[i]
        return null
    }
    function _settle(): void {
        wheel.currentIndex = Math.max(0, Math.min(wheel.count - 1, wheel.initialIndex))
        const list = wheel._list()
        if (list && typeof list.positionViewAtIndex === "function") {
            list.positionViewAtIndex(wheel.currentIndex, ListView.Center)
            list.highlightMoveVelocity = -1
            list.highlightMoveDuration = 120
        }
        wheel._ready = true
    }
    Component.onCompleted: {
        const list = wheel._list()
        if (list && list.highlightMoveDuration !== undefined) {
            list.highlightMoveVelocity = -1
            list.highlightMoveDuration = 0
        }
        wheel.currentIndex = Math.max(0, Math.min(wheel.count - 1, wheel.initialIndex))
        Qt.callLater(wheel._settle)
    }
    onCurrentIndexChanged: {
        if (wheel._ready)
            wheel.picked(wheel.currentIndex)
    }

    Keys.onUpPressed: wheel.step(-1)
    Keys.onDownPressed: wheel.step(1)

    background: Item {}

    delegate: VelkText {
        id: label
        required property int index
        readonly property real distance: Math.abs(Tumbler.displacement)
        width: wheel.width
        height: wheel.itemHeight
        // A callback in a var property: qmllint cannot know that it is a function.
        text: wheel.labelOf(index) // qmllint disable type
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        lineHeight: 1.1
        color: distance < 0.5 ? AppTheme.ink : AppTheme.muted
        opacity: Math.max(0.25, 1 - distance * 0.45)
        scale: Math.max(0.8, 1 - distance * 0.12)
        font.pixelSize: ResponsiveContext.f(20)
        font.weight: Font.ExtraBold
    }

    // On top, taking only the wheel: clicks and drags reach the Tumbler.
    MouseArea {
        anchors.fill: parent
        z: 100
        acceptedButtons: Qt.NoButton
        onWheel: event => {
            wheel._wheelRest += event.angleDelta.y
            while (Math.abs(wheel._wheelRest) >= 120) {
                const notch = wheel._wheelRest > 0 ? 1 : -1
                wheel.step(-notch)
                wheel._wheelRest -= notch * 120
            }
            wheel.forceActiveFocus()
            event.accepted = true
        }
    }
}
