pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// The brand's Instagram and Eitaa pages, for the default brand only.
Column {
    id: banners
    objectName: "socialBanners"

    readonly property real _s: ResponsiveContext.scale

    spacing: 10 * _s
    visible: DashboardLogic.defaultBrand

    component Banner: VelkCard {
        id: banner
        property string icon
        property string title
        property string subtitle
        property string address
        width: banners.width
        padding: 14 * banners._s
        borderWidth: 0
        tapAction: () => DashboardLinks.open(banner.address)

        RowLayout {
            width: parent.width
            spacing: 12 * banners._s
            Rectangle {
                Layout.preferredWidth: 44 * banners._s
                Layout.preferredHeight: 44 * banners._s
                radius: 14 * banners._s
                color: Qt.rgba(1, 1, 1, 0.2)
                VelkIcon {
                    anchors.centerIn: parent
                    name: banner.icon
                    size: 24 * banners._s
                    color: "white"
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2 * banners._s
                Text {
                    width: parent.width
                    text: banner.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: "white"
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    // An address: left to right inside the Persian card.
                    text: "\u2066" + banner.subtitle + "\u2069"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            VelkIcon {
                name: "open_in_new"
                size: 20 * banners._s
                color: "white"
            }
        }
    }

    Banner {
        objectName: "instagramBanner"
        icon: "photo_camera"
        title: DashboardLogic.instagramTitle
        subtitle: DashboardLogic.instagramHandle
        address: DashboardLogic.instagramUrl
        gradientColors: ["#F58529", "#DD2A7B", "#8134AF"]
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
    }
    Banner {
        objectName: "eitaaBanner"
        icon: "send"
        title: DashboardLogic.eitaaTitle
        subtitle: DashboardLogic.eitaaLabel
        address: DashboardLogic.eitaaUrl
        gradientColors: ["#F7A233", "#EF7D22", "#E0611B"]
        gradientStart: Qt.point(0, 0)
        gradientEnd: Qt.point(1, 1)
    }
}
