// Not bound: a Loader of Qt 6.4 makes its component in a context of its
// own, which a bound component refuses; the shape finds the box's id by
// context, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import QtQuick.Shapes
import Velk.Core

// A box with a radius per corner (physical corners, not mirrored), filled
// with a colour or with a linear gradient of up to three evenly spaced
// colours running from gradientStart to gradientEnd (unit box coordinates,
// so diagonals are plain). Uniform corners without a gradient take the
// cheaper Rectangle.
Item {
    id: box

    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomLeftRadius: radius
    property real bottomRightRadius: radius
    property color color: "white"
    property var gradientColors: []
    property point gradientStart: Qt.point(0, 0)
    property point gradientEnd: Qt.point(1, 1)
    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property bool hasGradient: gradientColors !== undefined && gradientColors !== null && gradientColors.length > 0
    readonly property bool uniform: topLeftRadius === topRightRadius && topLeftRadius === bottomLeftRadius && topLeftRadius === bottomRightRadius

    function _clampRadius(r: real): real {
        return Math.max(0, Math.min(r, box.width / 2, box.height / 2))
    }

    function _stop(index: int): color {
        const list = box.gradientColors
        if (!box.hasGradient)
            return box.color
        if (list.length === 1)
            return list[0]
        if (list.length === 2)
            return index === 0 ? list[0] : index === 2 ? list[1] : Qt.tint(list[0], AppColors.withAlpha(list[1], 0.5))
        return index === 0 ? list[0] : index === 1 ? list[Math.floor(list.length / 2)] : list[list.length - 1]
    }

    Rectangle {
        anchors.fill: parent
        visible: box.uniform && !box.hasGradient
        radius: box._clampRadius(box.topLeftRadius)
        color: box.color
        border.color: box.borderColor
        border.width: box.borderWidth
    }

    // Made only for the boxes that need it: a shape is some fifteen objects
    // and their bindings, and plain cards repeat by the screenful in lists.
    Loader {
        anchors.fill: parent
        active: !(box.uniform && !box.hasGradient)
        sourceComponent: Shape {
            id: shape
            // Multisampling smooths the curved corners; a box without any is
            // all straight edges, and its layer (a multisampled copy of the
            // whole box, as large as the window for the splash) would only
            // cost memory. The software renderer paints the corners smooth
            // without one.
            layer.enabled: SceneEffects.smoothingLayers && Math.max(box.topLeftRadius, box.topRightRadius, box.bottomLeftRadius, box.bottomRightRadius) > 0
            layer.samples: 4
            layer.smooth: true

            readonly property real inset: box.borderWidth / 2
            readonly property real w: box.width - inset
            readonly property real h: box.height - inset
            readonly property real tl: box._clampRadius(box.topLeftRadius)
            readonly property real tr: box._clampRadius(box.topRightRadius)
            readonly property real bl: box._clampRadius(box.bottomLeftRadius)
            readonly property real br: box._clampRadius(box.bottomRightRadius)

            ShapePath {
                strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
                strokeWidth: box.borderWidth > 0 ? box.borderWidth : -1
                // The gradient replaces the colour; a fully transparent colour would
                // drop the fill altogether.
                fillColor: box.hasGradient ? "white" : box.color
                fillGradient: box.hasGradient ? gradient : null
                startX: shape.inset + shape.tl
                startY: shape.inset

                PathLine { x: shape.w - shape.tr; y: shape.inset }
                PathArc { x: shape.w; y: shape.inset + shape.tr; radiusX: shape.tr; radiusY: shape.tr }
                PathLine { x: shape.w; y: shape.h - shape.br }
                PathArc { x: shape.w - shape.br; y: shape.h; radiusX: shape.br; radiusY: shape.br }
                PathLine { x: shape.inset + shape.bl; y: shape.h }
                PathArc { x: shape.inset; y: shape.h - shape.bl; radiusX: shape.bl; radiusY: shape.bl }
                PathLine { x: shape.inset; y: shape.inset + shape.tl }
                PathArc { x: shape.inset + shape.tl; y: shape.inset; radiusX: shape.tl; radiusY: shape.tl }
            }

            LinearGradient {
                id: gradient
                x1: box.gradientStart.x * box.width
                y1: box.gradientStart.y * box.height
                x2: box.gradientEnd.x * box.width
                y2: box.gradientEnd.y * box.height
                GradientStop { position: 0; color: box._stop(0) }
                GradientStop { position: 0.5; color: box._stop(1) }
                GradientStop { position: 1; color: box._stop(2) }
            }
        }
    }
}
