pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// The student's attendance record is a page still to come; until then this
// says so.
Rectangle {
    id: page

    objectName: "studentAttendancePending"
    color: AppTheme.pageBackground

    BrandHeader {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "حضور و غیاب"
    }
    EmptyState {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 24 * ResponsiveContext.scale
        icon: "event_note"
        message: "گزارش حضور و غیاب دانش\u200cآموز به\u200cزودی در این صفحه نمایش داده می\u200cشود"
    }
}
