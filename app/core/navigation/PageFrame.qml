pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Presents one page route: fills the stack, opaque, and keeps input from the
// pages below it.
FocusScope {
    id: frame

    required property Route route
    property Item contentItem: null
    readonly property Item contentHolder: holder

    anchors.fill: parent
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Escape that no control inside took goes back, as the back key does.
    Keys.onEscapePressed: event => {
        if (Navigation.top === frame.route)
            Navigation.back()
    }

    onContentItemChanged: {
        if (!frame.contentItem)
            return
        frame.contentItem.width = Qt.binding(() => holder.width)
        frame.contentItem.height = Qt.binding(() => holder.height)
        frame.contentItem.focus = true
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
