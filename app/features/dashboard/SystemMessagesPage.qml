pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// Every school message of the dashboard, whole, newest first as the
// server sent them.
Rectangle {
    id: page
    objectName: "systemMessagesPage"

    property var messages: []

    readonly property real _s: ResponsiveContext.scale

    color: AppTheme.pageBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BrandHeader {
            Layout.fillWidth: true
            title: "پیام‌های سیستم"
        }

        EmptyState {
            objectName: "messagesEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.messages.length === 0
            message: "در حال حاضر پیام سیستمی برای نمایش وجود ندارد."
            icon: "campaign_outline"
        }

        ListView {
            id: list
            objectName: "messagesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.messages.length > 0
            clip: true
            model: page.messages
            spacing: 12 * page._s
            topMargin: 16 * page._s
            bottomMargin: 24 * page._s
            delegate: ContentWidth {
                id: row
                required property var modelData
                width: list.width
                height: card.height
                SystemMessageCard {
                    id: card
                    width: parent.width - 2 * ResponsiveContext.pagePadding
                    x: ResponsiveContext.pagePadding
                    message: row.modelData
                    fullText: true
                    more: false
                }
            }
        }
    }
}
