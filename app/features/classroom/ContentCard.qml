pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Classroom

// One classroom content: the kind's box with the title (the course when
// `showCourse`, else the file's name) and the class, teacher and date; the
// text in full; the file's preview and its buttons (open and download, or
// download alone). With `deleteAction` a red delete control asks first
// and, on yes only, calls `deleteAction(item)`; the page runs the write
// and binds `deleting` to it, which keeps the control disabled until the
// write has ended. The rules are ContentTexts'.
VelkCard {
    id: card
    objectName: "contentCard"

    required property classContent item
    property bool showCourse: false
    property var deleteAction: null
    property bool deleting: false

    readonly property real _s: ResponsiveContext.scale
    readonly property bool _canDelete: typeof deleteAction === "function"
    readonly property iconBoxLook _style: ContentTexts.kindStyle(card.item, AppColors.primary)
    readonly property string _body: ContentTexts.bodyText(card.item)
    readonly property url _imagePage: "qrc:/Velk/Core/core/widgets/media/ImageViewerPage.qml"
    readonly property url _mediaPage: Qt.resolvedUrl("MediaPlayerPage.qml")

    // Opens the file in the client (a picture, a video or an audio) or hands
    // it to the system; a content without a file opens nothing.
    function openContent(): void {
        const target = ContentTexts.openTarget(card.item)
        const content = card.item
        if (target === ContentOpen.ImageViewer)
            Navigation.push(card._imagePage, { source: content.url, title: ContentTexts.imageTitle(content), download: () => ContentTexts.download(content.url) })
        else if (target === ContentOpen.MediaPlayer)
            Navigation.push(card._mediaPage, { content: content })
        else if (target === ContentOpen.External)
            ContentTexts.download(content.url)
    }

    function download(): void {
        ContentTexts.download(card.item.url)
    }

    function confirmDelete(): void {
        if (!card._canDelete || card.deleting)
            return
        const content = card.item
        Dialogs.confirm(ContentTexts.deleteTitle(), ContentTexts.deleteQuestion(), "حذف", true).then(outcome => {
            // Only a yes deletes; "انصراف" and a tap outside leave it.
            if (outcome.hasResult && outcome.value === true && card._canDelete)
                card.deleteAction(content) // qmllint disable type
        })
    }

    padding: 14 * _s

    Column {
        width: parent.width
        spacing: 12 * card._s

        RowLayout {
            width: parent.width
            spacing: 12 * card._s

            Rectangle {
                objectName: "kindBox"
                Layout.preferredWidth: 42 * card._s
                Layout.preferredHeight: 42 * card._s
                Layout.alignment: Qt.AlignTop
                radius: 12 * card._s
                color: card._style.background
                VelkIcon {
                    anchors.centerIn: parent
                    name: card._style.icon
                    size: ResponsiveContext.f(21)
                    color: card._style.foreground
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3 * card._s
                VelkText {
                    objectName: "contentTitle"
                    width: parent.width
                    text: ContentTexts.title(card.item, card.showCourse)
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "contentSubtitle"
                    width: parent.width
                    text: ContentTexts.subtitle(card.item)
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
            Item {
                objectName: "contentDelete"
                visible: card._canDelete
                enabled: !card.deleting
                Layout.preferredWidth: 36 * card._s
                Layout.preferredHeight: 36 * card._s
                Layout.alignment: Qt.AlignTop
                opacity: enabled ? 1 : 0.5
                ToolTip.text: ContentTexts.deleteTitle()
                ToolTip.visible: deleteArea.containsMouse
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: AppColors.withAlpha(AppTheme.danger, deleteArea.pressed ? 0.16 : 0.08)
                }
                VelkIcon {
                    anchors.centerIn: parent
                    visible: !card.deleting
                    name: "delete"
                    size: ResponsiveContext.f(19)
                    color: AppTheme.danger
                }
                VelkSpinner {
                    anchors.centerIn: parent
                    visible: card.deleting
                    size: 18 * card._s
                    color: AppTheme.danger
                }
                TapArea {
                    id: deleteArea
                    name: ContentTexts.deleteTitle()
                    hoverEnabled: true
                    frameRadius: width / 2
                    onActivated: card.confirmDelete()
                }
            }
        }

        VelkText {
            objectName: "contentText"
            width: parent.width
            visible: card._body.length > 0
            text: card._body
            wrapMode: Text.Wrap
            lineHeight: 1.5
            color: AppTheme.secondaryText
            font.pixelSize: ResponsiveContext.textSize(13)
        }

        ContentPreview {
            width: parent.width
            visible: kind !== ContentPreviewKind.NoPreview
            content: card.item
            openAction: () => card.openContent()
        }

        RowLayout {
            objectName: "contentButtons"
            width: parent.width
            visible: card.item.hasFile
            spacing: 10 * card._s
            Repeater {
                model: ContentTexts.buttons(card.item)
                delegate: ContentActionButton {
                    required property contentButton modelData
                    objectName: modelData.action === ContentAction.Open ? "openButton" : "downloadButton"
                    // The buttons share the width equally.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: modelData.icon
                    label: modelData.label
                    primary: modelData.primary
                    action: modelData.action === ContentAction.Open ? () => card.openContent() : () => card.download()
                }
            }
        }
    }
}
