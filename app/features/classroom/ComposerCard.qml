pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velk.Core
import Velk.Features.Classroom

// The teacher's composer: the text, the chosen file with its size, the
// upload's progress while a publish runs, the attach and publish buttons.
// Its state is the page's ClassroomComposer, which outlives group changes.
VelkCard {
    id: card
    objectName: "composerCard"

    required property ClassroomComposer composer
    readonly property alias fileDialog: fileDialog
    readonly property real _s: ResponsiveContext.scale
    readonly property real _line: metrics.lineSpacing

    FontMetrics {
        id: metrics
        font: textField.font
    }

    Column {
        width: parent.width
        spacing: 12 * card._s

        SectionHeader {
            width: parent.width
            title: "ارسال محتوای جدید"
            icon: "note_add"
        }

        ScrollView {
            id: textScroll
            width: parent.width
            // Three lines at first, growing to five, then scrolling.
            height: Math.min(Math.max(textField.contentHeight, 3 * card._line), 5 * card._line) + textField.topPadding + textField.bottomPadding
            TextArea {
                id: textField
                objectName: "composerText"
                text: card.composer.text
                onTextChanged: card.composer.text = text
                textFormat: TextEdit.PlainText
                placeholderText: "متن محتوا، توضیح تکلیف یا پیام برای دانش\u200cآموزان..."
                placeholderTextColor: AppTheme.fieldHint
                wrapMode: TextEdit.Wrap
                color: AppTheme.ink
                font.pixelSize: ResponsiveContext.textSize(14)
                padding: 12 * card._s
                // Tab leaves the field for the buttons; the text takes no tabs.
                KeyNavigation.priority: KeyNavigation.BeforeItem
                KeyNavigation.tab: attachButton
                background: Rectangle {
                    radius: AppTheme.fieldRadius * card._s
                    color: AppTheme.fieldFill
                    border.color: textField.activeFocus ? AppColors.primary : AppTheme.fieldBorder
                    border.width: textField.activeFocus ? AppTheme.fieldFocusedBorderWidth : AppTheme.fieldBorderWidth
                }
            }
        }

        Rectangle {
            objectName: "selectedFile"
            width: parent.width
            visible: card.composer.hasFile
            height: 60 * card._s
            radius: 14 * card._s
            color: AppColors.towardWhite(AppColors.primary, 0.94)
            border.color: AppColors.withAlpha(AppColors.primary, 0.18)

            VelkIcon {
                id: fileIcon
                anchors.left: parent.left
                anchors.leftMargin: 12 * card._s
                anchors.verticalCenter: parent.verticalCenter
                name: "note"
                size: ResponsiveContext.f(24)
                color: AppColors.primary
            }
            Column {
                anchors.left: fileIcon.right
                anchors.leftMargin: 10 * card._s
                anchors.right: removeFile.visible ? removeFile.left : parent.right
                anchors.rightMargin: 8 * card._s
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2 * card._s
                VelkText {
                    objectName: "selectedFileName"
                    width: parent.width
                    text: card.composer.fileName
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(13.5)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "selectedFileSize"
                    width: parent.width
                    text: card.composer.sizeText
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
            }
            ButtonBase {
                id: removeFile
                objectName: "removeFile"
                anchors.right: parent.right
                anchors.rightMargin: 6 * card._s
                anchors.verticalCenter: parent.verticalCenter
                visible: !card.composer.busy
                width: 40 * card._s
                height: width
                flat: true
                frameRadius: width / 2
                Accessible.name: "حذف فایل"
                background: Rectangle {
                    radius: width / 2
                    color: removeFile.down ? AppTheme.dangerTint : "transparent"
                }
                contentItem: VelkIcon {
                    name: "close"
                    size: ResponsiveContext.f(20)
                    color: AppTheme.danger
                }
                onClicked: card.composer.clearFile()
            }
        }

        Column {
            objectName: "uploadProgress"
            width: parent.width
            visible: card.composer.busy
            spacing: 6 * card._s
            ProgressBar {
                id: bar
                objectName: "uploadBar"
                width: parent.width
                height: 8 * card._s
                from: 0
                to: 1
                value: card.composer.progress
                indeterminate: card.composer.indeterminate
                background: Rectangle {
                    radius: height / 2
                    color: AppColors.towardWhite(AppColors.primary, 0.88)
                }
                contentItem: Item {
                    clip: true
                    // The fraction, growing from the start edge.
                    Rectangle {
                        visible: !bar.indeterminate
                        width: parent.width * bar.visualPosition
                        height: parent.height
                        radius: height / 2
                        color: AppColors.primary
                        x: bar.mirrored ? parent.width - width : 0
                    }
                    // Nothing known to be sent yet: a short bar runs across.
                    Rectangle {
                        visible: bar.indeterminate
                        width: parent.width * 0.3
                        height: parent.height
                        radius: height / 2
                        color: AppColors.primary
                        transform: Translate {
                            NumberAnimation on x {
                                running: bar.indeterminate && bar.visible
                                loops: Animation.Infinite
                                from: -bar.width * 0.3
                                to: bar.width
                                duration: 1100
                            }
                        }
                    }
                }
            }
            VelkText {
                objectName: "uploadText"
                width: parent.width
                text: card.composer.progressText
                color: AppTheme.muted
                font.pixelSize: ResponsiveContext.textSize(12.5)
            }
        }

        Item {
            width: parent.width
            height: 48 * card._s

            ButtonBase {
                id: attachButton
                objectName: "attachButton"
                anchors.left: parent.left
                width: 48 * card._s
                height: width
                enabled: !card.composer.busy
                frameRadius: 14 * card._s
                Accessible.name: "پیوست فایل"
                background: Rectangle {
                    radius: 14 * card._s
                    color: attachButton.down ? AppColors.towardWhite(AppColors.primary, 0.82) : AppColors.towardWhite(AppColors.primary, 0.92)
                    opacity: attachButton.enabled ? 1 : 0.6
                }
                contentItem: VelkIcon {
                    name: "attach_file"
                    size: ResponsiveContext.f(22)
                    color: AppColors.primary
                }
                onClicked: fileDialog.open()
            }
            BrandButton {
                objectName: "publishButton"
                anchors.right: parent.right
                anchors.left: attachButton.right
                anchors.leftMargin: 10 * card._s
                buttonHeight: 48
                label: "انتشار در کلاس"
                icon: "send"
                loading: card.composer.busy
                action: () => card.composer.publish()
            }
        }
    }

    // One file of any type, from wherever the dialog starts.
    FileDialog {
        id: fileDialog
        objectName: "composerFileDialog"
        title: "انتخاب فایل"
        fileMode: FileDialog.OpenFile
        onAccepted: card.composer.chooseFile(fileDialog.selectedFile)
    }
}
