pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velk.Core

// A teacher's screen on one of their groups, as a page: the brand header,
// then the teacher's groups as they load (four placeholder rows, the
// failure with its retry, or `emptyText` when there is none), the chosen
// group's card (a tap opens the group picker), `promptText` until a group is
// chosen, then the chosen group's own read (`groupRead`: five placeholder
// rows, the failure with its retry) and, once it is in, the page's content.
//
//     TeacherGroupScreen {
//         groupState: controller.group
//         groupRead: controller.students
//         title: "..."; promptText: "..."
//         Column { width: parent.width; ... }   // the form
//     }
//
// Children are laid out top to bottom and take `width: parent.width`.
Rectangle {
    id: screen

    required property TeacherGroupState groupState
    // The chosen group's read that the content shows; without one the content shows at once.
    property ScreenRead groupRead: null
    property alias title: header.title
    property alias subtitle: header.subtitle
    // Items laid over the header, which they fill (an action at its end).
    property alias headerItems: headerSlot.data
    property string promptText
    property string emptyText: "گروه درسی برای شما ثبت نشده است"
    default property alias content: content.data

    readonly property real _s: ResponsiveContext.scale
    readonly property ScreenRead _groups: groupState.groups

    color: AppTheme.pageBackground

    // The picker offers the reply's groups and classes; a group it returns is chosen.
    function pickGroup(): void {
        Pickers.pickGroup(screen.groupState.groupOptions, screen.groupState.classOptions, screen.groupState.gdid).then(outcome => {
            if (outcome.hasResult)
                screen.groupState.choose(outcome.value)
        })
    }

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        Item {
            id: headerSlot
            anchors.fill: parent
        }
    }

    Flickable {
        id: flick
        objectName: "screenFlick"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.height + 32 * screen._s
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            id: body
            y: 16 * screen._s
            x: ResponsiveContext.pagePadding
            width: flick.width - 2 * ResponsiveContext.pagePadding
            height: column.height

            Column {
                id: column
                width: parent.width
                spacing: 14 * screen._s

                LoadingList {
                    width: parent.width
                    visible: screen._groups.loading
                    rowCount: 4
                    rowHeight: 74
                }
                ErrorState {
                    width: parent.width
                    visible: screen._groups.failed
                    message: screen._groups.errorText
                    retry: () => screen._groups.retry()
                }
                EmptyState {
                    objectName: "noGroupsState"
                    width: parent.width
                    visible: screen._groups.empty
                    message: screen.emptyText
                }

                Column {
                    width: parent.width
                    spacing: 14 * screen._s
                    visible: screen._groups.ready

                    SelectedGroupCard {
                        width: parent.width
                        group: screen.groupState.selectedGroup
                        subtitle: screen.groupState.groupSubtitle
                        tapAction: () => screen.pickGroup()
                    }
                    EmptyState {
                        objectName: "chooseGroupState"
                        width: parent.width
                        visible: screen.groupState.gdid === 0
                        message: screen.promptText
                    }

                    Column {
                        width: parent.width
                        spacing: 14 * screen._s
                        visible: screen.groupState.gdid !== 0

                        LoadingList {
                            width: parent.width
                            visible: screen.groupRead !== null && screen.groupRead.loading
                            rowCount: 5
                            rowHeight: 74
                        }
                        ErrorState {
                            width: parent.width
                            visible: screen.groupRead !== null && screen.groupRead.failed
                            message: screen.groupRead ? screen.groupRead.errorText : ""
                            retry: () => screen.groupRead.retry()
                        }
                        Column {
                            id: content
                            width: parent.width
                            spacing: 14 * screen._s
                            visible: screen.groupRead === null || screen.groupRead.ready || screen.groupRead.empty
                        }
                    }
                }
            }
        }
    }
}
