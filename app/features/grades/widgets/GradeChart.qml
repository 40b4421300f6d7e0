pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Grades

// The monthly averages as a curve on a fixed 0–20 scale, or a message when
// there is nothing to draw. Pointing at a month (hover, click or touch)
// shows its average and its number of grades.
Item {
    id: chart
    objectName: "gradeChart"

    property var points: []
    // Unscaled height of the box, kept with or without data.
    property real chartHeight: 190

    readonly property real _s: ResponsiveContext.scale
    readonly property bool empty: canvas.count === 0
    readonly property alias canvas: canvas

    implicitWidth: 320
    implicitHeight: chartHeight * _s

    VelkText {
        objectName: "chartEmptyText"
        anchors.centerIn: parent
        width: parent.width
        visible: chart.empty
        text: "هنوز نمره‌ای برای رسم نمودار ثبت نشده است"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppTheme.muted
        font.pixelSize: ResponsiveContext.textSize(12.5)
    }

    GradeChartCanvas {
        id: canvas
        objectName: "chartCanvas"
        anchors.fill: parent
        visible: !chart.empty
        points: chart.points
        brand: AppColors.primary
        unit: chart._s
        labelSize: ResponsiveContext.textSize(10.5)
        labelColor: AppTheme.muted
        gridColor: AppTheme.hairline
        tooltipSize: Qt.size(tip.width, tip.height)
    }

    Rectangle {
        id: tip
        objectName: "chartTooltip"
        visible: !chart.empty && canvas.activeIndex >= 0
        width: tipText.implicitWidth + 24 * chart._s
        height: tipText.implicitHeight + 12 * chart._s
        x: canvas.tooltipPoint.x
        y: canvas.tooltipPoint.y
        radius: 12 * chart._s
        color: canvas.tooltipColor
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        VelkText {
            id: tipText
            objectName: "chartTooltipText"
            anchors.centerIn: parent
            text: canvas.activeText
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.7
            color: AppTheme.textOnBrand
            font.pixelSize: ResponsiveContext.textSize(11)
            font.weight: Font.Bold
        }
    }
}
