pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// The header of every page pushed over the shell: the brand gradient with
// rounded lower corners, the back control at the start, the title and an
// optional subtitle, and a 40-wide slot at the end for a trailing control.
// Back asks the current route to go back, which honours its BackHandler.
Item {
    id: header

    property string title
    property string subtitle
    property Component trailing: null
    property real topInset: 0

    readonly property real _s: ResponsiveContext.scale

    implicitHeight: row.implicitHeight + topInset + 10 * _s + 18 * _s
    implicitWidth: 320

    RoundedBox {
        anchors.fill: parent
        topLeftRadius: 0
        topRightRadius: 0
        bottomLeftRadius: 26 * header._s
        bottomRightRadius: 26 * header._s
        gradientColors: AppColors.brandGradient
        gradientStart: AppColors.brandGradientStart
        gradientEnd: AppColors.brandGradientEnd
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: ResponsiveContext.pagePadding
        anchors.rightMargin: ResponsiveContext.pagePadding
        anchors.topMargin: header.topInset + 10 * header._s
        spacing: 12 * header._s

        Rectangle {
            id: backControl
            objectName: "backControl"
            Layout.preferredWidth: 40 * header._s
            Layout.preferredHeight: 40 * header._s
            radius: 14 * header._s
            color: backArea.pressed ? AppColors.withAlpha(AppTheme.textOnBrand, 0.26) : AppColors.withAlpha(AppTheme.textOnBrand, 0.16)
            border.color: AppColors.withAlpha(AppTheme.textOnBrand, 0.22)
            border.width: 1
            Accessible.role: Accessible.Button
            Accessible.name: "بازگشت"

            VelkIcon {
                anchors.centerIn: parent
                name: "arrow_forward"
                size: 20
                color: "white"
            }
            TapArea {
                id: backArea
                objectName: "backTap"
                name: "بازگشت"
                frameRadius: 14 * header._s
                onActivated: Navigation.back()
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 3 * header._s

            VelkText {
                objectName: "headerTitle"
                width: parent.width
                text: header.title
                color: "white"
                elide: Text.ElideRight
                font.pixelSize: ResponsiveContext.textSize(16.5)
                font.weight: Font.ExtraBold
            }
            VelkText {
                objectName: "headerSubtitle"
                width: parent.width
                visible: header.subtitle.length > 0
                text: header.subtitle
                color: AppColors.withAlpha(AppTheme.textOnBrand, 0.82)
                elide: Text.ElideRight
                font.pixelSize: ResponsiveContext.textSize(11.5)
                font.weight: Font.Medium
            }
        }

        Item {
            Layout.preferredWidth: 40 * header._s
            Layout.preferredHeight: 40 * header._s
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                sourceComponent: header.trailing
            }
        }
    }
}
