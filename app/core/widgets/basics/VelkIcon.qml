pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velk.Core

// One line icon of IconPaths, `size` square, in `color`.
Item {
    id: icon

    property string name
    property color color: AppTheme.ink
    property real size: 24
    // A filled variant of the outline (a "filled note" is the note outline with its inside painted).
    property color fillColor: "transparent"

    implicitWidth: size
    implicitHeight: size
    width: implicitWidth
    height: implicitHeight
    // The layer is as large as the icon, so the multisampled edges stay sharp.
    layer.enabled: true
    layer.samples: 4
    layer.smooth: true

    // Centred in its box: a control that stretches its content item (a
    // button's icon) keeps the glyph in the middle.
    Shape {
        x: (icon.width - icon.size) / 2
        y: (icon.height - icon.size) / 2
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft

        ShapePath {
            strokeColor: icon.color
            strokeWidth: 2
            fillColor: icon.fillColor
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: IconPaths.path(icon.name) }
        }
    }
}
