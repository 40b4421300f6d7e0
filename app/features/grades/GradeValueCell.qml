pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Grades

// The value of one line of a grade form: in a descriptive group the kit
// drop-down of the group's values (hint "انتخاب"), otherwise a centred text
// field that lets through only what may stand in a grade, also in a paste.
// Both write through the form's model, which holds the line.
Item {
    id: cell

    required property GradeLinesModel form
    required property int rowIndex
    // The line's typed value, and the value a save sends (the choice, else the typed text).
    required property string value
    required property string sent
    property bool rejected: false
    property bool descriptive: false
    property var descriptiveValues: []
    property string valueHint
    // The drop-down's width in design units; a row with room gives the scale's labels more.
    property real choiceWidth: 118

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: (descriptive ? choiceWidth : 74) * _s
    implicitHeight: descriptive ? choiceField.implicitHeight : valueField.implicitHeight

    // A cleared or reloaded form changes the field under the user's hands only where it differs.
    onValueChanged: {
        if (valueField.text !== cell.value)
            valueField.text = cell.value
    }

    TextField {
        id: valueField
        objectName: "valueField"
        visible: !cell.descriptive
        width: parent.width
        text: cell.value
        placeholderText: cell.valueHint
        placeholderTextColor: AppTheme.fieldHint
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        color: AppTheme.ink
        font.pixelSize: ResponsiveContext.textSize(14)
        font.weight: Font.Bold
        topPadding: 9 * cell._s
        bottomPadding: 9 * cell._s
        // Each character is judged on its own, also in a paste: what may not stand in a grade is dropped.
        onTextEdited: {
            const kept = cell.form.setValue(cell.rowIndex, valueField.text, valueField.cursorPosition)
            if (kept.text !== valueField.text) {
                valueField.text = kept.text
                valueField.cursorPosition = kept.cursor
            }
        }
        background: Rectangle {
            radius: 12 * cell._s
            color: AppTheme.fieldFill
            border.color: valueField.activeFocus ? AppColors.primary : cell.rejected ? AppTheme.danger : AppTheme.fieldBorder
            border.width: valueField.activeFocus || cell.rejected ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
        }
        FocusFrame {
            shown: valueField.activeFocus
            radius: 12 * cell._s
        }
    }
    DropDownField {
        id: choiceField
        objectName: "choiceField"
        visible: cell.descriptive
        width: parent.width
        hint: "انتخاب"
        model: cell.descriptiveValues
        textRole: "label"
        valueRole: "value"
        value: cell.sent
        // A choice of nothing is ignored.
        onChosen: value => {
            if (value !== undefined && value !== null)
                cell.form.setChoice(cell.rowIndex, value)
        }
    }
}
