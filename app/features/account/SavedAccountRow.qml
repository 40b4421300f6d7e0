pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// One saved account: the avatar square, the name and the subtitle. The
// active row (the session's account) is tinted and marked "فعال" and does
// nothing; any other row switches on a tap and has the forget button.
RoundedBox {
    id: row

    property accountRow account
    property bool busy: false
    signal switchRequested()
    signal forgetRequested()

    readonly property real _s: ResponsiveContext.scale
    readonly property bool active: account.active

    implicitHeight: 68 * _s
    radius: 16 * _s
    color: active ? AppColors.towardWhite(AppColors.primary, 0.92) : AppTheme.fieldFill
    borderColor: active ? AppColors.primary : AppTheme.hairline
    borderWidth: 1

    TapArea {
        objectName: "accountRowTap"
        enabled: !row.active && !row.busy
        frameRadius: row.radius
        onActivated: row.switchRequested()
    }

    Rectangle {
        id: avatar
        anchors.left: parent.left
        anchors.leftMargin: 12 * row._s
        anchors.verticalCenter: parent.verticalCenter
        width: 42 * row._s
        height: 42 * row._s
        radius: 12 * row._s
        color: AppColors.withAlpha(AppColors.primary, row.active ? 0.16 : 0.08)
        VelkIcon {
            anchors.centerIn: parent
            name: "person"
            color: AppColors.primary
            size: ResponsiveContext.f(22)
        }
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 12 * row._s
        anchors.right: trailing.left
        anchors.rightMargin: 10 * row._s
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * row._s
        VelkText {
            objectName: "accountName"
            width: parent.width
            text: row.account.displayName
            color: AppTheme.ink
            maximumLineCount: 1
            font.pixelSize: ResponsiveContext.textSize(14.5)
            font.weight: Font.Bold
        }
        VelkText {
            width: parent.width
            text: row.account.subtitle
            color: AppTheme.secondaryText
            maximumLineCount: 1
            font.pixelSize: ResponsiveContext.textSize(12)
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 10 * row._s
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * row._s

        PillBadge {
            objectName: "activeBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: row.active
            text: "فعال"
            color: AppColors.primary
            bold: true
        }
        VelkIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.active
            name: "login"
            color: AppColors.primary
            size: ResponsiveContext.f(20)
        }
        Item {
            objectName: "forgetButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.active
            width: 40 * row._s
            height: 40 * row._s
            opacity: row.busy ? 0.4 : 1
            VelkIcon {
                anchors.centerIn: parent
                name: "delete"
                color: AppTheme.danger
                size: ResponsiveContext.f(20)
            }
            TapArea {
                enabled: !row.busy
                onActivated: row.forgetRequested()
            }
        }
    }
}
