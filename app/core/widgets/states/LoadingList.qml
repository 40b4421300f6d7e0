pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A column of skeleton rows, each with 12 of space below it.
Column {
    id: list

    required property int rowCount
    required property real rowHeight

    Repeater {
        model: Math.max(0, list.rowCount)
        delegate: Item {
            required property int index
            width: list.width
            height: row.height + 12 * ResponsiveContext.scale
            SkeletonBox {
                id: row
                width: parent.width
                boxHeight: list.rowHeight
                radius: 18
            }
        }
    }
}
