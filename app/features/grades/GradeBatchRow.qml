pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// One grade of a saved list in its editor (a delegate of GradeBatchModel):
// the row number, the student, the note and the value, a filtered field or,
// in a descriptive group, the drop-down of the group's values.
Item {
    id: row

    required property int index
    required property int rowNumber
    required property string studentName
    required property string value
    required property string sent
    required property string note
    required property string noteTitle

    required property GradeBatchModel form
    required property bool descriptive
    required property var descriptiveValues
    required property string valueHint

    readonly property real _s: ResponsiveContext.scale

    objectName: "batchGradeRow"
    implicitHeight: layout.implicitHeight + 14 * _s

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.hairline
        opacity: 0.7
    }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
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
            objectName: "batchStudentName"
            Layout.fillWidth: true
            text: row.studentName
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(14)
            font.weight: Font.Bold
        }
        NoteButton {
            objectName: "noteButton"
            note: row.note
            dialogTitle: row.noteTitle
            hint: "نظر دبیر (اختیاری)"
            maxLength: 250
            action: text => row.form.setNote(row.index, text)
        }
        // Emptying a value deletes the grade, on the scale too.
        GradeValueInput {
            // A row with room gives the scale's labels more.
            Layout.preferredWidth: (row.descriptive ? 150 : 74) * row._s
            value: row.descriptive ? row.sent : row.value
            descriptive: row.descriptive
            descriptiveValues: row.descriptiveValues
            clearable: true
            hint: row.valueHint
            onEdited: text => row.form.edit(row.index, row.descriptive, text)
        }
    }
}
