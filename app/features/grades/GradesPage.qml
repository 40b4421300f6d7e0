// Not bound: the kit's RolePage instantiates the two components, which a
// bound file does not allow outside it.
import QtQuick
import Velk.Core
import Velk.Features.Grades

// The grades shortcut's page: the student's report, or the teacher's grade
// entry for a user on the teaching side. It follows the session live, so an
// account switch while it is open changes the view.
RolePage {
    objectName: "gradesPage"
    studentPage: Component {
        StudentGradesPage {}
    }
    teacherPage: Component {
        TeacherGradesPage {}
    }
}
