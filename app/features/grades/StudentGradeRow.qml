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
    required property string note
    required property string lineLabel
    required property string noteTitle

    required property GradeEntryModel form
    required property bool descriptive
    required property var descriptiveValues
    required property string valueHint
    // Opens the student's grades; null while that page does not exist.
    property var openStudent: null

    readonly property real _s: ResponsiveContext.scale
    readonly property bool first: line === 0

    objectName: "gradeRow"
    implicitHeight: layout.implicitHeight + 14 * _s

    // A cleared form empties the field that the user typed into.
    onValueChanged: {
        if (valueField.text !== row.value)
            valueField.text = row.value
    }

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
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -4
                            enabled: typeof row.openStudent === "function"
                            cursorShape: Qt.PointingHandCursor
                            // A callback in a var property: qmllint cannot know that it is a function.
                            onClicked: row.openStudent() // qmllint disable type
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
            }
            VelkText {
                visible: !row.first
                text: row.lineLabel
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(12.5)
                font.weight: Font.DemiBold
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
            MouseArea {
                id: lineTap
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (row.first)
                        row.form.addLine(row.index)
                    else
                        row.form.removeLine(row.index)
                }
            }
        }
        TextField {
            id: valueField
            objectName: "valueField"
            visible: !row.descriptive
            Layout.preferredWidth: 74 * row._s
            text: row.value
            placeholderText: row.valueHint
            placeholderTextColor: AppTheme.fieldHint
            horizontalAlignment: TextInput.AlignHCenter
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(14)
            font.weight: Font.Bold
            topPadding: 9 * row._s
            bottomPadding: 9 * row._s
            // Each character is judged on its own, also in a paste: what may not stand in a grade is dropped.
            onTextEdited: {
                const kept = row.form.setValue(row.index, valueField.text, valueField.cursorPosition)
                if (kept.text !== valueField.text) {
                    valueField.text = kept.text
                    valueField.cursorPosition = kept.cursor
                }
            }
            background: Rectangle {
                radius: 12 * row._s
                color: AppTheme.fieldFill
                border.color: valueField.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                border.width: valueField.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
            }
        }
        ComboBox {
            id: choiceBox
            objectName: "choiceBox"
            visible: row.descriptive
            Layout.preferredWidth: 118 * row._s
            model: row.descriptiveValues
            textRole: "label"
            valueRole: "value"
            currentIndex: indexOfValue(row.choice)
            displayText: currentIndex < 0 ? "انتخاب" : currentText
            font.pixelSize: ResponsiveContext.textSize(13)
            onActivated: index => {
                if (index >= 0)
                    row.form.setChoice(row.index, valueAt(index))
            }
        }
    }
}
