pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core
import Velk.Features.Attendance

// The attendance entry page: the student side sees its own record, every
// other user the roll call. It follows the session: a new account
// rebuilds the choice.
Item {
    id: page

    readonly property var user: AppState.session.session ? AppState.session.session.user : null
    readonly property bool studentSide: !page.user || page.user.isStudentSide === true

    objectName: "attendancePage"

    Loader {
        anchors.fill: parent
        source: page.studentSide ? "StudentAttendancePending.qml" : "TeacherAttendancePage.qml"
    }
}
