pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Auth

// The account tab until the account page exists: the user's name and the
// sign-out button.
Rectangle {
    id: page
    objectName: "accountTab"

    readonly property real _s: ResponsiveContext.scale

    color: AppTheme.pageBackground

    SignInActions {
        id: actions
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.pagePadding, 420 * page._s)
        spacing: 16 * page._s

        VelkText {
            objectName: "userName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppState.auth.state.session.user.fullname
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(22)
            font.weight: Font.Bold
        }
        BrandButton {
            objectName: "signOutButton"
            width: parent.width
            label: "خروج"
            icon: "arrow_back"
            action: () => actions.logout()
        }
    }
}
