pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Account

// The account page's head: the brand gradient with rounded lower corners,
// the round avatar, the name and the chips of role, class and school.
RoundedBox {
    id: header

    property string fullName
    property var chips: []
    property real topInset: 0

    readonly property real _s: ResponsiveContext.scale

    implicitHeight: topInset + content.implicitHeight + 48 * _s
    topLeftRadius: 0
    topRightRadius: 0
    bottomLeftRadius: 28 * _s
    bottomRightRadius: 28 * _s
    gradientColors: AppColors.brandGradient
    gradientStart: AppColors.brandGradientStart
    gradientEnd: AppColors.brandGradientEnd

    Column {
        id: content
        anchors.top: parent.top
        anchors.topMargin: header.topInset + 24 * header._s
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * ResponsiveContext.pagePadding, 640 * header._s)
        spacing: 12 * header._s

        Rectangle {
            objectName: "profileAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 76 * header._s
            height: width
            radius: width / 2
            color: AppColors.withAlpha(AppTheme.textOnBrand, 0.18)
            border.color: AppColors.withAlpha(AppTheme.textOnBrand, 0.35)
            border.width: 2 * header._s
            VelkIcon {
                anchors.centerIn: parent
                name: "person"
                color: AppTheme.textOnBrand
                size: ResponsiveContext.f(38)
            }
        }
        VelkText {
            objectName: "profileName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            text: header.fullName
            color: AppTheme.textOnBrand
            font.pixelSize: ResponsiveContext.textSize(20)
            font.weight: Font.Bold
        }
        Flow {
            id: chipFlow
            objectName: "profileChips"
            width: parent.width
            spacing: 8 * header._s
            // Centred: the row is as wide as its chips, up to the column.
            leftPadding: Math.max(0, (width - chipRow.width) / 2)
            visible: header.chips.length > 0

            Repeater {
                id: chipRepeater
                model: header.chips
                delegate: Rectangle {
                    id: chip
                    objectName: "profileChip"
                    required property headerChip modelData
                    readonly property string text: modelData.text
                    width: Math.min(chipContent.implicitWidth + 20 * header._s, chipFlow.width)
                    height: 30 * header._s
                    radius: height / 2
                    color: AppColors.withAlpha(AppTheme.textOnBrand, 0.18)
                    Row {
                        id: chipContent
                        anchors.centerIn: parent
                        spacing: 6 * header._s
                        VelkIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: chip.modelData.icon
                            color: AppTheme.textOnBrand
                            size: ResponsiveContext.f(15)
                        }
                        VelkText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, chipFlow.width - 50 * header._s)
                            text: chip.modelData.text
                            color: AppTheme.textOnBrand
                            maximumLineCount: 1
                            font.pixelSize: ResponsiveContext.textSize(12)
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    // The chips' total width, to centre a row that does not fill the column.
    Item {
        id: chipRow
        visible: false
        width: {
            let w = 0
            for (let i = 0; i < chipRepeater.count; ++i) {
                const item = chipRepeater.itemAt(i)
                if (item)
                    w += item.width + (i > 0 ? chipFlow.spacing : 0)
            }
            return Math.min(w, chipFlow.width)
        }
    }
}
