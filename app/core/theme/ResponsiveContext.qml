pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The sizing rules of every screen. The root window writes its size into
// screenWidth/screenHeight; lengths are `n * scale`, font and icon sizes
// `f(n)`, text pixel sizes `textSize(n)` (f with the system's text scale).
// The functions read the properties, so bindings that call them follow the
// window while it is resized.
QtObject {
    id: ctx

    property real screenWidth: 390
    property real screenHeight: 844

    readonly property ResponsiveMetrics metrics: ResponsiveMetrics {
        screenWidth: ctx.screenWidth
        screenHeight: ctx.screenHeight
    }

    readonly property real scale: metrics.scale
    readonly property real fontScale: metrics.fontScale
    readonly property real textScale: metrics.textScale
    readonly property bool isTablet: metrics.isTablet
    readonly property real pagePadding: metrics.pagePadding
    readonly property int gridColumns: metrics.gridColumns
    readonly property real maxContentWidth: metrics.maxContentWidth

    function f(x: real): real {
        return x * ctx.metrics.fontScale
    }

    function textSize(x: real): real {
        return x * ctx.metrics.fontScale * ctx.metrics.textScale
    }
}
