pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Shell

// A shell tab with a title bar: the brand gradient holding the brand's
// icon, the title in white and the brand's name in a lighter white at the
// end; the tab's content (the items declared inside) fills the rest.
Item {
    id: tab

    property string title
    property real topInset: 0
    default property alias body: holder.data

    readonly property real _s: ResponsiveContext.scale

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RoundedBox {
            id: titleBar
            objectName: "webTabTitleBar"
            Layout.fillWidth: true
            Layout.preferredHeight: tab.topInset + 56 * tab._s
            gradientColors: AppColors.brandGradient
            gradientStart: AppColors.brandGradientStart
            gradientEnd: AppColors.brandGradientEnd

            RowLayout {
                anchors.fill: parent
                anchors.topMargin: tab.topInset
                anchors.leftMargin: ResponsiveContext.pagePadding
                anchors.rightMargin: ResponsiveContext.pagePadding
                spacing: 10 * tab._s

                Image {
                    objectName: "webTabBrandIcon"
                    Layout.preferredWidth: 30 * tab._s
                    Layout.preferredHeight: 30 * tab._s
                    Layout.alignment: Qt.AlignVCenter
                    source: ShellDisplay.brandIcon
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                VelkText {
                    objectName: "webTabTitle"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: tab.title
                    color: AppTheme.textOnBrand
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: ResponsiveContext.textSize(AppTheme.titleMedium)
                    font.weight: Font.ExtraBold
                }
                VelkText {
                    objectName: "webTabBrandName"
                    Layout.alignment: Qt.AlignVCenter
                    text: ShellDisplay.brandName
                    color: AppColors.withAlpha(AppTheme.textOnBrand, 0.72)
                    maximumLineCount: 1
                    font.pixelSize: ResponsiveContext.textSize(AppTheme.bodySmall)
                    font.weight: Font.DemiBold
                }
            }
        }

        Item {
            id: holder
            objectName: "webTabBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }
}
