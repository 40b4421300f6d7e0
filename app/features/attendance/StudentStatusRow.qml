pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Attendance

// One student of the roll call (a delegate of RollCallModel): the row
// number, the name, the note control while the student is not present, and
// one chip per status in the server's order.
Item {
    id: row

    required property int index
    required property int rowNumber
    required property string fullname
    required property var status
    required property string note
    required property string noteTitle
    required property bool noteShown
    required property RollCallModel form

    readonly property real _s: ResponsiveContext.scale
    // The page's controller goes first when the page closes: no statuses then.
    readonly property var _statuses: row.form ? row.form.statuses : []

    objectName: "statusRow"
    implicitHeight: column.implicitHeight + 12 * _s

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6 * row._s
        spacing: 8 * row._s

        // As tall as the note button whether it shows or not: marking a
        // student absent moves no row.
        RowLayout {
            width: parent.width
            height: Math.max(implicitHeight, noteButton.implicitHeight)
            spacing: 8 * row._s
            VelkText {
                Layout.preferredWidth: 24 * row._s
                text: String(row.rowNumber)
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(12.5)
                font.weight: Font.Bold
            }
            VelkText {
                Layout.fillWidth: true
                text: row.fullname
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.Bold
            }
            NoteButton {
                id: noteButton
                objectName: "rollNoteButton"
                visible: row.noteShown
                implicitWidth: 32 * row._s
                implicitHeight: 32 * row._s
                iconSize: 20
                note: row.note
                dialogTitle: row.noteTitle
                hint: "توضیح اختیاری"
                Accessible.name: "توضیح"
                action: text => row.form.setNote(row.index, text)
            }
        }

        Row {
            id: chips
            width: parent.width
            spacing: 6 * row._s
            Repeater {
                model: row._statuses
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    readonly property bool selected: chip.modelData.value === row.status
                    readonly property color tone: AppColors.byKey(chip.modelData.color)
                    objectName: "statusChip"
                    width: (chips.width - chips.spacing * (row._statuses.length - 1)) / Math.max(1, row._statuses.length)
                    height: 34 * row._s
                    radius: 11 * row._s
                    color: selected ? tone : AppTheme.fieldFill
                    border.color: selected ? tone : AppTheme.hairline
                    border.width: 1
                    Behavior on color { ColorAnimation { duration: 180 } }
                    VelkText {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        text: chip.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: chip.selected ? AppTheme.textOnBrand : AppTheme.secondaryText
                        font.pixelSize: ResponsiveContext.textSize(12.5)
                        font.weight: Font.Bold
                        Behavior on color { ColorAnimation { duration: 180 } }
                    }
                    TapArea {
                        name: chip.modelData.label
                        frameRadius: chip.radius
                        onActivated: row.form.setStatus(row.index, chip.modelData.value)
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.hairline
        }
    }
}
