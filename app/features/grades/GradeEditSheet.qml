pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Grades

// The edit sheet of one grade: the value (the descriptive scale's drop-down
// or the filtered field labelled with the category's maximum), the
// category, the date and the note. The fields start from the grade as it
// was loaded. "ذخیره تغییرات" sends at once and shows its spinner while
// the edit is on its way; the fields stay editable, and the sheet closes
// once the edit is saved, unless something was changed meanwhile, which
// stays for the next save. A failure keeps the sheet with its entries.
SheetPanel {
    id: sheet

    required property studentCourseGrades grades
    required property editableGrade grade
    required property StudentGradesEditor editor

    readonly property bool saving: sheet.editor.writing.indexOf(sheet.grade.id) >= 0

    function save(): void {
        sheet.editor.update(form)
    }

    objectName: "gradeEditSheet"
    maxHeightRatio: 0.92
    title: "ویرایش نمره"
    icon: "edit"

    GradeEditForm {
        id: form
        grades: sheet.grades
        grade: sheet.grade
    }

    Connections {
        target: sheet.editor
        function onUpdateFinished(gradeId: var, ok: bool, revision: int): void {
            if (gradeId === sheet.grade.id && ok && revision === form.revision)
                Navigation.finish(sheet, true)
        }
    }

    Column {
        width: parent.width
        spacing: 14 * sheet._s

        Column {
            width: parent.width
            spacing: 4 * sheet._s
            GradeValueInput {
                id: valueInput
                objectName: "editValue"
                width: parent.width
                descriptive: form.descriptive
                descriptiveValues: form.descriptiveValues
                value: form.value
                label: form.valueLabel
                // Typing starts in the value when the sheet opens.
                takesFocus: true
                onEdited: text => {
                    if (form.descriptive)
                        form.chooseValue(text)
                    else
                        form.setValue(text, text.length)
                }
            }
            VelkText {
                width: parent.width
                visible: !form.descriptive
                text: "برای غیبت «غ» و برای غیبت موجه «م» وارد کنید"
                wrapMode: Text.Wrap
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }

        DropDownField {
            objectName: "editCategory"
            width: parent.width
            label: "نوع نمره"
            icon: "list"
            model: form.categories
            textRole: "name"
            valueRole: "cgid"
            value: form.cgid
            onChosen: value => form.chooseCategory(value)
        }

        Column {
            width: parent.width
            spacing: 4 * sheet._s
            JalaliDateField {
                objectName: "editDate"
                width: parent.width
                label: "تاریخ نمره"
                icon: "calendar_event"
                value: form.date
                emptyText: "نامشخص"
                changedAction: date => form.pickDate(date)
            }
            VelkText {
                objectName: "editDateNotice"
                width: parent.width
                visible: form.dateUnknown
                text: form.dateNotice
                wrapMode: Text.Wrap
                color: AppTheme.warningText
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }

        Column {
            width: parent.width
            spacing: 6 * sheet._s
            VelkText {
                text: "نظر دبیر"
                color: AppTheme.fieldLabel
                font.pixelSize: ResponsiveContext.textSize(13)
                font.weight: Font.DemiBold
            }
            ScrollView {
                width: parent.width
                height: noteField.font.pixelSize * 1.6 * 3 + noteField.topPadding + noteField.bottomPadding
                TextArea {
                    id: noteField
                    objectName: "editNote"
                    text: form.note
                    placeholderText: "اختیاری"
                    placeholderTextColor: AppTheme.fieldHint
                    wrapMode: TextEdit.Wrap
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    padding: 12 * sheet._s
                    // At most 250 characters: of a paste only what fits is kept.
                    onTextChanged: {
                        const held = TextRules.limit(form.note, noteField.text, form.noteMaxLength)
                        if (held.text !== noteField.text) {
                            noteField.text = held.text
                            noteField.cursorPosition = held.cursor
                        }
                        form.note = noteField.text
                    }
                    background: Rectangle {
                        radius: AppTheme.fieldRadius * sheet._s
                        color: AppTheme.fieldFill
                        border.color: noteField.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                        border.width: noteField.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
                    }
                }
            }
            VelkText {
                objectName: "editNoteCounter"
                width: parent.width
                text: TextRules.counter(noteField.text, form.noteMaxLength)
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }

        BrandButton {
            objectName: "saveEdit"
            width: parent.width
            label: "ذخیره تغییرات"
            icon: "save"
            loading: sheet.saving
            action: () => sheet.save()
        }
    }
}
