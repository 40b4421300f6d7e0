pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Auth

// Asks the school's server to send the password by text message to the
// mobile number on record. Signs nobody in.
Rectangle {
    id: page
    objectName: "forgotPasswordPage"

    property bool sending: false
    property string result

    readonly property real _s: ResponsiveContext.scale

    // The user name takes the keyboard at once: a desktop user starts typing.
    Component.onCompleted: Qt.callLater(() => usernameField.input.forceActiveFocus())

    function submit(): void {
        if (page.sending || !form.validate())
            return
        page.forceActiveFocus()
        page.sending = true
        page.result = ""
        actions.forgotPassword(form.username)
    }

    color: AppTheme.pageBackground

    SignInForm {
        id: form
        withPassword: false
        username: usernameField.text
    }

    SignInActions {
        id: actions
        onForgotFinished: (ok, result, message) => {
            page.sending = false
            page.result = ok ? result : ""
            Snack.show(message, !ok)
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "بازیابی رمز عبور"
        subtitle: "رمز عبور به شماره موبایل ثبت‌شده پیامک می‌شود"
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.pagePadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                VelkCard {
                    width: parent.width

                    Column {
                        width: parent.width
                        spacing: 14 * page._s

                        Rectangle {
                            objectName: "recoveryBadge"
                            // The start edge: the right in right to left.
                            anchors.left: parent.left
                            width: 64 * page._s
                            height: width
                            radius: 18 * page._s
                            color: AppTheme.accentOrangeTint

                            VelkIcon {
                                anchors.centerIn: parent
                                name: "sms"
                                color: AppTheme.accentOrange
                                size: ResponsiveContext.f(30)
                            }
                        }
                        VelkText {
                            text: "نام کاربری خود را وارد کنید"
                            color: AppTheme.ink
                            font.pixelSize: ResponsiveContext.textSize(17)
                            font.weight: Font.Bold
                        }
                        VelkText {
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "رمز عبور برای شماره موبایلی که در مدرسه ثبت شده ارسال می‌شود. در صورت نداشتن شماره معتبر با معاون مدرسه تماس بگیرید."
                            color: AppTheme.secondaryText
                            font.pixelSize: ResponsiveContext.textSize(13)
                            lineHeight: 1.4
                        }
                        FormField {
                            id: usernameField
                            objectName: "usernameField"
                            width: parent.width
                            label: "نام کاربری"
                            hint: "کد ملی یا نام کاربری"
                            icon: "person"
                            error: form.usernameError
                            onAccepted: page.submit()
                        }
                        BrandButton {
                            objectName: "sendButton"
                            width: parent.width
                            buttonHeight: 54
                            label: "ارسال رمز عبور"
                            icon: "send"
                            loading: page.sending
                            action: page.sending ? null : () => page.submit()
                        }
                    }
                }

                Rectangle {
                    objectName: "resultCard"
                    visible: page.result.length > 0
                    width: parent.width
                    height: visible ? resultRow.implicitHeight + 24 * page._s : 0
                    radius: 16 * page._s
                    color: AppTheme.successTint
                    border.color: AppTheme.successBorder
                    border.width: 1

                    Row {
                        id: resultRow
                        anchors.centerIn: parent
                        width: parent.width - 24 * page._s
                        spacing: 8 * page._s

                        VelkIcon {
                            name: "check_circle"
                            color: AppTheme.success
                            size: ResponsiveContext.f(20)
                        }
                        VelkText {
                            objectName: "resultText"
                            width: parent.width - 30 * page._s
                            wrapMode: Text.WordWrap
                            text: DisplayText.shown(page.result)
                            color: AppTheme.successText
                            font.pixelSize: ResponsiveContext.textSize(14)
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
