pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Dashboard

// The user's notifications, fetched anew at every opening (the provider
// goes when the sheet goes). Opening it marks nothing as read.
SheetPanel {
    id: sheet
    objectName: "notificationsSheet"

    readonly property NotificationsController controller: NotificationsController {
        state: AppState
    }
    readonly property ScreenRead notifications: controller.notifications
    readonly property real _s2: ResponsiveContext.scale

    maxHeightRatio: 0.75
    title: "اعلان‌ها"
    icon: "notifications_active"

    Column {
        id: tilesColumn
        width: parent.width
        spacing: 10 * sheet._s2

        LoadingList {
            objectName: "notificationsLoading"
            width: parent.width
            visible: sheet.notifications.loading
            rowCount: 3
            rowHeight: 60
        }
        ErrorState {
            objectName: "notificationsError"
            width: parent.width
            visible: sheet.notifications.failed
            message: sheet.notifications.errorText
            retry: () => sheet.notifications.retry()
        }
        EmptyState {
            objectName: "notificationsEmpty"
            width: parent.width
            visible: sheet.notifications.empty
            message: "اعلان جدیدی ندارید"
            icon: "notifications_off"
        }
        ListView {
            id: tiles
            objectName: "notificationsList"
            width: parent.width
            visible: sheet.notifications.ready
            height: visible ? Math.min(contentHeight, sheet.contentMaxHeight) : 0
            spacing: 10 * sheet._s2
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            currentIndex: -1
            model: sheet.notifications.ready ? sheet.controller.items : []
            ScrollBar.vertical: ScrollBar { policy: tiles.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            delegate: NotificationTile {
                required property notificationItem modelData
                width: tiles.width
                item: modelData
                look: sheet.controller.tileStyle(modelData.kind, AppColors.primary)
            }
        }
    }
}
