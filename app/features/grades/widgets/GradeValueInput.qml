pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// The value of a grade being entered or edited: in a descriptive group the
// kit's drop-down of the scale's values, else a centred field that keeps
// only what may stand in a grade (digits, the full stop, "غ" and "م"), also
// of a paste. `value` is what the owner holds; `edited` hands back the kept
// text or the chosen value (a choice of nothing is ignored). An optional
// `label` stands above it. `clearable` puts "انتخاب" first in the scale, for
// a form where an emptied value deletes the grade.
Column {
    id: input

    property bool descriptive: false
    property var descriptiveValues: []
    property string value
    property string hint
    property string label
    property bool rejected: false
    property bool clearable: false
    // Whether the field has the focus of its scope (a sheet's first field).
    property bool takesFocus: false
    readonly property alias field: valueField

    signal edited(string text)

    // The scale's entries, after "انتخاب" when the value may be emptied.
    readonly property var _entries: {
        if (!input.clearable)
            return input.descriptiveValues
        const entries = [{ label: "انتخاب", value: "" }]
        for (const entry of input.descriptiveValues)
            entries.push(entry)
        return entries
    }

    readonly property real _s: ResponsiveContext.scale

    spacing: 6 * _s

    // A value set from outside (a cleared form) replaces what the field shows.
    onValueChanged: {
        if (valueField.text !== input.value)
            valueField.text = input.value
    }

    VelkText {
        width: parent.width
        visible: input.label.length > 0 && !input.descriptive
        text: input.label
        color: AppTheme.fieldLabel
        font.pixelSize: ResponsiveContext.textSize(13)
        font.weight: Font.DemiBold
    }

    TextField {
        id: valueField
        objectName: "valueField"
        visible: !input.descriptive
        focus: input.takesFocus
        width: parent.width
        text: input.value
        placeholderText: input.hint
        placeholderTextColor: AppTheme.fieldHint
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        color: AppTheme.ink
        font.pixelSize: ResponsiveContext.textSize(14)
        font.weight: Font.Bold
        topPadding: 9 * input._s
        bottomPadding: 9 * input._s
        Accessible.name: input.label.length > 0 ? input.label : input.hint
        // Each character is judged on its own, also in a paste: what may not stand in a grade is dropped.
        onTextEdited: {
            const kept = TextRules.gradeValue(valueField.text, valueField.cursorPosition)
            if (kept.text !== valueField.text) {
                valueField.text = kept.text
                valueField.cursorPosition = kept.cursor
            }
            input.edited(kept.text)
        }
        background: Rectangle {
            radius: 12 * input._s
            color: AppTheme.fieldFill
            border.color: valueField.activeFocus ? AppColors.primary : input.rejected ? AppTheme.danger : AppTheme.fieldBorder
            border.width: valueField.activeFocus || input.rejected ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
        }
        FocusFrame {
            shown: valueField.activeFocus
            radius: 12 * input._s
        }
    }

    DropDownField {
        objectName: "choiceField"
        visible: input.descriptive
        width: parent.width
        label: input.label.length > 0 ? "نمره" : ""
        hint: "انتخاب"
        model: input._entries
        textRole: "label"
        valueRole: "value"
        value: TextRules.trimmed(input.value)
        onChosen: value => {
            if (value !== undefined && value !== null)
                input.edited(String(value))
        }
    }
}
