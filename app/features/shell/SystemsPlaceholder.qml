pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The systems tab's content until the systems panel and its web view exist.
// It holds no web view, so back on this tab asks to exit at once.
Rectangle {
    objectName: "systemsTab"
    color: AppTheme.pageBackground

    EmptyState {
        anchors.centerIn: parent
        width: parent.width
        icon: "apps"
        message: "سامانه‌ها"
    }
}
