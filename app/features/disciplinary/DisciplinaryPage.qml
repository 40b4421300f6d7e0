// Not bound: the kit's RolePage instantiates the two components, which a
// bound file does not allow outside it.
import QtQuick
import Velk.Core
import Velk.Features.Disciplinary

// The disciplinary entry page: the student side sees its own cases, every
// other user the case management. It follows the session: a new account
// rebuilds the choice.
RolePage {
    objectName: "disciplinaryPage"
    studentPage: Component {
        StudentDisciplinaryPage {}
    }
    teacherPage: Component {
        ManageDisciplinaryPage {}
    }
}
