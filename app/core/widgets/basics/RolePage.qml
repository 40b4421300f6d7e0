pragma ComponentBehavior: Bound
import QtQuick
import Velk.Core

// A page that differs by role: `studentPage` for a user on the student side
// and while there is no session, `teacherPage` for everyone else (the rule
// is RoleSwitch's). It follows the session live, so an account switch while
// it is open changes the page.
Item {
    id: page

    property Component studentPage: null
    property Component teacherPage: null
    readonly property bool teacherSide: rule.teacherSide

    RoleSwitch {
        id: rule
        hasSession: AppState.session.hasSession
        studentSide: AppState.session.session.user.isStudentSide
    }

    Loader {
        objectName: "roleView"
        anchors.fill: parent
        sourceComponent: page.teacherSide ? page.teacherPage : page.studentPage
    }
}
