pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velk.Core

// A progress ring: it turns while `value` is below 0, and otherwise shows
// `value` (0 to 1) as a filled arc.
Item {
    id: spinner

    property color color: AppColors.primary
    property real size: 22
    property real lineWidth: 2.5
    property bool running: visible
    property real value: -1
    readonly property bool indeterminate: value < 0

    implicitWidth: size
    onIndeterminateChanged: {
        if (!spinner.indeterminate)
            ring.rotation = 0
    }
    implicitHeight: size
    // Smooths the ring where the renderer needs it (SceneEffects).
    layer.enabled: SceneEffects.smoothingLayers
    layer.samples: 4

    Shape {
        id: ring
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: (spinner.width - spinner.lineWidth) / 2
                radiusY: (spinner.height - spinner.lineWidth) / 2
                startAngle: spinner.indeterminate ? 0 : -90
                sweepAngle: spinner.indeterminate ? 270 : 360 * Math.min(1, spinner.value)
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.running && spinner.indeterminate
        }
    }
}
