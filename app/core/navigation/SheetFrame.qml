pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Presents one modal bottom sheet: a dimmed backdrop over the routes below
// and the sheet's content at the bottom, on a transparent background (the
// content draws its own white panel, usually a SheetPanel). The sheet may
// take the whole height; its content limits itself. It rises with the
// on-screen keyboard, and closes without a result on a tap outside it or
// when dragged down, unless the route is not dismissible.
FocusScope {
    id: frame

    required property Route route
    property Item contentItem: null
    readonly property Item contentHolder: holder
    // Qt 6.4's type information gives Qt.inputMethod as a plain QObject.
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0 // qmllint disable type
    readonly property real availableHeight: Math.max(0, frame.height - keyboardInset)
    property real dragOffset: 0
    property real entering: 1

    anchors.fill: parent
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    function dismiss(): void {
        if (frame.route.dismissible)
            Navigation.dismissRoute(frame.route.routeId)
    }

    onContentItemChanged: {
        if (!frame.contentItem)
            return
        frame.contentItem.width = Qt.binding(() => holder.width)
        frame.contentItem.height = Qt.binding(() => holder.height)
        if ("availableHeight" in frame.contentItem)
            frame.contentItem.availableHeight = Qt.binding(() => frame.availableHeight)
        frame.contentItem.focus = true
    }

    Component.onCompleted: entrance.start()

    NumberAnimation {
        id: entrance
        target: frame
        property: "entering"
        from: 1
        to: 0
        duration: 250
        easing.type: Easing.OutCubic
    }

    NumberAnimation {
        id: settle
        target: frame
        property: "dragOffset"
        to: 0
        duration: 160
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: scrim
        objectName: "sheetScrim"
        anchors.fill: parent
        color: "black"
        opacity: 0.54 * (1 - frame.entering)

        // Takes the hover too: nothing below shows its hover state (or a
        // tooltip) through the backdrop.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: frame.dismiss()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: holder
        objectName: "sheetHolder"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(frame.width, 640)
        height: frame.contentItem ? Math.min(frame.contentItem.implicitHeight, frame.availableHeight) : 0
        y: frame.availableHeight - height + frame.dragOffset + frame.entering * height

        // Taps on the sheet itself never reach the backdrop.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        DragHandler {
            id: drag
            target: null
            xAxis.enabled: false
            enabled: frame.route.dismissible
            onTranslationChanged: frame.dragOffset = Math.max(0, drag.translation.y)
            onActiveChanged: {
                if (drag.active) {
                    settle.stop()
                    return
                }
                if (frame.dragOffset > holder.height * 0.25)
                    frame.dismiss()
                else
                    settle.start()
            }
        }
    }
}
