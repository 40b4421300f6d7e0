pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// Changes the signed-in account's password. The fields are checked only
// when the user sends; the saved account keeps the new password for the
// next start.
SheetPanel {
    id: sheet
    objectName: "changePasswordSheet"

    readonly property ChangePasswordForm form: ChangePasswordForm {
        state: AppState
        current: currentField.text
        next: nextField.text
        repeat: repeatField.text
        onChanged: Navigation.dismiss(sheet)
    }
    readonly property real _s2: ResponsiveContext.scale

    function submit(): void {
        if (!sheet.form.busy && sheet.form.validate()) {
            sheet.forceActiveFocus()
            sheet.form.submit()
        }
    }

    title: "تغییر رمز عبور"
    icon: "lock_reset"

    Column {
        width: parent.width
        spacing: 14 * sheet._s2

        FormField {
            id: currentField
            objectName: "currentPasswordField"
            width: parent.width
            label: "رمز عبور فعلی"
            icon: "lock"
            echoMode: TextInput.Password
            error: sheet.form.currentError
            onAccepted: nextField.input.forceActiveFocus()
        }
        FormField {
            id: nextField
            objectName: "newPasswordField"
            width: parent.width
            label: "رمز عبور جدید"
            icon: "key"
            echoMode: TextInput.Password
            error: sheet.form.nextError
            onAccepted: repeatField.input.forceActiveFocus()
        }
        FormField {
            id: repeatField
            objectName: "repeatPasswordField"
            width: parent.width
            label: "تکرار رمز جدید"
            icon: "key"
            echoMode: TextInput.Password
            error: sheet.form.repeatError
            onAccepted: sheet.submit()
        }
        BrandButton {
            objectName: "savePasswordButton"
            width: parent.width
            label: "ذخیره رمز جدید"
            icon: "check"
            loading: sheet.form.busy
            action: () => sheet.submit()
        }
        // Room under the button, so that its rounded foot is not clipped.
        Item {
            width: parent.width
            height: 4 * sheet._s2
        }
    }
}
