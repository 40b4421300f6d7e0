pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The shortcuts in 3 columns (4 on tablets); each tile looks as its icon
// key says and opens what its type says. The grid is as tall as all its
// rows, but it does not scroll itself. Up to `allMadeUpTo` tiles (a real
// school's list, and then some) are all made, so Tab reaches every one;
// past that only the tiles in the page's `viewport` (and a quarter of a
// screen above and below) are, so a server sending thousands costs what one
// screen of them does.
Item {
    id: grid
    objectName: "shortcutGrid"

    required property var shortcuts
    // The scrolling view the grid lies in; without one every tile is made.
    property Flickable viewport: null
    property int allMadeUpTo: 120

    readonly property real _s: ResponsiveContext.scale
    readonly property int columns: ResponsiveContext.gridColumns
    readonly property real columnSpacing: 10 * _s
    readonly property real rowSpacing: 10 * _s
    readonly property real tileHeight: 118 * _s
    readonly property int count: shortcuts ? shortcuts.length : 0
    readonly property int rows: Math.ceil(count / columns)

    // The band of the grid that is in view, in the grid's own coordinates,
    // with a quarter of a screen beyond each edge.
    property real _bandTop: 0
    property real _bandBottom: height

    implicitHeight: rows > 0 ? rows * (tileHeight + rowSpacing) - rowSpacing : 0

    function _place(): void {
        if (!grid.viewport || grid.count <= grid.allMadeUpTo) {
            grid._bandTop = 0
            grid._bandBottom = grid.height
        } else {
            const top = grid.mapToItem(grid.viewport.contentItem, 0, 0).y
            const margin = grid.viewport.height / 4
            grid._bandTop = Math.max(0, Math.min(grid.height, grid.viewport.contentY - top - margin))
            grid._bandBottom = Math.max(grid._bandTop, Math.min(grid.height, grid.viewport.contentY + grid.viewport.height - top + margin))
        }
        // The view shows the rows of its band; it never scrolls by itself.
        view.contentY = view.originY + grid._bandTop
    }

    onYChanged: grid._place()
    onHeightChanged: grid._place()
    onViewportChanged: grid._place()
    Component.onCompleted: grid._place()

    Connections {
        target: grid.viewport
        function onContentYChanged() { grid._place() }
        function onHeightChanged() { grid._place() }
        function onContentHeightChanged() { grid._place() }
    }

    GridView {
        id: view
        objectName: "shortcutView"
        y: grid._bandTop
        // Each cell holds its spacing on the far side; the last column's
        // lies outside the grid.
        width: grid.width + grid.columnSpacing
        height: grid._bandBottom - grid._bandTop
        cellWidth: width / grid.columns
        cellHeight: grid.tileHeight + grid.rowSpacing
        interactive: false
        currentIndex: -1
        highlightFollowsCurrentItem: false
        keyNavigationEnabled: false
        cacheBuffer: 0
        model: grid.shortcuts
        // A new list puts the view back at its start: show the band again.
        onCountChanged: Qt.callLater(grid._place)
        onOriginYChanged: Qt.callLater(grid._place)

        delegate: VelkCard {
            id: tile
            objectName: "shortcutTile"
            required property var modelData
            readonly property shortcutStyle look: ShortcutStyles.forIcon(modelData.icon, AppColors.primary)
            width: view.cellWidth - grid.columnSpacing
            height: grid.tileHeight
            padding: 10 * grid._s
            tapAction: () => Dashboard.openShortcut(tile.modelData)

            Column {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * grid._s
                Rectangle {
                    objectName: "shortcutIcon"
                    property string icon: tile.look.icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 46 * grid._s
                    height: width
                    radius: 15 * grid._s
                    color: tile.look.background
                    VelkIcon {
                        anchors.centerIn: parent
                        name: tile.look.icon
                        size: 24 * grid._s
                        color: tile.look.foreground
                    }
                }
                VelkText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(12.5)
                    font.weight: Font.DemiBold
                }
                VelkText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.subtitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(10.5)
                }
            }
        }
    }
}
