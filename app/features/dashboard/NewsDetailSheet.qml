pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Dashboard

// One news item: its picture (nothing when it fails), title, date, text
// and the button to its link.
SheetPanel {
    id: sheet
    objectName: "newsDetailSheet"

    required property newsItem item

    readonly property real _s2: ResponsiveContext.scale

    maxHeightRatio: 0.82

    Column {
        width: parent.width
        spacing: 12 * sheet._s2

        NetworkImage {
            objectName: "newsDetailImage"
            width: parent.width
            height: visible ? 190 * sheet._s2 : 0
            visible: sheet.item.image.length > 0 && !failed
            source: sheet.item.image
            fillMode: Image.PreserveAspectCrop
            showBroken: false
            radius: 16 * sheet._s2
        }

        VelkText {
            objectName: "newsDetailTitle"
            width: parent.width
            text: sheet.item.title
            wrapMode: Text.Wrap
            color: AppTheme.ink
            font.pixelSize: ResponsiveContext.textSize(16)
            font.weight: Font.Bold
        }

        Row {
            spacing: 6 * sheet._s2
            anchors.left: parent.left
            VelkIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "schedule"
                size: 16 * sheet._s2
                color: AppTheme.muted
            }
            VelkText {
                objectName: "newsDetailDate"
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.item.date
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(12)
            }
        }

        VelkText {
            objectName: "newsDetailText"
            width: parent.width
            text: NewsTexts.detail(sheet.item.text)
            wrapMode: Text.Wrap
            lineHeight: 1.4
            color: AppTheme.secondaryText
            font.pixelSize: ResponsiveContext.textSize(13.5)
        }

        BrandButton {
            objectName: "newsLinkButton"
            width: parent.width
            visible: sheet.item.hasLink
            label: "مشاهده لینک خبر"
            icon: "open_in_new"
            action: () => DashboardLinks.open(sheet.item.link)
        }
    }
}
