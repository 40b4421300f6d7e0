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

    // Every stat an equal share of the width while each gets at least
    // `minimumShare`; more than fit scroll sideways, and only those in view
    // are made.
    ListView {
        id: statsRow
        objectName: "statsRow"
        readonly property real minimumShare: 72 * card._s
        readonly property real share: Math.max(minimumShare, width / Math.max(1, card.stats.length))
        width: parent.width
        height: contentItem.childrenRect.height
        orientation: ListView.Horizontal
        interactive: contentWidth > width + 1
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive
        currentIndex: -1
        model: card.stats
        delegate: Column {
            required property var modelData
            width: statsRow.share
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
