pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// The saved grade lists of one group (gdid 0: of all the teacher's
// groups): a card per list that opens its editor, and the deletion of a
// whole list after a confirmation. The lists are read again after a pull,
// a deletion and whenever the editor closes.
Rectangle {
    id: page
    objectName: "gradeBatchesPage"

    required property int gdid

    readonly property real _s: ResponsiveContext.scale
    readonly property GradeBatchesController controller: GradeBatchesController {
        state: AppState
        // A 64-bit id: qmllint 6.4 has no type for it.
        gdid: page.gdid // qmllint disable type
    }

    function open(batch: gradeBatch): void {
        Navigation.push(PageRegistry.page("gradeBatchEdit"), { batch: batch }).then(() => page.controller.reload())
    }

    function askDelete(batch: gradeBatch): void {
        Dialogs.confirm("حذف کل لیست نمرات", page.controller.deleteQuestion(batch), "حذف کن", true).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                page.controller.deleteBatch(batch)
        })
    }

    color: AppTheme.pageBackground

    component BatchCard: VelkCard {
        id: card
        required property gradeBatch batch
        // The course and class, and the muted line of date, category and count.
        required property string title
        required property string meta
        // Opens the list's editor; asks for and runs its deletion.
        required property var openAction
        required property var deleteAction
        // A deletion runs: the delete controls wait for it.
        required property bool deleting
        readonly property real _s: ResponsiveContext.scale

        objectName: "batchCard"
        padding: 14 * _s
        tapAction: card.openAction

        RowLayout {
            width: parent.width
            spacing: 12 * card._s
            Rectangle {
                Layout.preferredWidth: 44 * card._s
                Layout.preferredHeight: 44 * card._s
                radius: 14 * card._s
                color: AppColors.withAlpha(AppColors.primary, 0.1)
                VelkIcon {
                    anchors.centerIn: parent
                    name: "list"
                    size: ResponsiveContext.f(22)
                    color: AppColors.primary
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 4 * card._s
                VelkText {
                    objectName: "batchTitle"
                    width: parent.width
                    text: card.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(14.5)
                    font.weight: Font.Bold
                }
                VelkText {
                    objectName: "batchMeta"
                    width: parent.width
                    text: card.meta
                    wrapMode: Text.Wrap
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(11.5)
                }
            }
            Item {
                objectName: "deleteBatch"
                Layout.preferredWidth: 36 * card._s
                Layout.preferredHeight: 36 * card._s
                opacity: card.deleting ? 0.4 : 1
                ToolTip.text: "حذف کل لیست"
                ToolTip.visible: deleteArea.containsMouse
                VelkIcon {
                    anchors.centerIn: parent
                    name: "delete"
                    size: ResponsiveContext.f(20)
                    color: AppTheme.danger
                }
                TapArea {
                    id: deleteArea
                    name: "حذف کل لیست"
                    hoverEnabled: true
                    // One deletion at a time: a second click while one runs sends nothing.
                    enabled: !card.deleting
                    // A callback in a var property: qmllint cannot know that it is a function.
                    onActivated: card.deleteAction() // qmllint disable type
                }
            }
            VelkIcon {
                name: "chevron_left"
                size: ResponsiveContext.f(20)
                color: AppTheme.muted
            }
        }
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "ویرایش نمرات"
        subtitle: "لیست\u200cهای نمره ثبت\u200cشده"
    }

    PullToRefresh {
        id: pull
        objectName: "batchesPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        read: page.controller.batches

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 12 * page._s

                LoadingList {
                    objectName: "batchesLoading"
                    width: parent.width
                    visible: page.controller.batches.loading
                    rowCount: 5
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "batchesError"
                    width: parent.width
                    visible: page.controller.batches.failed
                    message: page.controller.batches.errorText
                    retry: () => page.controller.batches.retry()
                }
                EmptyState {
                    objectName: "noBatches"
                    width: parent.width
                    visible: page.controller.batches.empty
                    message: "لیست نمره ثبت\u200cشده\u200cای یافت نشد"
                }
                Repeater {
                    objectName: "batchCards"
                    model: page.controller.batches.ready ? page.controller.items : []
                    delegate: BatchCard {
                        id: batchCard
                        required property gradeBatch modelData
                        width: column.width
                        batch: batchCard.modelData
                        title: page.controller.cardTitle(batchCard.modelData)
                        meta: page.controller.metaLine(batchCard.modelData)
                        deleting: page.controller.deleting
                        openAction: () => page.open(batchCard.modelData)
                        deleteAction: () => page.askDelete(batchCard.modelData)
                    }
                }
            }
        }
    }
}
