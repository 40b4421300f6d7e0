pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Centres its children horizontally and keeps them at most
// ResponsiveContext.maxContentWidth wide (760 on tablets). Children take the
// capped width with `width: parent.width`.
Item {
    id: outer

    default property alias content: inner.data
    readonly property real contentWidth: inner.width

    implicitHeight: inner.childrenRect.height
    implicitWidth: inner.childrenRect.width

    Item {
        id: inner
        objectName: "contentWidthInner"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(outer.width, ResponsiveContext.maxContentWidth)
        height: outer.height
    }
}
