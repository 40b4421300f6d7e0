pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// The student's classroom: the contents their teachers published, all of
// them or one course's. The decisions are StudentClassroom's.
Rectangle {
    id: page
    objectName: "studentClassroomPage"

    readonly property real _s: ResponsiveContext.scale
    readonly property alias screen: screen

    color: AppTheme.pageBackground

    StudentClassroom {
        id: screen
        state: AppState
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "کلاس مجازی"
        subtitle: "محتوا و فایل\u200cهای ارسالی دبیران"
    }

    PullToRefresh {
        id: pull
        objectName: "classroomPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        read: screen.contents

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                VelkCard {
                    objectName: "courseFilterCard"
                    width: parent.width
                    visible: screen.showsFilter
                    DropDownField {
                        objectName: "courseField"
                        width: parent.width
                        label: "درس"
                        icon: "menu_book"
                        model: screen.courseChoices
                        textRole: "darsName"
                        valueRole: "gdid"
                        value: screen.gdid
                        onChosen: value => screen.chooseCourse(value === undefined ? 0 : value)
                    }
                }

                LoadingList {
                    objectName: "contentsLoading"
                    width: parent.width
                    visible: screen.contents.loading
                    rowCount: 4
                    rowHeight: 120
                }
                ErrorState {
                    objectName: "contentsError"
                    width: parent.width
                    visible: screen.contents.failed
                    message: screen.contents.errorText
                    retry: () => screen.contents.retry()
                }

                Column {
                    objectName: "contentsBody"
                    width: parent.width
                    visible: screen.contents.ready || screen.contents.empty
                    spacing: 14 * page._s

                    SectionHeader {
                        objectName: "contentsHeader"
                        width: parent.width
                        title: screen.itemsTitle
                        icon: "list"
                    }
                    ClassroomContentList {
                        width: parent.width
                        items: screen.items
                        showCourse: true
                    }
                    VelkCard {
                        objectName: "noContents"
                        width: parent.width
                        visible: screen.items.length === 0
                        EmptyState {
                            width: parent.width
                            compact: true
                            message: "هنوز محتوایی برای شما ارسال نشده است"
                        }
                    }
                }
            }
        }
    }
}
