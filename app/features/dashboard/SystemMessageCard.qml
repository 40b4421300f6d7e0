pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Dashboard

// One school message on a card tinted by its tone: megaphone, title and
// date, the body (cut to 220 units when collapsed), its image or video, or
// its link, and "مشاهده بیشتر" when the caller gives one.
VelkCard {
    id: card
    objectName: "systemMessageCard"

    required property systemMessage message
    property bool fullText: false
    property bool more: false
    property var moreAction: null

    readonly property SystemMessageLook look: SystemMessageLook {
        message: card.message
        fullText: card.fullText
        more: card.more
        hasMoreAction: typeof card.moreAction === "function"
    }
    readonly property real _s: ResponsiveContext.scale

    // The tone at 7 % over white, opaque.
    color: AppColors.towardWhite(look.tone, 0.93)
    borderColor: AppColors.withAlpha(look.tone, 0.35)

    Column {
        width: parent.width
        spacing: 10 * card._s

        RowLayout {
            width: parent.width
            spacing: 10 * card._s

            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 38 * card._s
                Layout.preferredHeight: 38 * card._s
                radius: 12 * card._s
                color: AppColors.withAlpha(card.look.tone, 0.14)
                VelkIcon {
                    anchors.centerIn: parent
                    name: "campaign"
                    size: 22 * card._s
                    color: card.look.tone
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2 * card._s
                VelkText {
                    objectName: "messageTitle"
                    width: parent.width
                    text: card.message.title
                    wrapMode: Text.Wrap
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14.5)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "messageDate"
                    width: parent.width
                    visible: card.message.date.length > 0
                    text: card.message.date
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
        }

        VelkText {
            objectName: "messageBody"
            width: parent.width
            visible: card.look.body.length > 0
            text: card.look.body
            wrapMode: Text.Wrap
            lineHeight: 1.35
            color: AppTheme.secondaryText
            font.pixelSize: ResponsiveContext.textSize(13)
        }

        SystemMessageMedia {
            width: parent.width
            visible: card.look.media
            message: card.message
        }

        TextAction {
            objectName: "messageLinkButton"
            visible: card.look.linkButton
            // On the left edge whatever the reading direction.
            LayoutMirroring.enabled: false
            anchors.left: parent.left
            label: "مشاهده لینک"
            icon: "open_in_new"
            color: card.look.tone
            action: () => DashboardLinks.open(card.message.link)
        }

        TextAction {
            objectName: "messageMoreButton"
            visible: card.look.moreButton
            LayoutMirroring.enabled: false
            anchors.left: parent.left
            label: "مشاهده بیشتر"
            color: card.look.tone
            action: () => card.moreAction()
        }
    }
}
