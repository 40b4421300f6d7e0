/*
 * Shows the student's own cases. Setting the state follows the student disciplinary provider with
 * the single NoKey key, and every change of that read is forwarded as changed.
 */
#include "studentdisciplinary.h"

namespace velk
{

StudentDisciplinary::StudentDisciplinary(QObject *parent)
    : QObject(parent)
{
    connect(&m_read, &ScreenRead::changed, this, &StudentDisciplinary::changed);
}

void StudentDisciplinary::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_read.follow(m_state ? &m_state->dataProviders().studentDisciplinaryProvider() : nullptr, NoKey {});
    Q_EMIT stateChanged();
}

const StudentDisciplinaryData &StudentDisciplinary::data() const
{
    // With no value yet or no state, a static empty record is returned, so the reference stays
    // valid.
    static const StudentDisciplinaryData none;
    return m_read.value() ? *m_read.value() : none;
}

QString StudentDisciplinary::countText(qint64 count)
{
    return QString::number(count);
}

} // namespace velk
