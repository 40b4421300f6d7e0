pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core

// The way to the systems tab; only its button acts.
VelkCard {
    id: card
    objectName: "promoBanner"

    readonly property real _s: ResponsiveContext.scale

    color: AppColors.primarySoft
    borderColor: AppColors.withAlpha(AppColors.primary, 0.15)

    RowLayout {
        width: parent.width
        spacing: 14 * card._s
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 52 * card._s
            Layout.preferredHeight: 52 * card._s
            radius: 16 * card._s
            color: AppTheme.surface
            VelkIcon {
                anchors.centerIn: parent
                name: "school"
                size: 28 * card._s
                color: AppColors.primary
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 6 * card._s
            VelkText {
                width: parent.width
                text: "یادگیری هوشمند، آینده بهتر"
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(15)
                font.weight: Font.Bold
            }
            VelkText {
                width: parent.width
                text: "سامانه های هوشمند برای مدیریت حرفه ای ، آموزش آنلاین و اطلاع رسانی راحت"
                wrapMode: Text.Wrap
                color: AppTheme.secondaryText
                font.pixelSize: ResponsiveContext.textSize(12.5)
            }
            Rectangle {
                objectName: "promoButton"
                anchors.left: parent.left
                width: promoLabel.implicitWidth + 28 * card._s
                height: 36 * card._s
                radius: 12 * card._s
                color: promoArea.pressed ? AppColors.primaryDeep : AppColors.primary
                VelkText {
                    id: promoLabel
                    anchors.centerIn: parent
                    text: "مشاهده سامانه‌ها"
                    color: AppTheme.textOnBrand
                    font.pixelSize: ResponsiveContext.textSize(12.5)
                    font.weight: Font.DemiBold
                }
                TapArea {
                    id: promoArea
                    onActivated: AppState.shellTab = 1
                }
            }
        }
    }
}
