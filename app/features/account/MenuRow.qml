pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// One row of the account page's cards: the icon on a tinted square, the
// title and an optional one-line subtitle, and a chevron at the end edge
// when the row does something. The whole row is the tap target.
Item {
    id: row

    property string icon
    property color accent: AppColors.primary
    property string title
    property string subtitle
    property var action: null

    readonly property real _s: ResponsiveContext.scale
    readonly property bool tappable: typeof action === "function"

    implicitHeight: Math.max(64 * _s, texts.implicitHeight + 20 * _s)

    Rectangle {
        anchors.fill: parent
        radius: 14 * row._s
        color: tap.pressed ? AppColors.withAlpha(row.accent, 0.06) : "transparent"
    }

    Rectangle {
        id: badge
        anchors.left: parent.left
        anchors.leftMargin: 10 * row._s
        anchors.verticalCenter: parent.verticalCenter
        width: 40 * row._s
        height: 40 * row._s
        radius: 12 * row._s
        color: AppColors.withAlpha(row.accent, 0.11)
        VelkIcon {
            anchors.centerIn: parent
            name: row.icon
            color: row.accent
            size: ResponsiveContext.f(21)
        }
    }

    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: 12 * row._s
        anchors.right: chevron.visible ? chevron.left : parent.right
        anchors.rightMargin: 10 * row._s
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * row._s
        VelkText {
            objectName: "menuRowTitle"
            width: parent.width
            text: row.title
            color: AppTheme.ink
            maximumLineCount: 1
            font.pixelSize: ResponsiveContext.textSize(14.5)
            font.weight: Font.Bold
        }
        VelkText {
            objectName: "menuRowSubtitle"
            width: parent.width
            visible: row.subtitle.length > 0
            text: row.subtitle
            color: AppTheme.secondaryText
            maximumLineCount: 1
            font.pixelSize: ResponsiveContext.textSize(12)
        }
    }

    VelkIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 10 * row._s
        anchors.verticalCenter: parent.verticalCenter
        visible: row.tappable
        // The end edge is the left in right to left.
        name: "chevron_left"
        color: AppTheme.secondaryText
        size: ResponsiveContext.f(20)
    }

    TapArea {
        id: tap
        enabled: row.tappable
        // A callback in a var property: qmllint cannot know that it is a function.
        onActivated: row.action() // qmllint disable type
    }
}
