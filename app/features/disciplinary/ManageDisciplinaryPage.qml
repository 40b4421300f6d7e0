pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core
import Velk.Features.Disciplinary

// The staff's case management: one of their classes (the first on
// arrival), optionally one student of it, the recorded cases, and, when
// the school allows it, a new case, an edit or a deletion. The decisions
// are ManageDisciplinary's; the case form is CaseFormSheet.
Rectangle {
    id: page
    objectName: "manageDisciplinaryPage"

    readonly property real _s: ResponsiveContext.scale
    readonly property ManageDisciplinary controller: ManageDisciplinary {
        state: AppState
    }

    // The case form for the selected class; a save reads the cases again once the sheet has closed.
    function openForm(editing: var): void {
        Navigation.showSheet(Qt.resolvedUrl("CaseFormSheet.qml"), {
            classId: page.controller.classId,
            editing: editing,
            startStudent: page.controller.studentFilter
        }, { dismissible: true }).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                page.controller.caseSaved()
        })
    }

    function confirmDelete(item: disciplinaryItem): void {
        Dialogs.confirm("حذف مورد انضباطی", page.controller.deleteQuestion(item), "حذف", true).then(outcome => {
            if (outcome.hasResult && outcome.value === true)
                page.controller.deleteCase(item)
        })
    }

    color: AppTheme.pageBackground

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "موارد انضباطی"
        subtitle: "ثبت و مدیریت موارد انضباطی دانش\u200cآموزان"
    }

    Flickable {
        id: flick
        objectName: "manageFlick"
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
                    objectName: "classesLoading"
                    width: parent.width
                    visible: page.controller.classes.loading
                    rowCount: 4
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "classesError"
                    width: parent.width
                    visible: page.controller.classes.failed
                    message: page.controller.classes.errorText
                    retry: () => page.controller.classes.retry()
                }
                EmptyState {
                    objectName: "noClasses"
                    width: parent.width
                    visible: page.controller.classes.empty
                    message: "کلاسی برای شما ثبت نشده است"
                }

                Column {
                    objectName: "manageBody"
                    width: parent.width
                    visible: page.controller.classes.ready
                    spacing: 14 * page._s

                    VelkCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            spacing: 12 * page._s
                            SectionHeader {
                                width: parent.width
                                title: "فیلتر"
                                icon: "filter"
                            }
                            DropDownField {
                                objectName: "classField"
                                width: parent.width
                                label: "کلاس"
                                icon: "school"
                                model: page.controller.classOptions
                                textRole: "className"
                                valueRole: "classId"
                                value: page.controller.classId
                                onChosen: value => page.controller.chooseClass(value)
                            }
                            SkeletonBox {
                                objectName: "studentFilterLoading"
                                width: parent.width
                                visible: page.controller.students.loading
                                boxHeight: 52
                                radius: 14
                            }
                            DropDownField {
                                objectName: "studentFilter"
                                width: parent.width
                                visible: page.controller.students.ready
                                label: "دانش\u200cآموز"
                                icon: "person"
                                model: page.controller.studentChoices
                                textRole: "fullname"
                                valueRole: "id"
                                value: page.controller.studentFilter
                                onChosen: value => page.controller.chooseStudent(value)
                            }
                        }
                    }

                    BrandButton {
                        objectName: "newCaseButton"
                        width: parent.width
                        visible: page.controller.canManage
                        buttonHeight: 54
                        label: "ثبت مورد انضباطی جدید"
                        icon: "add"
                        action: () => page.openForm(null)
                    }

                    SectionHeader {
                        width: parent.width
                        title: "موارد ثبت\u200cشده"
                        icon: "list"
                    }

                    LoadingList {
                        objectName: "casesLoading"
                        width: parent.width
                        visible: page.controller.cases.loading
                        rowCount: 3
                        rowHeight: 74
                    }
                    ErrorState {
                        objectName: "casesError"
                        width: parent.width
                        visible: page.controller.cases.failed
                        message: page.controller.cases.errorText
                        retry: () => page.controller.cases.retry()
                    }
                    VelkCard {
                        objectName: "noCases"
                        width: parent.width
                        visible: page.controller.cases.empty
                        EmptyState {
                            width: parent.width
                            compact: true
                            message: "موردی ثبت نشده است"
                        }
                    }
                    Column {
                        id: tiles
                        objectName: "caseList"
                        width: parent.width
                        visible: page.controller.cases.ready
                        spacing: 10 * page._s
                        Repeater {
                            model: page.controller.items
                            delegate: DisciplinaryTile {
                                id: caseTile
                                required property disciplinaryItem modelData
                                readonly property bool manages: page.controller.canManage && page.controller.managesCase(modelData)
                                width: tiles.width
                                item: modelData
                                showStudent: true
                                editAction: manages ? () => page.openForm(caseTile.modelData) : null
                                deleteAction: manages ? () => page.confirmDelete(caseTile.modelData) : null
                            }
                        }
                    }
                }
            }
        }
    }
}
