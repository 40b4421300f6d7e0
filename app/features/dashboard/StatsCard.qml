pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// One row of statistics, each an equal share of the width: the value in
// the brand colour over its label.
VelkCard {
    id: card
    objectName: "statsCard"

    required property var stats

    readonly property real _s: ResponsiveContext.scale

    Row {
        id: statsRow
        width: parent.width
        Repeater {
            model: card.stats
            delegate: Column {
                required property var modelData
                width: statsRow.width / Math.max(1, card.stats.length)
                spacing: 4 * card._s
                VelkText {
                    objectName: "statValue"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.modelData.value
                    elide: Text.ElideRight
                    color: AppColors.primary
                    font.pixelSize: ResponsiveContext.textSize(20)
                    font.weight: Font.Bold
                }
                VelkText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.modelData.label
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppTheme.secondaryText
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
        }
    }
}
