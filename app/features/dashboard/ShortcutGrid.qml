pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The shortcuts in 3 columns (4 on tablets); each tile looks as its icon
// key says and opens what its type says.
Grid {
    id: grid
    objectName: "shortcutGrid"

    required property var shortcuts

    readonly property real _s: ResponsiveContext.scale
    readonly property real _tileWidth: (width - (columns - 1) * columnSpacing) / columns

    columns: ResponsiveContext.gridColumns
    columnSpacing: 10 * _s
    rowSpacing: 10 * _s

    Repeater {
        model: grid.shortcuts
        delegate: VelkCard {
            id: tile
            objectName: "shortcutTile"
            required property var modelData
            readonly property shortcutStyle look: ShortcutStyles.forIcon(modelData.icon, AppColors.primary)
            width: grid._tileWidth
            height: 118 * grid._s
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
