pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// What the optional dialog and the forced overlay show of an update.
Column {
    id: content

    required property appUpdateInfo info
    property bool forced: false
    property var updateAction: null
    property var laterAction: null

    readonly property real _s: ResponsiveContext.scale

    spacing: 12 * _s

    RoundedBox {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72 * content._s
        height: width
        radius: width / 2
        color: content.forced ? AppTheme.accentOrange : AppColors.primary
        gradientColors: content.forced ? AppTheme.forcedUpdateGradient : AppColors.brandGradient

        VelkIcon {
            anchors.centerIn: parent
            name: content.forced ? "error_outline" : "download"
            color: "white"
            size: ResponsiveContext.f(34)
        }
    }
    VelkText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: DisplayText.shown(content.info.title)
        color: AppTheme.ink
        font.pixelSize: ResponsiveContext.textSize(18)
        font.weight: Font.Bold
    }
    VelkText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: DisplayText.shown(content.info.message)
        color: AppTheme.secondaryText
        font.pixelSize: ResponsiveContext.textSize(14)
        lineHeight: 1.4
    }
    Rectangle {
        visible: content.forced
        width: parent.width
        height: forcedRow.implicitHeight + 20 * content._s
        radius: 14 * content._s
        color: AppTheme.dangerTint

        Row {
            id: forcedRow
            anchors.centerIn: parent
            width: parent.width - 24 * content._s
            spacing: 8 * content._s

            VelkIcon {
                name: "error_outline"
                color: AppTheme.danger
                size: ResponsiveContext.f(20)
            }
            VelkText {
                width: parent.width - 30 * content._s
                wrapMode: Text.WordWrap
                text: "این بروزرسانی الزامی است و تا نصب نسخه جدید، امکان استفاده از برنامه وجود ندارد."
                color: AppTheme.danger
                font.pixelSize: ResponsiveContext.textSize(13)
            }
        }
    }
    BrandButton {
        objectName: "updateButton"
        width: parent.width
        icon: "download"
        label: content.forced ? "بروزرسانی الزامی است" : "بروزرسانی برنامه"
        gradientColors: content.forced ? AppTheme.forcedUpdateGradient : AppColors.brandGradient
        action: () => {
            if (typeof content.updateAction === "function")
                content.updateAction()
        }
    }
    ButtonBase {
        objectName: "laterButton"
        visible: typeof content.laterAction === "function"
        anchors.horizontalCenter: parent.horizontalCenter
        flat: true
        text: "بعدا انجام می‌دهم"
        font.weight: AppTheme.textButtonWeight
        // A flat button draws its text in windowText.
        palette.buttonText: AppColors.primary
        palette.windowText: AppColors.primary
        // A callback in a var property: qmllint cannot know that it is a function.
        onClicked: content.laterAction() // qmllint disable type
    }
}
