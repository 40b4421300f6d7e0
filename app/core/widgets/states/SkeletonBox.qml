pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A loading placeholder of the full available width: a rounded grey box
// with a lighter band sweeping from left to right every 1.5 s while shown.
Item {
    id: skeleton

    required property real boxHeight
    required property real radius

    implicitHeight: boxHeight * ResponsiveContext.scale
    implicitWidth: 100

    property real sheen

    Rectangle {
        anchors.fill: parent
        radius: skeleton.radius * ResponsiveContext.scale
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: Math.max(0, Math.min(1, skeleton.sheen - 0.3)); color: AppTheme.skeletonBase }
            GradientStop { position: Math.max(0, Math.min(1, skeleton.sheen)); color: AppTheme.skeletonSheen }
            GradientStop { position: Math.max(0, Math.min(1, skeleton.sheen + 0.3)); color: AppTheme.skeletonBase }
        }
    }

    NumberAnimation on sheen {
        from: -0.3
        to: 1.3
        duration: 1500
        loops: Animation.Infinite
        running: skeleton.visible
    }
}
