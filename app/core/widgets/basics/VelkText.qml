pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The kit's text. Every line of text on a screen is one of these, so that
// what the server or the user wrote is never read as markup: a `<b>` stays
// visible as typed and an `<img src=...>` fetches nothing. Its lines start
// at the layout's start edge (the right in right to left) whatever script
// the text begins with, and inside a Column it takes the column's width, so
// a label never ends up at the left edge of a right-to-left card. Text
// that does not fit its box ends in an ellipsis, never past the box: a
// server's 309-digit number stays inside its card.
Text {
    id: text

    // A Column is the one positioner without a layout direction. A column
    // sized by its children (width 0 until laid out) lets the text take its
    // own width, so that the column can grow to it.
    // The parent may be any item: qmllint cannot know its layoutDirection.
    readonly property bool _inColumn: Positioner.index >= 0 && parent !== null && parent.layoutDirection === undefined // qmllint disable type

    width: _inColumn && parent.width > 0 ? parent.width : implicitWidth
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideRight
    color: AppTheme.ink
    font.pixelSize: ResponsiveContext.textSize(AppTheme.bodyMedium)
}
