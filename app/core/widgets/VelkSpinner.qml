pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velk.Core

// An indeterminate progress ring.
Item {
    id: spinner

    property color color: AppColors.primary
    property real size: 22
    property real lineWidth: 2.5
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    layer.enabled: true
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
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.running
        }
    }
}
