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

    implicitHeight: rows > 0 ? rows * (tileHeight + rowSpacing) - rowSpacing : 0

    // Shows the band of the grid that is in view, with a quarter of a
    // screen beyond each edge. The view makes and drops its tiles as soon as
    // its size or position changes, so it first shrinks where it stands (it
    // only drops tiles), then moves, then grows to the new band: each step
    // makes only the tiles that come into the band. Binding its top and
    // height to the band instead grew it, for a moment, over the whole
    // distance moved and made every tile in between.
    function _place(): void {
        let top = 0
        let bottom = grid.height
        if (grid.viewport && grid.count > grid.allMadeUpTo) {
            const offset = grid.mapToItem(grid.viewport.contentItem, 0, 0).y
            const margin = grid.viewport.height / 4
            top = Math.max(0, Math.min(grid.height, grid.viewport.contentY - offset - margin))
            bottom = Math.max(top, Math.min(grid.height, grid.viewport.contentY + grid.viewport.height - offset + margin))
        }
        view.height = Math.min(view.height, bottom - top)
        view.y = top
        // The view shows the rows of its band; it never scrolls by itself.
        view.contentY = view.originY + top
        view.height = bottom - top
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
        // Each cell holds its spacing on the far side; the last column's
        // lies outside the grid.
        width: grid.width + grid.columnSpacing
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
            readonly property iconBoxLook look: ShortcutStyles.forIcon(modelData.icon, AppColors.primary)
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
