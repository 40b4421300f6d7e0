pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// What the dashboard's pieces open, shared with the systems tab: the
// shortcut opener (its style is ShortcutStyles.forIcon), the messages page and the news and
// notification sheets. None of them waits for what it opened, except the
// notifications sheet, whose route tells when it closed.
QtObject {
    readonly property url _messagesPage: Qt.resolvedUrl("SystemMessagesPage.qml")
    readonly property url _newsDetail: Qt.resolvedUrl("NewsDetailSheet.qml")
    readonly property url _allNews: Qt.resolvedUrl("AllNewsSheet.qml")
    readonly property url _notifications: Qt.resolvedUrl("NotificationsSheet.qml")

    // A tap on a shortcut: a feature page, the chat tab or a server page.
    function openShortcut(item: shortcutItem): void {
        const target = PageRegistry.resolveShortcut(item.type, item.key, item.page, item.title)
        if (target.action === ShortcutAction.Tab)
            AppState.shellTab = target.tab
        else if (target.action !== ShortcutAction.None)
            Navigation.push(target.page, target.properties)
    }

    function openSystemMessages(messages: var): void {
        Navigation.push(_messagesPage, { messages: messages })
    }

    function showNewsDetail(item: newsItem): void {
        Navigation.showSheet(_newsDetail, { item: item }, { dismissible: true })
    }

    function showAllNews(items: var): void {
        Navigation.showSheet(_allNews, { items: items }, { dismissible: true })
    }

    // The route ends however the sheet closes (drag, outside tap, back).
    function showNotificationsSheet(): Route {
        return Navigation.showSheet(_notifications, {}, { dismissible: true })
    }
}
