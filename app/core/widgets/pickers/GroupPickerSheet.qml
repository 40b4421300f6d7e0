pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core

// The group picker's sheet (opened by Pickers.pickGroup): a search over
// course, class and teacher names, class chips when there are two classes
// or more, and the groups they let through. A tapped group closes it with
// that group; it fetches and changes nothing itself.
SheetPanel {
    id: sheet

    property var groups: []
    property var classes: []
    property real selectedGdid: 0
    readonly property color brandTint: AppColors.towardWhite(AppColors.primary, 0.92)

    objectName: "groupPickerSheet"
    title: "انتخاب گروه درسی"
    icon: "school"
    maxHeightRatio: 0.85
    holdsHeight: true
    readonly property alias pickerState: picker

    GroupPickerState {
        id: picker
        groups: sheet.groups
        classes: sheet.classes
    }

    Column {
        width: parent.width
        spacing: 12 * sheet._s

        TextField {
            id: search
            objectName: "groupSearch"
            width: parent.width
            placeholderText: "جستجوی درس، کلاس یا دبیر"
            placeholderTextColor: AppTheme.fieldHint
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(14)
            leftPadding: 14 * sheet._s
            rightPadding: 42 * sheet._s
            topPadding: 12 * sheet._s
            bottomPadding: 12 * sheet._s
            onTextChanged: picker.search = text
            background: Rectangle {
                radius: AppTheme.fieldRadius
                color: AppTheme.fieldFill
                border.color: search.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                border.width: search.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
            }
            VelkIcon {
                anchors.right: parent.right
                anchors.rightMargin: 12 * sheet._s
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: ResponsiveContext.f(20)
                color: AppTheme.muted
            }
        }

        ListView {
            id: chips
            objectName: "classChips"
            visible: picker.showsClassChips
            width: parent.width
            height: 36 * sheet._s
            // The sheet's mirroring already runs it from the right.
            orientation: ListView.Horizontal
            spacing: 8 * sheet._s
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: picker.chips
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool selected: picker.classFilter === modelData.classId
                objectName: "classChip"
                height: chips.height
                width: chipText.implicitWidth + 28 * sheet._s
                radius: AppTheme.chipRadius
                color: selected ? AppColors.primary : AppTheme.fieldFill
                VelkText {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData.className
                    color: chip.selected ? "white" : AppTheme.secondaryText
                    font.pixelSize: ResponsiveContext.textSize(12.5)
                    font.weight: chip.selected ? Font.Bold : Font.Medium
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: picker.classFilter = chip.modelData.classId
                }
            }
        }

        EmptyState {
            objectName: "noGroups"
            width: parent.width
            visible: picker.visible.length === 0
            compact: true
            icon: "inbox"
            message: "گروه درسی یافت نشد"
        }

        Column {
            id: groupList
            width: parent.width
            spacing: 8 * sheet._s
            Repeater {
                model: picker.visible
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    readonly property bool current: modelData.gdid === sheet.selectedGdid
                    objectName: "groupRow"
                    width: groupList.width
                    height: rowLayout.implicitHeight + 24 * sheet._s
                    radius: 16 * sheet._s
                    color: current ? sheet.brandTint : AppTheme.fieldFill
                    border.color: current ? AppColors.primary : AppTheme.hairline
                    border.width: 1

                    RowLayout {
                        id: rowLayout
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 12 * sheet._s
                        anchors.rightMargin: 12 * sheet._s
                        spacing: 12 * sheet._s
                        Rectangle {
                            Layout.preferredWidth: 40 * sheet._s
                            Layout.preferredHeight: 40 * sheet._s
                            radius: 12 * sheet._s
                            color: AppColors.withAlpha(AppColors.primary, 0.10)
                            VelkIcon {
                                anchors.centerIn: parent
                                name: "book"
                                size: ResponsiveContext.f(20)
                                color: AppColors.primary
                            }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 2 * sheet._s
                            VelkText {
                                width: parent.width
                                text: row.modelData.darsName
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.ink
                                font.pixelSize: ResponsiveContext.textSize(14.5)
                                font.weight: Font.Bold
                            }
                            VelkText {
                                width: parent.width
                                text: picker.subtitle(row.modelData)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppTheme.muted
                                font.pixelSize: ResponsiveContext.textSize(12)
                            }
                        }
                        VelkIcon {
                            visible: row.current
                            name: "check"
                            size: ResponsiveContext.f(20)
                            color: AppColors.primary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: Navigation.finish(sheet, row.modelData)
                    }
                }
            }
        }
    }
}
