/*
 * Each setter stores its flag and emits the shared `changed` signal only when the value actually
 * differs.
 */
#include "core/widgets/basics/roleswitch.h"

namespace velk
{

void RoleSwitch::setHasSession(bool has)
{
    if (has == m_hasSession)
        return;
    m_hasSession = has;
    Q_EMIT changed();
}

void RoleSwitch::setStudentSide(bool student)
{
    if (student == m_studentSide)
        return;
    m_studentSide = student;
    Q_EMIT changed();
}

} // namespace velk
