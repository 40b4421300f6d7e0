pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// Shown while the network is down; its one button checks again.
Rectangle {
    id: page

    property var retry: null
    property bool busy: false

    readonly property real _s: ResponsiveContext.scale

    color: "white"

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 2 * ResponsiveContext.pagePadding)
        boundsBehavior: Flickable.StopAtBounds

        ContentWidth {
            width: parent.width
            height: parent.height

            Column {
                id: column
                // Free space split 2 : 3 above and below.
                y: Math.max(ResponsiveContext.pagePadding, (parent.height - implicitHeight) * 0.4)
                x: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 92 * page._s
                    height: width
                    radius: width / 2
                    color: AppColors.primarySoft

                    VelkIcon {
                        anchors.centerIn: parent
                        name: "wifi_off"
                        color: AppColors.primary
                        size: ResponsiveContext.f(44)
                    }
                }
                VelkText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "اتصال اینترنت برقرار نیست"
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(20)
                    font.weight: Font.Bold
                }
                VelkText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "به نظر می‌رسد اینترنت شما قطع است یا به شبکه دسترسی ندارید. لطفاً اتصال را بررسی کنید و دوباره تلاش کنید."
                    color: AppTheme.secondaryText
                    font.pixelSize: ResponsiveContext.textSize(14)
                    lineHeight: 1.4
                }
                Item {
                    width: 1
                    height: 8 * page._s
                }
                BrandButton {
                    objectName: "retryButton"
                    width: parent.width
                    label: "بررسی مجدد"
                    icon: "refresh"
                    loading: page.busy
                    action: page.busy ? null : page.retry
                }
            }
        }
    }
}
