pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The dashboard tab until the dashboard exists: its name and the user's.
Rectangle {
    id: page
    objectName: "dashboardTab"

    readonly property real _s: ResponsiveContext.scale

    color: AppTheme.pageBackground

    // The start-up report's mark (velk.startup.frame): the dashboard is
    // drawn with its data (here the user's name, known with the session).
    FirstFrameMark {
        page: "dashboard"
        ready: page.visible
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.pagePadding, 420 * page._s)
        spacing: 10 * page._s

        Text {
            objectName: "dashboardTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "داشبورد"
            color: AppTheme.secondaryText
            font.family: AppTheme.fontFamily
            font.pixelSize: ResponsiveContext.textSize(AppTheme.titleMedium)
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "dashboardUserName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppState.auth.state.session.user.fullname
            color: AppTheme.ink
            font.family: AppTheme.fontFamily
            font.pixelSize: ResponsiveContext.textSize(22)
            font.weight: Font.Bold
        }
    }
}
