pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// The teacher's classroom: one of their groups, the composer that
// publishes to it, and the contents published there. The decisions are
// TeacherClassroom's; the composer outlives group changes.
Item {
    id: page
    objectName: "teacherClassroomPage"

    readonly property real _s: ResponsiveContext.scale
    readonly property TeacherClassroom controller: TeacherClassroom {
        state: AppState
    }

    TeacherGroupScreen {
        anchors.fill: parent
        groupState: page.controller.group
        title: "کلاس مجازی"
        subtitle: "ارسال محتوا و فایل برای دانش\u200cآموزان"
        promptText: "برای ارسال یا مشاهده محتوا، ابتدا گروه درسی را انتخاب کنید"

        ComposerCard {
            width: parent.width
            composer: page.controller.composer
        }

        LoadingList {
            objectName: "contentsLoading"
            width: parent.width
            visible: page.controller.contents.loading
            rowCount: 3
            rowHeight: 110
        }
        ErrorState {
            objectName: "contentsError"
            width: parent.width
            visible: page.controller.contents.failed
            message: page.controller.contents.errorText
            retry: () => page.controller.contents.retry()
        }
        Column {
            objectName: "contentsBody"
            width: parent.width
            visible: page.controller.contents.ready || page.controller.contents.empty
            spacing: 12 * page._s

            SectionHeader {
                objectName: "contentsHeader"
                width: parent.width
                title: page.controller.itemsTitle
                icon: "list"
            }
            ClassroomContentList {
                width: parent.width
                items: page.controller.items
                deleteAction: content => page.controller.deleteContent(content)
                deletingIds: page.controller.deletingIds
            }
            VelkCard {
                objectName: "noContents"
                width: parent.width
                visible: page.controller.items.length === 0
                EmptyState {
                    width: parent.width
                    compact: true
                    message: "هنوز محتوایی برای این درس ارسال نشده است"
                }
            }
        }
    }
}
