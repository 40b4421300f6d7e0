// Not bound: its loader instantiates the two views' components, which a
// bound file does not allow here.
import QtQuick
import Velk.Core
import Velk.Features.Grades

// The grades shortcut's page: the student's report, or the teacher's grade
// entry for a user on the teaching side. It follows the session live, so an
// account switch while it is open changes the view.
Item {
    id: page
    objectName: "gradesPage"

    readonly property bool teacherView: GradeTexts.isTeacherView(AppState.session.hasSession, AppState.session.session.user.isStudentSide)

    Loader {
        id: view
        objectName: "gradesView"
        anchors.fill: parent
        sourceComponent: page.teacherView ? teacherBranch : studentView
    }

    Component {
        id: studentView
        StudentGradesPage {}
    }

    Component {
        id: teacherBranch
        TeacherGradesPage {}
    }
}
