pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Account

// Signs in to a further account and saves it; with the switch on (the
// default) it becomes the session and both sheets close, otherwise the
// current session goes on and only this sheet closes.
SheetPanel {
    id: sheet
    objectName: "addAccountSheet"

    readonly property AddAccountForm form: AddAccountForm {
        state: AppState
        username: usernameField.text
        password: passwordField.text
        // Made active, the account's switch closes the saved-accounts sheet too.
        onAdded: Navigation.dismiss(sheet)
    }
    readonly property real _s2: ResponsiveContext.scale

    function submit(): void {
        sheet.forceActiveFocus()
        sheet.form.submit()
    }

    title: "افزودن حساب کاربری"
    icon: "person_add"

    Column {
        width: parent.width
        spacing: 14 * sheet._s2

        FormField {
            id: usernameField
            objectName: "addUsernameField"
            width: parent.width
            label: "نام کاربری"
            icon: "person"
            onAccepted: passwordField.input.forceActiveFocus()
        }
        FormField {
            id: passwordField
            objectName: "addPasswordField"
            width: parent.width
            label: "رمز عبور"
            icon: "lock"
            echoMode: TextInput.Password
            onAccepted: sheet.submit()
        }
        Item {
            width: parent.width
            height: 48 * sheet._s2
            VelkText {
                anchors.left: parent.left
                anchors.right: makeActiveSwitch.left
                anchors.verticalCenter: parent.verticalCenter
                text: "ورود به این حساب پس از افزودن"
                color: AppTheme.ink
                wrapMode: Text.WordWrap
                font.pixelSize: ResponsiveContext.textSize(14)
                font.weight: Font.DemiBold
            }
            Switch {
                id: makeActiveSwitch
                objectName: "makeActiveSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: sheet.form.makeActive
                palette.highlight: AppColors.primary
                onToggled: sheet.form.makeActive = checked
            }
        }
        BrandButton {
            objectName: "addButton"
            width: parent.width
            label: "افزودن"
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
