pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// The editor of one saved grade list: its category, every grade's value
// and note (an emptied value deletes that grade), one save for all, or the
// deletion of the whole list. The form lives in the controller's model,
// filled from the first load, so edits survive every rebuild and reload.
Rectangle {
    id: page
    objectName: "gradeBatchEditPage"

    required property gradeBatch batch

    readonly property real _s: ResponsiveContext.scale
    readonly property GradeBatchEditController controller: GradeBatchEditController {
        state: AppState
        batch: page.batch
        onCloseRequested: Navigation.dismiss(page)
    }

    function askDeleteAll(): void {
        Dialogs.confirm("حذف کل لیست نمرات", "همه نمرات این لیست حذف می\u200cشود. این کار قابل بازگشت نیست.", "حذف کن", true).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                page.controller.deleteAll()
        })
    }

    color: AppTheme.pageBackground

    FirstFrameMark {
        page: "gradeBatchEdit"
        ready: page.controller.formReady
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "ویرایش لیست نمره"
        subtitle: page.controller.subtitle
    }

    Flickable {
        id: flick
        objectName: "batchEditFlick"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height + 2 * ResponsiveContext.pagePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            id: body
            x: ResponsiveContext.pagePadding
            y: ResponsiveContext.pagePadding
            width: flick.width - 2 * ResponsiveContext.pagePadding
            height: column.height

            Column {
                id: column
                width: parent.width
                spacing: 14 * page._s

                LoadingList {
                    objectName: "batchEditLoading"
                    width: parent.width
                    visible: page.controller.loading
                    rowCount: 6
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "batchEditError"
                    width: parent.width
                    visible: page.controller.failed
                    message: page.controller.errorText
                    retry: () => page.controller.retry()
                }
                EmptyState {
                    objectName: "noBatchGrades"
                    width: parent.width
                    visible: page.controller.detail.empty
                    message: "نمره\u200cای در این لیست باقی نمانده است"
                }

                Column {
                    objectName: "batchForm"
                    width: parent.width
                    visible: page.controller.formReady
                    spacing: 14 * page._s

                    VelkCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            spacing: 10 * page._s
                            // Shows the category the controller holds, which is the one a save sends.
                            DropDownField {
                                objectName: "batchCategoryField"
                                width: parent.width
                                label: "نوع نمره"
                                hint: "انتخاب"
                                model: page.controller.categories
                                textRole: "name"
                                valueRole: "cgid"
                                value: page.controller.categoryId
                                onChosen: value => page.controller.chooseCategory(value)
                            }
                            RowLayout {
                                width: parent.width
                                spacing: 6 * page._s
                                VelkIcon {
                                    name: "info"
                                    size: ResponsiveContext.f(16)
                                    color: AppTheme.muted
                                }
                                VelkText {
                                    objectName: "batchInfoLine"
                                    Layout.fillWidth: true
                                    text: "برای حذف یک نمره، مقدار آن را خالی کنید"
                                    wrapMode: Text.Wrap
                                    color: AppTheme.muted
                                    font.pixelSize: ResponsiveContext.textSize(11.5)
                                }
                            }
                        }
                    }

                    SectionHeader {
                        objectName: "batchGradesHeader"
                        width: parent.width
                        title: page.controller.gradesTitle
                        icon: "list"
                    }

                    VelkCard {
                        width: parent.width
                        padding: 10 * page._s
                        Column {
                            id: gradeRows
                            width: parent.width
                            Repeater {
                                objectName: "batchGradeRows"
                                model: page.controller.model
                                delegate: GradeBatchRow {
                                    width: gradeRows.width
                                    form: page.controller.model
                                    descriptive: page.controller.descriptive
                                    descriptiveValues: page.controller.descriptiveValues
                                    valueHint: page.controller.valueHint
                                }
                            }
                        }
                    }

                    BrandButton {
                        objectName: "saveBatch"
                        width: parent.width
                        label: "ذخیره تغییرات"
                        icon: "save"
                        loading: page.controller.saving
                        action: () => page.controller.save()
                    }

                    OutlinedButton {
                        id: deleteAllButton
                        objectName: "deleteBatchAll"
                        width: parent.width
                        label: "حذف کل لیست نمرات"
                        textColor: AppTheme.danger
                        enabled: !page.controller.saving
                        onClicked: page.askDeleteAll()
                        background: Rectangle {
                            radius: AppTheme.buttonRadius
                            color: deleteAllButton.down ? AppColors.withAlpha(AppTheme.danger, 0.08) : "white"
                            border.color: AppColors.withAlpha(AppTheme.danger, 0.6)
                            border.width: 1
                            opacity: deleteAllButton.enabled ? 1 : 0.5
                        }
                        contentItem: Item {
                            // The row's own size: its place depends on the item's, so childrenRect would
                            // loop; no id in a deferred content item.
                            implicitWidth: children[0].implicitWidth
                            implicitHeight: children[0].implicitHeight
                            opacity: deleteAllButton.enabled ? 1 : 0.5
                            Row {
                                anchors.centerIn: parent
                                spacing: 6 * page._s
                                VelkIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "delete"
                                    size: ResponsiveContext.f(18)
                                    color: AppTheme.danger
                                }
                                VelkText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: deleteAllButton.label
                                    color: AppTheme.danger
                                    font.pixelSize: ResponsiveContext.textSize(14.5)
                                    font.weight: AppTheme.buttonWeight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
