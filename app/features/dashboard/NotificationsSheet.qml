pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// The user's notifications, fetched anew at every opening (the provider
// goes when the sheet goes). Opening it marks nothing as read.
SheetPanel {
    id: sheet
    objectName: "notificationsSheet"

    readonly property real _s2: ResponsiveContext.scale
    readonly property var _items: notifications.hasValue ? notifications.value : []

    maxHeightRatio: 0.75
    title: "اعلان‌ها"
    icon: "notifications_active"

    Watch {
        id: notifications
        provider: "notificationsProvider"
    }

    Column {
        id: tilesColumn
        width: parent.width
        spacing: 10 * sheet._s2

        LoadingList {
            objectName: "notificationsLoading"
            width: parent.width
            visible: notifications.loading
            rowCount: 3
            rowHeight: 60
        }
        ErrorState {
            objectName: "notificationsError"
            width: parent.width
            visible: !notifications.loading && notifications.hasError
            message: notifications.errorText
            retry: () => notifications.invalidate()
        }
        EmptyState {
            objectName: "notificationsEmpty"
            width: parent.width
            visible: notifications.hasValue && !notifications.hasError && sheet._items.length === 0
            message: "اعلان جدیدی ندارید"
            icon: "notifications_off"
        }
        Repeater {
            model: notifications.hasError ? [] : sheet._items
            delegate: NotificationTile {
                required property var modelData
                width: tilesColumn.width
                item: modelData
            }
        }
    }
}
