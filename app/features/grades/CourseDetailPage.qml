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
    readonly property alias watch: detail
    readonly property Flickable flickable: pull.flickable

    color: AppTheme.pageBackground

    Watch {
        id: detail
        provider: "courseDetailProvider"
        key: page.course.gdid
    }

    component CourseHeaderCard: VelkCard {
        id: headerCard
        readonly property real _s: ResponsiveContext.scale
        required property courseSummary summary
        readonly property color statusColor: AppColors.byKey(headerCard.summary.status.color)

        RowLayout {
            width: parent.width
            spacing: 14 * headerCard._s

            Rectangle {
                Layout.preferredWidth: 64 * headerCard._s
                Layout.preferredHeight: 64 * headerCard._s
                Layout.alignment: Qt.AlignTop
                radius: 18 * headerCard._s
                color: Qt.rgba(headerCard.statusColor.r, headerCard.statusColor.g, headerCard.statusColor.b, 0.12)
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
                        color: Qt.rgba(headerCard.statusColor.r, headerCard.statusColor.g, headerCard.statusColor.b, 0.8)
                        font.pixelSize: ResponsiveContext.textSize(11)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 8 * headerCard._s
                VelkText {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "courseHeaderName"
                    width: parent.width
                    text: headerCard.summary.darsName
                    textFormat: Text.PlainText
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
                        text: GradeTexts.gradeCount(headerCard.summary.gradeCount)
                        color: AppColors.primary
                    }
                    Rectangle {
                        id: unitPill
                        objectName: "unitPill"
                        readonly property string label: GradeTexts.unit(headerCard.summary.unit)
                        visible: label.length > 0
                        width: unitText.implicitWidth + 20 * headerCard._s
                        height: unitText.implicitHeight + 10 * headerCard._s
                        radius: 10 * headerCard._s
                        color: "#F8F9FC"
                        VelkText {
                            id: unitText
                            objectName: "unitText"
                            anchors.centerIn: parent
                            text: unitPill.label
                            textFormat: Text.PlainText
                            color: "#5B6178"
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
        read: detail.hasValue && !detail.hasError ? detail : null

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
                    visible: !detail.hasError && !detail.hasValue
                    rowCount: 4
                    rowHeight: 90
                }
                ErrorState {
                    objectName: "courseError"
                    width: parent.width
                    visible: detail.hasError
                    message: detail.errorText
                    retry: () => detail.invalidate()
                }
                Column {
                    objectName: "courseBody"
                    width: parent.width
                    visible: detail.hasValue && !detail.hasError
                    spacing: 14 * page._s

                    CourseHeaderCard {
                        objectName: "courseHeaderCard"
                        width: parent.width
                        summary: detail.hasValue ? detail.value.course : page.course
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
                                points: detail.hasValue ? detail.value.monthlyChart : []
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
                                model: detail.hasValue ? detail.value.grades : []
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
                                visible: !detail.hasValue || detail.value.grades.length === 0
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
