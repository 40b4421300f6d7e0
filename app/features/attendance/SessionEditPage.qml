pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Attendance

// One recorded roll-call session to correct: its course, class, date and
// time, then every student recorded in it with the roll call's rows and
// chips, and one save that sends the whole list back and closes the page.
Rectangle {
    id: page

    required property int atdId
    required property int gdid

    readonly property SessionEditController controller: SessionEditController {
        state: AppState
        // The two ids are qint64 properties, a type Qt 6.4's qmllint does not know.
        atdId: page.atdId // qmllint disable type
        gdid: page.gdid // qmllint disable type
        onCloseRequested: Navigation.dismiss(page)
    }
    readonly property ScreenRead _detail: controller.detail
    readonly property real _s: ResponsiveContext.scale

    objectName: "sessionEditPage"
    color: AppTheme.pageBackground

    // Back with changes that no save took asks first.
    UnsavedGuard {
        enabled: page.controller.model.holdsUnsaved
        text: "تغییرات این جلسه ذخیره نشده است. بدون ذخیره از این صفحه خارج می\u200cشوید؟"
    }

    FirstFrameMark {
        page: "sessionEdit"
        ready: page._detail.ready || page._detail.empty
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "ویرایش جلسه"
        subtitle: "اصلاح وضعیت دانش\u200cآموزان در جلسه ثبت\u200cشده"
    }

    Flickable {
        id: flick
        objectName: "screenFlick"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height + 32 * page._s
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            id: body
            y: 16 * page._s
            x: ResponsiveContext.pagePadding
            width: flick.width - 2 * ResponsiveContext.pagePadding
            height: column.height

            Column {
                id: column
                width: parent.width
                spacing: 14 * page._s

                LoadingList {
                    objectName: "sessionLoading"
                    width: parent.width
                    visible: page._detail.loading
                    rowCount: 6
                    rowHeight: 74
                }
                ErrorState {
                    objectName: "sessionError"
                    width: parent.width
                    visible: page._detail.failed
                    message: page._detail.errorText
                    retry: () => page._detail.retry()
                }
                EmptyState {
                    objectName: "noSessionStudents"
                    width: parent.width
                    visible: page._detail.empty
                    message: "دانش\u200cآموزی در این جلسه ثبت نشده است"
                }

                Column {
                    objectName: "sessionForm"
                    width: parent.width
                    spacing: 14 * page._s
                    visible: page._detail.ready

                    VelkCard {
                        objectName: "sessionHeaderCard"
                        width: parent.width
                        RowLayout {
                            width: parent.width
                            spacing: 12 * page._s
                            VelkIcon {
                                name: "event_note"
                                size: ResponsiveContext.f(24)
                                color: AppColors.primary
                            }
                            Column {
                                Layout.fillWidth: true
                                spacing: 4 * page._s
                                VelkText {
                                    objectName: "sessionCourse"
                                    width: parent.width
                                    text: page.controller.courseText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: AppTheme.ink
                                    font.pixelSize: ResponsiveContext.textSize(15)
                                    font.weight: Font.Bold
                                }
                                VelkText {
                                    objectName: "sessionWhen"
                                    width: parent.width
                                    text: page.controller.dateText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    color: AppTheme.muted
                                    font.pixelSize: ResponsiveContext.textSize(12.5)
                                }
                            }
                        }
                    }

                    SectionHeader {
                        objectName: "sessionStudentsHeader"
                        width: parent.width
                        title: page.controller.studentsTitle
                        icon: "group"
                    }

                    VelkCard {
                        width: parent.width
                        padding: 10 * page._s
                        Column {
                            id: rowsColumn
                            width: parent.width
                            Repeater {
                                model: page.controller.model
                                delegate: StudentStatusRow {
                                    width: rowsColumn.width
                                    form: page.controller.model
                                }
                            }
                        }
                    }

                    BrandButton {
                        objectName: "saveSession"
                        width: parent.width
                        buttonHeight: 54
                        label: "ذخیره تغییرات"
                        icon: "save"
                        loading: page.controller.saving
                        action: () => page.controller.save()
                    }
                }
            }
        }
    }
}
