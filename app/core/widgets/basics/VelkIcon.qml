pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// One line icon of IconPaths, `size` square, in `color`. Painted antialiased
// at its own size: no layer of its own, so a list of icons costs its pixels.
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

    // Centred in its box: a control that stretches its content item (a
    // button's icon) keeps the glyph in the middle.
    IconGlyph {
        x: (icon.width - icon.size) / 2
        y: (icon.height - icon.size) / 2
        width: icon.size
        height: icon.size
        path: IconPaths.path(icon.name)
        color: icon.color
        fillColor: icon.fillColor
        strokeWidth: 2
    }
}
