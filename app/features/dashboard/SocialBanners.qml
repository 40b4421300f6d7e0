pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// The brand's Instagram and Eitaa pages, for the default brand only.
Column {
    id: banners
    objectName: "socialBanners"

    required property socialBanner instagram
    required property socialBanner eitaa

    readonly property real _s: ResponsiveContext.scale

    spacing: 10 * _s

    component Banner: VelkCard {
        id: banner
        property string icon
        property socialBanner link
        width: banners.width
        padding: 14 * banners._s
        borderWidth: 0
        tapAction: () => DashboardLinks.open(banner.link.address)

        RowLayout {
            width: parent.width
            spacing: 12 * banners._s
            Rectangle {
                Layout.preferredWidth: 44 * banners._s
                Layout.preferredHeight: 44 * banners._s
                radius: 14 * banners._s
                color: AppColors.withAlpha(AppTheme.textOnBrand, 0.2)
                VelkIcon {
                    anchors.centerIn: parent
                    name: banner.icon
                    size: 24 * banners._s
                    color: AppTheme.textOnBrand
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2 * banners._s
                VelkText {
                    objectName: "bannerTitle"
                    width: parent.width
                    text: banner.link.title
                    elide: Text.ElideRight
                    color: AppTheme.textOnBrand
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "bannerAddress"
                    width: parent.width
                    text: banner.link.subtitle
                    elide: Text.ElideRight
                    color: AppColors.withAlpha(AppTheme.textOnBrand, 0.85)
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            VelkIcon {
                name: "open_in_new"
                size: 20 * banners._s
                color: AppTheme.textOnBrand
            }
        }
    }

    Banner {
        objectName: "instagramBanner"
        icon: "photo_camera"
        link: banners.instagram
        gradientColors: AppTheme.instagramGradient
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
    }
    Banner {
        objectName: "eitaaBanner"
        icon: "send"
        link: banners.eitaa
        gradientColors: AppTheme.eitaaGradient
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
    }
}
