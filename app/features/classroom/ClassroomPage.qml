// Not bound: the kit's RolePage instantiates the two components, which a
// bound file does not allow outside it.
import QtQuick
import Velk.Core
import Velk.Features.Classroom

// The virtual classroom: the student side (and no session) reads the
// contents its teachers published, every other user publishes to one of
// their groups. It follows the session: a new account rebuilds the choice.
RolePage {
    objectName: "classroomPage"
    studentPage: Component {
        StudentClassroomPage {}
    }
    teacherPage: Component {
        TeacherClassroomPage {}
    }
}
