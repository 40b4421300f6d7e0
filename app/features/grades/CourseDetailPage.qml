pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velk.Core
import Velk.Features.Grades

// One course of the student's report: its average and status as the server
// now sends them, the monthly trend and every grade of the course. The
// header comes from the tapped row, so it shows before the fetch ends.
Rectangle {
    id: page
    objectName: "courseDetailPage"

    required property courseSummary course

    readonly property real _s: ResponsiveContext.scale
    readonly property alias controller: controller
    readonly property Flickable flickable: pull.flickable

    color: AppTheme.pageBackground

    CourseDetailController {
        id: controller
        state: AppState
        course: page.course
    }

    component CourseHeaderCard: VelkCard {
        id: headerCard
        readonly property real _s: ResponsiveContext.scale
        required property courseSummary summary
        // "<n> نمره" and "<n> واحد" (empty: no unit pill) of the course.
        required property string countText
        required property string unitText
        readonly property color statusColor: AppColors.byKey(headerCard.summary.status.color)

        RowLayout {
            width: parent.width
            spacing: 14 * headerCard._s

            Rectangle {
                Layout.preferredWidth: 64 * headerCard._s
                Layout.preferredHeight: 64 * headerCard._s
                Layout.alignment: Qt.AlignTop
                radius: 18 * headerCard._s
                color: AppColors.withAlpha(headerCard.statusColor, 0.12)
                Column {
                    anchors.centerIn: parent
                    VelkText {
                        objectName: "courseAverage"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Fmt.num(headerCard.summary.avg)
                        color: headerCard.statusColor
                        font.pixelSize: ResponsiveContext.textSize(19)
                        font.weight: Font.Black
                    }
                    VelkText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "معدل"
                        color: AppColors.withAlpha(headerCard.statusColor, 0.8)
                        font.pixelSize: ResponsiveContext.textSize(11)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 8 * headerCard._s
                VelkText {
                    objectName: "courseHeaderName"
                    width: parent.width
                    text: headerCard.summary.darsName
                    wrapMode: Text.Wrap
                    color: AppTheme.ink
                    font.pixelSize: ResponsiveContext.textSize(15.5)
                    font.weight: Font.Bold
                }
                Flow {
                    objectName: "coursePills"
                    width: parent.width
                    spacing: 6 * headerCard._s
                    PillBadge {
                        objectName: "statusPill"
                        text: headerCard.summary.status.label
                        color: headerCard.statusColor
                    }
                    PillBadge {
                        objectName: "countPill"
                        text: headerCard.countText
                        color: AppColors.primary
                    }
                    Rectangle {
                        id: unitPill
                        objectName: "unitPill"
                        readonly property string label: headerCard.unitText
                        visible: label.length > 0
                        width: unitText.implicitWidth + 20 * headerCard._s
                        height: unitText.implicitHeight + 10 * headerCard._s
                        radius: 10 * headerCard._s
                        color: AppTheme.fieldFill
                        VelkText {
                            id: unitText
                            objectName: "unitText"
                            anchors.centerIn: parent
                            text: unitPill.label
                            color: AppTheme.secondaryText
                            font.pixelSize: ResponsiveContext.textSize(11.5)
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }
    }

    BrandHeader {
        id: header
        width: parent.width
        title: page.course.darsName
        subtitle: page.course.teacherName
    }

    PullToRefresh {
        id: pull
        objectName: "coursePull"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Only the course's content is pulled; a failure has its retry.
        read: controller.detail.ready ? controller.detail : null

        ContentWidth {
            id: content
            width: parent.width
            height: column.implicitHeight + 2 * ResponsiveContext.pagePadding

            Column {
                id: column
                x: ResponsiveContext.pagePadding
                y: ResponsiveContext.pagePadding
                width: parent.width - 2 * ResponsiveContext.pagePadding
                spacing: 14 * page._s

                LoadingList {
                    objectName: "courseLoading"
                    width: parent.width
                    visible: controller.detail.loading
                    rowCount: 4
                    rowHeight: 90
                }
                ErrorState {
                    objectName: "courseError"
                    width: parent.width
                    visible: controller.detail.failed
                    message: controller.detail.errorText
                    retry: () => controller.detail.retry()
                }
                Column {
                    objectName: "courseBody"
                    width: parent.width
                    visible: controller.detail.ready
                    spacing: 14 * page._s

                    CourseHeaderCard {
                        objectName: "courseHeaderCard"
                        width: parent.width
                        summary: controller.summary
                        countText: controller.countText
                        unitText: controller.unitText
                    }

                    VelkCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            SectionHeader {
                                width: parent.width
                                title: "روند نمرات این درس"
                                icon: "show_chart"
                            }
                            GradeChart {
                                objectName: "courseChart"
                                width: parent.width
                                chartHeight: 170
                                points: controller.monthlyChart
                            }
                        }
                    }

                    SectionHeader {
                        width: parent.width
                        title: "نمرات ثبت‌شده"
                    }
                    VelkCard {
                        objectName: "courseGradesCard"
                        width: parent.width
                        padding: 8 * page._s
                        Column {
                            id: gradeRows
                            width: parent.width
                            Repeater {
                                objectName: "courseGrades"
                                model: controller.grades
                                delegate: Column {
                                    id: entry
                                    required property gradeItem modelData
                                    required property int index
                                    width: gradeRows.width
                                    Rectangle {
                                        visible: entry.index > 0
                                        width: parent.width
                                        height: 1
                                        color: AppTheme.hairline
                                    }
                                    GradeTile {
                                        width: parent.width
                                        grade: entry.modelData
                                        showCourse: false
                                    }
                                }
                            }
                            EmptyState {
                                width: parent.width
                                visible: controller.grades.length === 0
                                compact: true
                                message: "برای این درس نمره‌ای ثبت نشده است"
                            }
                        }
                    }
                }
            }
        }
    }
}
