// Not bound: its components are instantiated by loaders and the navigation
// host of other files.
// Their ids are found by context there, which qmllint calls unqualified.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Auth

// Signs a user in, lists the accounts saved on this machine (resume by tap,
// forget by the delete button) and leads to the password recovery. Every
// action is a call of the session controller; the gate changes the page
// once signed in.
Rectangle {
    id: page
    objectName: "loginPage"

    property bool passwordHidden: true

    // The start-up report's mark (velk.startup.frame): the page is drawn.
    FirstFrameMark {
        page: "sign-in"
        ready: page.visible
    }

    readonly property authState auth: AppState.auth.state
    readonly property bool busy: auth.busy
    readonly property var accounts: auth.accounts
    readonly property real _s: ResponsiveContext.scale

    // The user name takes the keyboard at once: a desktop user starts typing.
    Component.onCompleted: Qt.callLater(() => usernameField.input.forceActiveFocus())
    // A wide and short window (a desktop) puts the brand block beside the form.
    readonly property bool wide: width >= 900 && width > height

    function submit(): void {
        if (page.busy || !form.validate())
            return
        page.forceActiveFocus()
        actions.login(form.username, form.password)
    }

    function useSavedAccount(username: string): void {
        if (!page.busy)
            actions.switchAccount(username)
    }

    color: AppTheme.pageBackground

    SignInForm {
        id: form
        username: usernameField.text
        password: passwordField.text
    }

    SignInActions {
        id: actions
        onLoginFinished: (ok, message) => {
            if (!ok)
                Snack.show(message, true)
        }
        onSwitchFinished: (ok, username, message) => {
            if (ok)
                return
            usernameField.text = username
            Snack.show(message, true)
        }
    }

    // The brand block: above the form on a narrow window, beside it (at the
    // start edge) on a wide and short one, so that a maximised desktop
    // window shows the whole form without scrolling.
    component BrandBlock: RoundedBox {
        id: block
        // Beside the form its content stands in the middle of the height.
        property bool centred: false
        readonly property real contentHeight: headerColumn.implicitHeight
        readonly property real _s: ResponsiveContext.scale
        // The radius of the corners turned to the form.
        readonly property real corner: 34 * block._s

        color: AppColors.primary
        gradientColors: AppColors.brandGradient
        gradientStart: AppColors.brandGradientStart
        gradientEnd: AppColors.brandGradientEnd

        Column {
            id: headerColumn
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: block.centred ? parent.verticalCenter : undefined
            y: 28 * block._s
            width: parent.width - 2 * ResponsiveContext.pagePadding
            spacing: 8 * block._s

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 108 * block._s
                height: width
                // Decoded as stored (256 px, twice the shown size), the
                // picture the splash decoded already.
                source: AppBrand.splashLogo
                fillMode: Image.PreserveAspectFit
            }
            VelkText {
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: AppBrand.platformTitle
                color: "white"
                font.pixelSize: ResponsiveContext.textSize(20)
                font.weight: Font.Bold
            }
            VelkText {
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "مدیریت ، اطلاع رسانی و آموزش هوشمند"
                color: AppColors.withAlpha(AppTheme.textOnBrand, 0.86)
                font.pixelSize: ResponsiveContext.textSize(13)
            }
        }
    }

    // Only the block of the window's shape is made: each is a gradient
    // shape with the logo and two lines.
    Loader {
        id: sideHeader
        objectName: "sideBrandBlock"
        active: page.wide
        visible: active
        // The start edge: the right in right to left.
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.round(parent.width * 0.4)
        sourceComponent: BrandBlock {
            id: sideBlock
            centred: true
            // The inner edge is rounded.
            topLeftRadius: LayoutMirroring.enabled ? sideBlock.corner : 0
            bottomLeftRadius: LayoutMirroring.enabled ? sideBlock.corner : 0
            topRightRadius: LayoutMirroring.enabled ? 0 : sideBlock.corner
            bottomRightRadius: LayoutMirroring.enabled ? 0 : sideBlock.corner
        }
    }

    Flickable {
        id: scroll
        objectName: "signInScroll"
        anchors.left: page.wide ? sideHeader.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentHeight: Math.max(height, body.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onMovementStarted: page.forceActiveFocus()

        Column {
            id: body
            width: scroll.width
            // Beside the brand block the form stands in the middle of the height.
            topPadding: page.wide ? Math.max(0, (scroll.height - contentColumn.implicitHeight - ResponsiveContext.pagePadding) / 2) : 0

            Loader {
                objectName: "topBrandBlock"
                active: !page.wide
                visible: active
                width: parent.width
                sourceComponent: BrandBlock {
                    id: topBlock
                    height: topBlock.contentHeight + 90 * topBlock._s
                    bottomLeftRadius: topBlock.corner
                    bottomRightRadius: topBlock.corner
                }
            }

            ContentWidth {
                width: parent.width
                height: contentColumn.implicitHeight + ResponsiveContext.pagePadding + contentColumn.y

                Column {
                    id: contentColumn
                    // Drawn higher than its place so the card overlaps the header
                    // above it; beside the brand block it keeps the page margin.
                    y: page.wide ? ResponsiveContext.pagePadding : -34 * page._s
                    x: ResponsiveContext.pagePadding
                    width: parent.width - 2 * ResponsiveContext.pagePadding
                    spacing: 14 * page._s

                    VelkCard {
                        width: parent.width

                        Column {
                            width: parent.width
                            spacing: 14 * page._s

                            VelkText {
                                objectName: "signInTitle"
                                text: "ورود به حساب کاربری"
                                color: AppTheme.ink
                                font.pixelSize: ResponsiveContext.textSize(18)
                                font.weight: Font.Bold
                            }
                            VelkText {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: "نام کاربری و رمز عبور خود را وارد کنید"
                                color: AppTheme.secondaryText
                                font.pixelSize: ResponsiveContext.textSize(13)
                            }
                            FormField {
                                id: usernameField
                                objectName: "usernameField"
                                width: parent.width
                                label: "نام کاربری"
                                hint: "کد ملی یا نام کاربری"
                                icon: "person"
                                error: form.usernameError
                                input.inputMethodHints: Qt.ImhNoPredictiveText
                                onAccepted: passwordField.input.forceActiveFocus()
                            }
                            FormField {
                                id: passwordField
                                objectName: "passwordField"
                                width: parent.width
                                label: "رمز عبور"
                                icon: "lock"
                                error: form.passwordError
                                echoMode: page.passwordHidden ? TextInput.Password : TextInput.Normal
                                input.inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                onAccepted: page.submit()
                                trailing: Component {
                                    ButtonBase {
                                        objectName: "eyeButton"
                                        background: null
                                        frameRadius: 10
                                        implicitWidth: 36 * page._s
                                        implicitHeight: 36 * page._s
                                        onClicked: page.passwordHidden = !page.passwordHidden
                                        // The button stretches its content item; the
                                        // glyph keeps its square in the middle of it.
                                        contentItem: Item {
                                            VelkIcon {
                                                objectName: "eyeIcon"
                                                anchors.centerIn: parent
                                                name: page.passwordHidden ? "visibility" : "visibility_off"
                                                color: AppTheme.secondaryText
                                                size: ResponsiveContext.f(20)
                                            }
                                        }
                                    }
                                }
                            }
                            ButtonBase {
                                objectName: "forgotButton"
                                anchors.left: parent.left
                                LayoutMirroring.enabled: false
                                flat: true
                                text: "رمز عبور را فراموش کرده‌اید؟"
                                font.weight: AppTheme.textButtonWeight
                                // A flat button draws its text in windowText.
                                palette.buttonText: AppColors.primary
                                palette.windowText: AppColors.primary
                                onClicked: Navigation.push("qrc:/Velk/Features/Auth/ForgotPasswordPage.qml")
                            }
                            BrandButton {
                                objectName: "loginButton"
                                width: parent.width
                                buttonHeight: 54
                                label: "ورود"
                                icon: "login"
                                loading: page.busy
                                action: page.busy ? null : () => page.submit()
                            }
                        }
                    }

                    // Why the last sign-in failed, when saved accounts exist.
                    Rectangle {
                        objectName: "errorCard"
                        visible: page.auth.hasError && page.accounts.length > 0
                        width: parent.width
                        height: visible ? errorRow.implicitHeight + 24 * page._s : 0
                        radius: 16 * page._s
                        color: AppTheme.warningTint
                        border.color: AppTheme.warningBorder
                        border.width: 1

                        Row {
                            id: errorRow
                            anchors.centerIn: parent
                            width: parent.width - 24 * page._s
                            spacing: 8 * page._s

                            VelkIcon {
                                name: "info"
                                color: AppTheme.warningIcon
                                size: ResponsiveContext.f(20)
                            }
                            VelkText {
                                objectName: "errorText"
                                width: parent.width - 30 * page._s
                                wrapMode: Text.WordWrap
                                text: DisplayText.shown(page.auth.error)
                                color: AppTheme.warningText
                                font.pixelSize: ResponsiveContext.textSize(13)
                            }
                        }
                    }

                    VelkCard {
                        objectName: "savedAccountsCard"
                        visible: page.accounts.length > 0
                        width: parent.width

                        Column {
                            width: parent.width
                            spacing: 10 * page._s

                            SectionHeader {
                                width: parent.width
                                title: "حساب‌های ثبت‌شده"
                                icon: "switch_account"
                            }
                            Repeater {
                                model: page.accounts
                                delegate: Item {
                                    id: row
                                    required property savedAccount modelData
                                    objectName: "savedAccount_" + modelData.username
                                    width: parent ? parent.width : 0
                                    height: 60 * page._s

                                    TapArea {
                                        name: row.modelData.displayName
                                        enabled: !page.busy
                                        onActivated: page.useSavedAccount(row.modelData.username)
                                    }
                                    Rectangle {
                                        id: avatar
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.left: parent.left
                                        width: 44 * page._s
                                        height: width
                                        radius: 12 * page._s
                                        color: AppColors.towardWhite(AppColors.primary, 0.92)

                                        VelkIcon {
                                            anchors.centerIn: parent
                                            name: "person"
                                            color: AppColors.primary
                                            size: ResponsiveContext.f(22)
                                        }
                                    }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.left: avatar.right
                                        anchors.right: removeButton.left
                                        anchors.leftMargin: 12 * page._s
                                        anchors.rightMargin: 8 * page._s

                                        VelkText {
                                            width: parent.width
                                            elide: Text.ElideRight
                                            text: row.modelData.displayName
                                            color: AppTheme.ink
                                            font.pixelSize: ResponsiveContext.textSize(14)
                                            font.weight: Font.Bold
                                        }
                                        VelkText {
                                            width: parent.width
                                            elide: Text.ElideRight
                                            text: row.modelData.subtitle
                                            color: AppTheme.secondaryText
                                            font.pixelSize: ResponsiveContext.textSize(12)
                                        }
                                    }
                                    ButtonBase {
                                        id: removeButton
                                        objectName: "removeAccount"
                                        background: null
                                        frameRadius: 10
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.right: parent.right
                                        width: 40 * page._s
                                        height: width
                                        enabled: !page.busy
                                        onClicked: actions.removeAccount(row.modelData.username)
                                        contentItem: VelkIcon {
                                            objectName: "removeIcon"
                                            name: "delete"
                                            color: AppTheme.danger
                                            size: ResponsiveContext.f(20)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    VelkText {
                        objectName: "signInFooter"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: AppBrand.signature
                        color: AppTheme.muted
                        font.pixelSize: ResponsiveContext.textSize(12)
                    }
                }
            }
        }
    }
}
