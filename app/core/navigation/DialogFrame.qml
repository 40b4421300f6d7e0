pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Presents one modal dialog: a dimmed backdrop and the content centred on
// it (the content draws its own panel, usually a DialogPanel). A tap outside
// closes it without a result, unless the route is not dismissible.
FocusScope {
    id: frame

    required property Route route
    property Item contentItem: null
    readonly property Item contentHolder: holder
    property real entering: 1

    anchors.fill: parent
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    onContentItemChanged: {
        if (!frame.contentItem)
            return
        frame.contentItem.width = Qt.binding(() => holder.width)
        frame.contentItem.height = Qt.binding(() => holder.height)
        frame.contentItem.focus = true
    }

    Component.onCompleted: entrance.start()

    NumberAnimation {
        id: entrance
        target: frame
        property: "entering"
        from: 1
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
    }

    Rectangle {
        objectName: "dialogScrim"
        anchors.fill: parent
        color: "black"
        opacity: 0.54 * (1 - frame.entering)

        // Takes the hover too: nothing below shows its hover state (or a
        // tooltip) through the backdrop.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: {
                if (frame.route.dismissible)
                    Navigation.dismissRoute(frame.route.routeId)
            }
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: holder
        objectName: "dialogHolder"
        anchors.centerIn: parent
        width: frame.contentItem ? Math.min(frame.contentItem.implicitWidth, frame.width - 48) : 0
        height: frame.contentItem ? Math.min(frame.contentItem.implicitHeight, frame.height - 48) : 0
        opacity: 1 - frame.entering
        scale: 1 - 0.06 * frame.entering

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
}
