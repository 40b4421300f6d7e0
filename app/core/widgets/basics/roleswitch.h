#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Which side of a page that differs by role shows: the student's own page
/// without a session and for a user on the student side, the teaching
/// side's page for everyone else. `RolePage` binds it to the session, so an
/// account switch while the page is open changes the side.
class RoleSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSession READ hasSession WRITE setHasSession NOTIFY changed)
    Q_PROPERTY(bool studentSide READ studentSide WRITE setStudentSide NOTIFY changed)
    Q_PROPERTY(bool teacherSide READ teacherSide NOTIFY changed)
public:
    using QObject::QObject;

    bool hasSession() const { return m_hasSession; }
    void setHasSession(bool has);
    bool studentSide() const { return m_studentSide; }
    void setStudentSide(bool student);
    bool teacherSide() const { return teacherSideFor(m_hasSession, m_studentSide); }

    /// The rule: the teaching side only for a session whose user is not on the student side.
    static bool teacherSideFor(bool hasSession, bool studentSide) { return hasSession && !studentSide; }

Q_SIGNALS:
    void changed();

private:
    bool m_hasSession = false;
    bool m_studentSide = false;
};

} // namespace velk
