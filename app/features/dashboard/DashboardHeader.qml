pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// The gradient header: the bell with its badge, the school's name over
// the greeting, and the initials avatar that leads to the account tab.
Item {
    id: header
    objectName: "dashboardHeader"

    required property dashboardView view
    // Raised once the notifications sheet has closed, however it closed.
    signal notificationsClosed()

    readonly property real _s: ResponsiveContext.scale

    function _openNotifications(): void {
        // The header is the connection's receiver: a sheet that closes
        // after the header went raises nothing.
        Dashboard.showNotificationsSheet().finished.connect(header, header._sheetFinished)
    }

    function _sheetFinished(hasResult: bool, result: var): void {
        header.notificationsClosed()
    }

    implicitHeight: row.implicitHeight + 36 * _s

    RoundedBox {
        anchors.fill: parent
        topLeftRadius: 0
        topRightRadius: 0
        bottomLeftRadius: 28 * header._s
        bottomRightRadius: 28 * header._s
        gradientColors: AppColors.brandGradient
        gradientStart: AppColors.brandGradientStart
        gradientEnd: AppColors.brandGradientEnd
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: ResponsiveContext.pagePadding
        anchors.rightMargin: ResponsiveContext.pagePadding
        spacing: 12 * header._s

        Item {
            id: bell
            objectName: "notificationBell"
            Layout.preferredWidth: 44 * header._s
            Layout.preferredHeight: 44 * header._s

            Rectangle {
                anchors.fill: parent
                radius: 15 * header._s
                color: bellArea.pressed ? AppColors.withAlpha(AppTheme.textOnBrand, 0.28) : AppColors.withAlpha(AppTheme.textOnBrand, 0.16)
                border.color: AppColors.withAlpha(AppTheme.textOnBrand, 0.22)
                VelkIcon {
                    anchors.centerIn: parent
                    name: "notifications"
                    size: 24 * header._s
                    color: AppTheme.textOnBrand
                }
            }
            Rectangle {
                objectName: "notificationBadge"
                visible: header.view.badge.length > 0
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: -5 * header._s
                anchors.rightMargin: -5 * header._s
                height: 20 * header._s
                width: Math.max(height, badgeText.implicitWidth + 10 * header._s)
                radius: height / 2
                color: AppTheme.danger
                border.color: AppTheme.textOnBrand
                border.width: 1.5
                VelkText {
                    id: badgeText
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    text: header.view.badge
                    color: AppTheme.textOnBrand
                    font.pixelSize: ResponsiveContext.textSize(10.5)
                    font.weight: Font.Bold
                }
            }
            TapArea {
                id: bellArea
                objectName: "bellTap"
                name: "اعلان\u200cها"
                frameRadius: 15 * header._s
                onActivated: header._openNotifications()
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 4 * header._s
            VelkText {
                objectName: "headerTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: header.view.title
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.textOnBrand
                font.pixelSize: ResponsiveContext.textSize(17)
                font.weight: Font.Bold
            }
            VelkText {
                objectName: "headerGreeting"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: header.view.greetingLine
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.withAlpha(AppTheme.textOnBrand, 0.85)
                font.pixelSize: ResponsiveContext.textSize(13)
            }
        }

        Rectangle {
            objectName: "initialsAvatar"
            Layout.preferredWidth: 46 * header._s
            Layout.preferredHeight: 46 * header._s
            radius: width / 2
            color: AppTheme.surface
            VelkText {
                objectName: "initialsText"
                anchors.centerIn: parent
                text: header.view.initials
                color: AppColors.primary
                font.pixelSize: ResponsiveContext.textSize(16)
                font.weight: Font.Bold
            }
            TapArea {
                objectName: "avatarTap"
                name: "حساب کاربری"
                frameRadius: width / 2
                onActivated: AppState.shellTab = 0
            }
        }
    }
}
