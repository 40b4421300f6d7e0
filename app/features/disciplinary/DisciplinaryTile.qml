pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Disciplinary

// One disciplinary case: the report mark, the title (the student's name on
// the staff's list, else the cause) with the date and who recorded it, the
// cause as a pill beside a student's name, the description, and a menu
// with edit and delete when the page gives them. The rules are
// DisciplinaryTexts'.
VelkCard {
    id: tile

    required property disciplinaryItem item
    property var editAction: null
    property var deleteAction: null
    property bool showStudent: false

    readonly property real _s: ResponsiveContext.scale
    readonly property bool _canEdit: typeof editAction === "function"
    readonly property bool _canDelete: typeof deleteAction === "function"
    readonly property var _entries: DisciplinaryTexts.menuEntries(tile._canEdit, tile._canDelete)

    function choose(value: string): void {
        // A callback in a var property: qmllint cannot know that it is a function.
        if (value === "edit" && tile._canEdit)
            tile.editAction() // qmllint disable type
        else if (value === "delete" && tile._canDelete)
            tile.deleteAction() // qmllint disable type
    }

    objectName: "disciplinaryTile"
    padding: 14 * _s

    Column {
        width: parent.width
        spacing: 10 * tile._s

        RowLayout {
            width: parent.width
            spacing: 12 * tile._s

            Rectangle {
                Layout.preferredWidth: 40 * tile._s
                Layout.preferredHeight: 40 * tile._s
                Layout.alignment: Qt.AlignTop
                radius: 12 * tile._s
                color: AppTheme.roseTint
                VelkIcon {
                    anchors.centerIn: parent
                    name: "report"
                    size: ResponsiveContext.f(20)
                    color: AppTheme.rose
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3 * tile._s
                VelkText {
                    objectName: "tileTitle"
                    width: parent.width
                    text: DisciplinaryTexts.tileTitle(tile.item, tile.showStudent)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "tileSubtitle"
                    width: parent.width
                    text: DisciplinaryTexts.tileSubtitle(tile.item)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
            ToolButton {
                id: menuButton
                objectName: "tileMenuButton"
                visible: tile._entries.length > 0
                Layout.preferredWidth: 36 * tile._s
                Layout.preferredHeight: 36 * tile._s
                Layout.alignment: Qt.AlignTop
                Accessible.name: "گزینه\u200cها"
                onClicked: menu.open()
                contentItem: VelkIcon {
                    name: "more_vert"
                    size: ResponsiveContext.f(20)
                    color: AppTheme.muted
                }
                background: Rectangle {
                    radius: width / 2
                    color: menuButton.down || menuButton.visualFocus ? AppColors.withAlpha(AppTheme.ink, 0.08) : "transparent"
                }

                // The menu: the entries the tile was given, in order; Escape or a tap outside closes it.
                Popup {
                    id: menu
                    objectName: "tileMenu"
                    y: menuButton.height
                    width: 150 * tile._s
                    padding: 6 * tile._s
                    focus: true
                    background: Rectangle {
                        radius: 14 * tile._s
                        color: AppTheme.surface
                        border.color: AppTheme.hairline
                        border.width: 1
                    }
                    Column {
                        width: menu.availableWidth
                        Repeater {
                            model: tile._entries
                            delegate: ItemDelegate {
                                id: entry
                                required property caseMenuEntry modelData
                                required property int index
                                objectName: "tileMenu_" + modelData.value
                                width: menu.availableWidth
                                height: 42 * tile._s
                                focus: index === 0
                                text: modelData.label
                                onClicked: {
                                    menu.close()
                                    tile.choose(entry.modelData.value)
                                }
                                Keys.onReturnPressed: entry.clicked()
                                Keys.onEnterPressed: entry.clicked()
                                contentItem: VelkText {
                                    text: entry.text
                                    verticalAlignment: Text.AlignVCenter
                                    color: entry.modelData.value === "delete" ? AppTheme.danger : AppTheme.ink
                                    font.pixelSize: ResponsiveContext.textSize(14)
                                }
                                background: Rectangle {
                                    radius: 10 * tile._s
                                    color: entry.hovered || entry.visualFocus || entry.down ? AppColors.withAlpha(AppColors.primary, 0.08) : "transparent"
                                }
                            }
                        }
                    }
                }
            }
        }

        PillBadge {
            objectName: "causePill"
            // The start side: right in right to left.
            anchors.left: parent.left
            visible: DisciplinaryTexts.showsCausePill(tile.item, tile.showStudent)
            text: tile.item.causeName
            color: AppTheme.rose
        }

        Rectangle {
            objectName: "descriptionBox"
            width: parent.width
            visible: tile.item.description.length > 0
            height: descriptionText.implicitHeight + 20 * tile._s
            radius: 12 * tile._s
            color: AppTheme.lightBox
            VelkText {
                id: descriptionText
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // The tall line height leaves its extra space under the last line: centre the ink, not the box.
                anchors.verticalCenterOffset: (lineHeight - 1) * font.pixelSize / 2
                anchors.margins: 12 * tile._s
                text: tile.item.description
                wrapMode: Text.Wrap
                lineHeight: 1.9
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(12.5)
            }
        }
    }
}
