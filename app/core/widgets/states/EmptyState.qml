pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The placeholder of an empty list: a tinted circle with an icon and the
// message under it.
Item {
    id: state

    property string message
    property string icon: "inbox"
    property bool compact: false

    readonly property real _s: ResponsiveContext.scale

    implicitWidth: column.implicitWidth + 40 * _s
    implicitHeight: column.implicitHeight + 2 * (compact ? 20 : 44) * _s

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 40 * state._s
        spacing: 14 * state._s

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: (state.compact ? 52 : 72) * state._s
            height: width
            radius: width / 2
            color: AppColors.primarySoft
            VelkIcon {
                anchors.centerIn: parent
                name: state.icon
                size: (state.compact ? 26 : 34) * state._s
                color: AppColors.primary
                opacity: 0.7
            }
        }

        VelkText {
            width: parent.width
            text: state.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: AppTheme.secondaryText
            font.pixelSize: ResponsiveContext.textSize(13.5)
            font.weight: Font.Medium
        }
    }
}
