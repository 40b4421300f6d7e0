pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Disciplinary

// The student's own disciplinary cases: the two counts, then every case in
// the server's order. Every figure is the server's.
Rectangle {
    id: page
    objectName: "studentDisciplinaryPage"

    readonly property real _s: ResponsiveContext.scale
    readonly property alias screen: screen
    readonly property Flickable flickable: pull.flickable

    color: AppTheme.pageBackground

    StudentDisciplinary {
        id: screen
        state: AppState
    }

    component CountCard: VelkCard {
        id: countCard
        readonly property real _s: ResponsiveContext.scale
        required property string label
        required property string count
        required property color tone
        required property string icon
        padding: 14 * countCard._s

        RowLayout {
            width: parent.width
            spacing: 10 * countCard._s
            Rectangle {
                Layout.preferredWidth: 42 * countCard._s
                Layout.preferredHeight: 42 * countCard._s
                radius: 12 * countCard._s
                color: AppColors.withAlpha(countCard.tone, 0.12)
                VelkIcon {
                    anchors.centerIn: parent
                    name: countCard.icon
                    size: ResponsiveContext.f(22)
                    color: countCard.tone
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2 * countCard._s
                VelkText {
                    width: parent.width
                    text: countCard.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.muted
                    font.pixelSize: ResponsiveContext.textSize(12)
                }
                VelkText {
                    objectName: "countValue"
                    width: parent.width
                    text: countCard.count
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: countCard.tone
                    font.pixelSize: ResponsiveContext.textSize(20)
                    font.weight: Font.Black
                }
            }
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: "موارد انضباطی"
        subtitle: "سوابق و اطلاعیه\u200cهای انضباطی"
    }

    PullToRefresh {
        id: pull
        objectName: "disciplinaryPull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        read: screen.cases

        ContentWidth {
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                LoadingList {
                    objectName: "casesLoading"
                    width: parent.width
                    visible: screen.cases.loading
                    rowCount: 4
                    rowHeight: 74
                }

                Item {
                    width: parent.width
                    height: 80 * page._s
                    visible: screen.cases.failed
                }
                ErrorState {
                    objectName: "casesError"
                    width: parent.width
                    visible: screen.cases.failed
                    message: screen.cases.errorText
                    retry: () => screen.cases.retry()
                }

                Column {
                    objectName: "casesBody"
                    width: parent.width
                    visible: screen.cases.ready
                    spacing: 14 * page._s

                    Row {
                        id: counts
                        width: parent.width
                        spacing: 10 * page._s
                        CountCard {
                            objectName: "totalCard"
                            width: (counts.width - counts.spacing) / 2
                            label: "مجموع موارد"
                            count: screen.totalText
                            tone: AppTheme.rose
                            icon: "shield"
                        }
                        CountCard {
                            objectName: "lastMonthCard"
                            width: (counts.width - counts.spacing) / 2
                            label: "ماه اخیر"
                            count: screen.lastMonthText
                            tone: AppTheme.warning
                            icon: "calendar_event"
                        }
                    }

                    SectionHeader {
                        objectName: "recordsHeader"
                        width: parent.width
                        title: "سوابق"
                        icon: "list"
                    }

                    Column {
                        id: tiles
                        objectName: "caseList"
                        width: parent.width
                        spacing: 10 * page._s
                        Repeater {
                            model: screen.items
                            delegate: DisciplinaryTile {
                                required property disciplinaryItem modelData
                                width: tiles.width
                                item: modelData
                            }
                        }
                    }
                    VelkCard {
                        objectName: "noCases"
                        width: parent.width
                        visible: screen.items.length === 0
                        EmptyState {
                            width: parent.width
                            compact: true
                            icon: "verified_user"
                            message: "مورد انضباطی ثبت نشده است"
                        }
                    }
                }
            }
        }
    }
}
