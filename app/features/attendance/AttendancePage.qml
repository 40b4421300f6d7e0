// Not bound: the kit's RolePage instantiates the two components, which a
// bound file does not allow outside it.
import QtQuick
import Velk.Core
import Velk.Features.Attendance

// The attendance entry page: the student side sees its own record, every
// other user the roll call. It follows the session: a new account
// rebuilds the choice.
RolePage {
    objectName: "attendancePage"
    studentPage: Component {
        StudentAttendancePage {}
    }
    teacherPage: Component {
        TeacherAttendancePage {}
    }
}
