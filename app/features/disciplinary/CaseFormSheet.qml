pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Disciplinary

// The case form in a bottom sheet, at most 90 % of the window high: the
// student (fixed when editing), the cause, the description and, for a new
// case, the text message to the family. A save closes the sheet with true;
// a failure keeps it open with its entries. The checks and the request are
// CaseForm's.
SheetPanel {
    id: sheet

    property double classId: 0
    // The case to edit, or null for a new one.
    property var editing: null
    property double startStudent: 0

    objectName: "caseFormSheet"
    maxHeightRatio: 0.9
    title: form.title
    icon: "shield"

    CaseForm {
        id: form
        state: AppState
        // The two ids are qint64 properties, a type Qt 6.4's qmllint does not know.
        classId: sheet.classId // qmllint disable type
        editing: sheet.editing
        startStudent: sheet.startStudent // qmllint disable type
        description: descriptionField.text
        onSaved: Navigation.finish(sheet, true)
    }

    Column {
        width: parent.width
        spacing: 14 * sheet._s

        SkeletonBox {
            objectName: "formStudentsLoading"
            width: parent.width
            visible: form.students.loading
            boxHeight: 52
            radius: 14
        }
        DropDownField {
            objectName: "formStudent"
            width: parent.width
            visible: form.students.ready
            enabled: !form.isEditing
            label: "دانش\u200cآموز"
            icon: "person"
            model: form.studentOptions
            textRole: "fullname"
            valueRole: "id"
            value: form.studentId
            onChosen: value => form.chooseStudent(value)
        }

        SkeletonBox {
            objectName: "formCausesLoading"
            width: parent.width
            visible: form.causes.loading
            boxHeight: 52
            radius: 14
        }
        DropDownField {
            objectName: "formCause"
            width: parent.width
            visible: form.causes.ready
            label: "علت"
            icon: "warning"
            model: form.causeOptions
            textRole: "name"
            valueRole: "id"
            value: form.causeId
            onChosen: value => form.chooseCause(value)
        }

        Column {
            width: parent.width
            spacing: 6 * sheet._s
            VelkText {
                text: "توضیحات"
                color: AppTheme.fieldLabel
                font.pixelSize: ResponsiveContext.textSize(13)
                font.weight: Font.DemiBold
            }
            ScrollView {
                width: parent.width
                height: descriptionField.font.pixelSize * 1.6 * 4 + descriptionField.topPadding + descriptionField.bottomPadding
                TextArea {
                    id: descriptionField
                    objectName: "formDescription"
                    text: form.startDescription
                    placeholderText: "شرح مورد انضباطی (اختیاری)"
                    placeholderTextColor: AppTheme.fieldHint
                    wrapMode: TextEdit.Wrap
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    padding: 12 * sheet._s
                    background: Rectangle {
                        radius: AppTheme.fieldRadius * sheet._s
                        color: AppTheme.fieldFill
                        border.color: descriptionField.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                        border.width: descriptionField.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
                    }
                }
            }
        }

        Item {
            objectName: "smsRow"
            width: parent.width
            visible: !form.isEditing
            height: smsSwitch.implicitHeight
            VelkText {
                anchors.left: parent.left
                anchors.right: smsSwitch.left
                anchors.verticalCenter: parent.verticalCenter
                text: "ارسال پیامک به خانواده"
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.DemiBold
            }
            Switch {
                id: smsSwitch
                objectName: "smsSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: form.sendSms
                onToggled: form.sendSms = checked
            }
        }

        BrandButton {
            objectName: "submitCase"
            width: parent.width
            buttonHeight: 54
            label: form.submitLabel
            icon: "check"
            loading: form.busy
            action: () => form.submit()
        }
    }
}
