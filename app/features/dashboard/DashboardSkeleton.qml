pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Before the first reply: the header, the slider and two cards as placeholders.
Column {
    id: skeleton
    objectName: "dashboardSkeleton"

    readonly property real _s: ResponsiveContext.scale

    spacing: 16 * _s
    topPadding: 0

    SkeletonBox { width: parent.width; boxHeight: 120; radius: 0 }
    SkeletonBox { x: ResponsiveContext.pagePadding; width: parent.width - 2 * x; boxHeight: 220; radius: 20 }
    SkeletonBox { x: ResponsiveContext.pagePadding; width: parent.width - 2 * x; boxHeight: 140; radius: 20 }
    SkeletonBox { x: ResponsiveContext.pagePadding; width: parent.width - 2 * x; boxHeight: 140; radius: 20 }
}
