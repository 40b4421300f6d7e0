pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Dashboard

// Every news item of the dashboard; a tap closes this sheet and opens the
// item's detail.
SheetPanel {
    id: sheet
    objectName: "allNewsSheet"

    property var items: []

    readonly property real _s2: ResponsiveContext.scale

    maxHeightRatio: 0.82
    title: "اخبار مدرسه"
    icon: "newspaper"

    function _open(item: newsItem): void {
        Navigation.dismiss(sheet)
        Dashboard.showNewsDetail(item)
    }

    ListView {
        id: newsColumn
        objectName: "allNewsList"
        width: parent.width
        height: Math.min(contentHeight, sheet.contentMaxHeight)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        currentIndex: -1
        model: sheet.items
        ScrollBar.vertical: ScrollBar { policy: newsColumn.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        delegate: Item {
            id: row
            objectName: "newsRow"
            required property var modelData
            required property int index
            width: newsColumn.width
            height: rowColumn.implicitHeight + 24 * sheet._s2

            Column {
                id: rowColumn
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 4 * sheet._s2
                VelkText {
                    width: parent.width
                    text: row.modelData.title
                    wrapMode: Text.Wrap
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.DemiBold
                }
                VelkText {
                    objectName: "newsRowTime"
                    width: parent.width
                    text: NewsTexts.time(row.modelData.ago, row.modelData.date)
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: AppTheme.dividerThickness
                color: AppTheme.divider
                visible: row.index < sheet.items.length - 1
            }
            TapArea {
                onActivated: sheet._open(row.modelData)
            }
        }
    }
}
