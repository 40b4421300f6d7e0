pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// One notification: its kind's icon on its kind's tint, the title, the
// text and the time when there are any. Not tappable.
Rectangle {
    id: tile
    objectName: "notificationTile"

    required property notificationItem item
    // The kind's icon and colour (NotificationsController.tileStyle).
    required property iconLook look

    readonly property string time: NewsTexts.time(item.ago, item.date)
    readonly property real _s: ResponsiveContext.scale

    implicitHeight: row.implicitHeight + 24 * _s
    radius: 16 * _s
    color: AppTheme.surface
    border.color: AppTheme.hairline
    border.width: 1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12 * tile._s
        spacing: 12 * tile._s

        Rectangle {
            objectName: "notificationIcon"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 42 * tile._s
            Layout.preferredHeight: 42 * tile._s
            radius: 12 * tile._s
            color: AppColors.withAlpha(tile.look.color, 0.12)
            property string icon: tile.look.icon
            VelkIcon {
                anchors.centerIn: parent
                name: tile.look.icon
                size: 22 * tile._s
                color: tile.look.color
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 3 * tile._s
            VelkText {
                objectName: "notificationTitle"
                width: parent.width
                text: tile.item.title
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(13.5)
                font.weight: Font.Bold
            }
            VelkText {
                objectName: "notificationText"
                width: parent.width
                visible: tile.item.text.length > 0
                text: tile.item.text
                wrapMode: Text.Wrap
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(12.5)
            }
            VelkText {
                objectName: "notificationTime"
                width: parent.width
                visible: tile.time.length > 0
                text: tile.time
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(11.5)
            }
        }
    }
}
