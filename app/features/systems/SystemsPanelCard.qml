pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard
import Velk.Features.Systems

// "سامانه‌های مهم": the header that folds and unfolds the panel (a tap runs
// the panel's toggle) and the grid of the four features, revealed from the
// top over 220 ms.
VelkCard {
    id: card
    objectName: "systemsPanel"

    required property SystemsPanel panel
    // 0 folded, 1 open; runs towards the panel's `open`.
    property real progress: panel.open ? 1 : 0
    readonly property bool countsOpen: progress > 0.08
    readonly property real _s: ResponsiveContext.scale
    readonly property systemsGrid grid: card.panel.grid(width - 2 * padding, card.panel.items.length, _s)
    readonly property int _rows: Math.ceil(Math.min(4, card.panel.items.length) / Math.max(1, grid.columns))
    readonly property real _gridHeight: _rows * grid.tileHeight + Math.max(0, _rows - 1) * grid.spacing

    padding: 12 * _s

    Behavior on progress {
        NumberAnimation {
            duration: 220
        }
    }

    Column {
        width: parent.width

        Item {
            id: header
            objectName: "systemsPanelHeader"
            width: parent.width
            height: Math.max(44 * card._s, headerTexts.implicitHeight)

            VelkIcon {
                id: appsIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: "apps"
                color: AppColors.primary
                size: ResponsiveContext.f(24)
            }
            Column {
                id: headerTexts
                anchors.left: appsIcon.right
                anchors.leftMargin: 10 * card._s
                anchors.right: chevron.left
                anchors.rightMargin: 10 * card._s
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2 * card._s
                VelkText {
                    width: parent.width
                    text: "سامانه‌های مهم"
                    color: AppTheme.ink
                    maximumLineCount: 1
                    font.pixelSize: ResponsiveContext.textSize(15)
                    font.weight: Font.Bold
                }
                VelkText {
                    width: parent.width
                    text: "میان‌برهای سریع ثبت و مدیریت"
                    color: AppTheme.secondaryText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            VelkIcon {
                id: chevron
                objectName: "systemsPanelChevron"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "expand_more"
                color: AppTheme.secondaryText
                size: ResponsiveContext.f(22)
                rotation: card.countsOpen ? 180 : 0
                Behavior on rotation {
                    NumberAnimation {
                        duration: 220
                    }
                }
            }
            TapArea {
                onActivated: card.panel.toggle(card.progress)
            }
        }

        Item {
            id: body
            objectName: "systemsPanelBody"
            width: parent.width
            // The size transition of the grid, anchored at the top, on an ease-out cubic curve.
            readonly property real _eased: 1 - Math.pow(1 - card.progress, 3)
            height: (card._gridHeight + 16 * card._s) * _eased
            clip: true
            visible: height > 0

            Flow {
                y: 12 * card._s
                // A pixel to spare: tiles that fill the row exactly must not wrap on rounding.
                width: parent.width + 1
                spacing: card.grid.spacing

                Repeater {
                    model: card.panel.items
                    delegate: VelkCard {
                        id: tile
                        objectName: "systemsTile"
                        required property shortcutItem modelData
                        readonly property iconBoxLook look: ShortcutStyles.forIcon(modelData.icon, AppColors.primary)
                        readonly property string title: modelData.title
                        width: card.grid.tileWidth
                        height: card.grid.tileHeight
                        padding: 8 * card._s
                        radius: 16
                        color: AppTheme.fieldFill
                        tapAction: () => Dashboard.openShortcut(tile.modelData)

                        Rectangle {
                            id: square
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(40 * card._s, tile.height - 16 * card._s)
                            height: width
                            radius: 12 * card._s
                            color: tile.look.background
                            VelkIcon {
                                anchors.centerIn: parent
                                name: tile.look.icon
                                color: tile.look.foreground
                                size: ResponsiveContext.f(20)
                            }
                        }
                        Column {
                            anchors.left: square.right
                            anchors.leftMargin: 8 * card._s
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2 * card._s
                            VelkText {
                                width: parent.width
                                text: tile.modelData.title
                                color: AppTheme.ink
                                maximumLineCount: 1
                                font.pixelSize: ResponsiveContext.textSize(13)
                                font.weight: Font.Bold
                            }
                            VelkText {
                                width: parent.width
                                visible: tile.modelData.subtitle.length > 0
                                text: tile.modelData.subtitle
                                color: AppTheme.secondaryText
                                maximumLineCount: 1
                                font.pixelSize: ResponsiveContext.textSize(11)
                            }
                        }
                    }
                }
            }
        }
    }
}
