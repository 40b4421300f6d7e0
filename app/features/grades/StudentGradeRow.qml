pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// One input line of the grade form (a delegate of GradeEntryModel): the
// row number and the student on line 0, "نمره n" on the others; the note,
// the add or remove control and the value (a filtered text field, or a
// drop-down of the descriptive values).
Item {
    id: row

    required property int index
    required property var studentId
    required property int rowNumber
    required property int line
    required property string fullname
    required property string fatherName
    required property string value
    required property string choice
    required property string sent
    required property string note
    required property string lineLabel
    required property string noteTitle
    required property bool rejected

    required property GradeEntryModel form
    required property bool descriptive
    required property var descriptiveValues
    required property string valueHint
    // Opens the student's grades; null while that page does not exist.
    property var openStudent: null

    readonly property real _s: ResponsiveContext.scale
    readonly property bool first: line === 0

    // The server refused the line's value at the last save: it stays, marked, until it is changed.
    component RejectedMark: VelkText {
        objectName: "rejectedMark"
        text: "ثبت نشد"
        color: AppTheme.danger
        font.pixelSize: ResponsiveContext.textSize(11.5)
        font.weight: Font.DemiBold
    }

    objectName: "gradeRow"
    implicitHeight: layout.implicitHeight + 14 * _s

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppTheme.hairline
        visible: row.first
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
            text: row.first ? String(row.rowNumber) : ""
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.muted
            font.pixelSize: ResponsiveContext.textSize(12.5)
            font.weight: Font.Bold
        }
        Column {
            Layout.fillWidth: true
            spacing: 2 * row._s
            VelkText {
                width: parent.width
                visible: row.first
                text: row.fullname
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.Bold
            }
            // As wide as the column, from its start edge: a long father's
            // name is cut rather than pushing the link onto the row number.
            Row {
                id: linkRow
                width: parent.width
                visible: row.first
                spacing: 6 * row._s
                Row {
                    id: studentLink
                    objectName: "studentGradesLink"
                    spacing: 3 * row._s
                    opacity: typeof row.openStudent === "function" ? 1 : 0.5
                    VelkIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "visibility"
                        size: ResponsiveContext.f(14)
                        color: AppColors.primary
                    }
                    VelkText {
                        text: "مشاهده نمرات"
                        color: AppColors.primary
                        font.pixelSize: ResponsiveContext.textSize(11.5)
                        font.weight: Font.DemiBold
                        TapArea {
                            objectName: "studentGradesTap"
                            name: "مشاهده نمرات"
                            anchors.margins: -4
                            enabled: typeof row.openStudent === "function"
                            // A callback in a var property: qmllint cannot know that it is a function.
                            onActivated: row.openStudent() // qmllint disable type
                        }
                    }
                }
                VelkText {
                    visible: row.fatherName.length > 0
                    width: Math.min(implicitWidth, Math.max(0, linkRow.width - studentLink.width - linkRow.spacing))
                    text: "فرزند " + row.fatherName
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
                RejectedMark {
                    visible: row.rejected
                }
            }
            Row {
                visible: !row.first
                spacing: 6 * row._s
                VelkText {
                    text: row.lineLabel
                    color: AppTheme.secondaryText
                    font.pixelSize: ResponsiveContext.textSize(12.5)
                    font.weight: Font.DemiBold
                }
                RejectedMark {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.rejected
                }
            }
        }
        NoteButton {
            objectName: "noteButton"
            note: row.note
            dialogTitle: row.noteTitle
            hint: "نظر دبیر (اختیاری)"
            maxLength: 250
            action: text => row.form.setNote(row.index, text)
        }
        Rectangle {
            objectName: row.first ? "addLine" : "removeLine"
            Layout.preferredWidth: 30 * row._s
            Layout.preferredHeight: 30 * row._s
            radius: 10 * row._s
            readonly property color tone: row.first ? AppColors.primary : AppTheme.danger
            color: AppColors.withAlpha(tone, lineTap.pressed ? 0.2 : 0.1)
            Accessible.role: Accessible.Button
            Accessible.name: row.first ? "افزودن نمره" : "حذف نمره"
            VelkIcon {
                anchors.centerIn: parent
                name: row.first ? "add" : "remove"
                size: ResponsiveContext.f(18)
                color: parent.tone
            }
            TapArea {
                id: lineTap
                name: row.first ? "افزودن نمره" : "حذف نمره"
                frameRadius: 10 * row._s
                onActivated: {
                    if (row.first)
                        row.form.addLine(row.index)
                    else
                        row.form.removeLine(row.index)
                }
            }
        }
        GradeValueInput {
            // A row with room gives the scale's labels more.
            Layout.preferredWidth: (row.descriptive ? 118 : 74) * row._s
            value: row.descriptive ? row.sent : row.value
            rejected: row.rejected
            descriptive: row.descriptive
            descriptiveValues: row.descriptiveValues
            hint: row.valueHint
            onEdited: text => row.form.edit(row.index, row.descriptive, text)
        }
    }
}
