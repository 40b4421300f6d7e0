/*
 * Keeps the chosen course id and the read of its contents together. setState attaches the read to
 * the student classroom provider and watches the current id, and chooseCourse re-watches it. Each
 * new record updates the cached course list only when that list differs, and every record signals
 * itemsChanged.
 */
#include "studentclassroom.h"

#include "core/utils/displaytext.h"

namespace velk
{

const QString StudentClassroom::allCoursesText = QStringLiteral("همه دروس");

StudentClassroom::StudentClassroom(QObject *parent)
    : QObject(parent)
{
    connect(&m_read, &ScreenRead::recordChanged, this, &StudentClassroom::contentsRead);
    connect(&m_read, &ScreenRead::changed, this, &StudentClassroom::coursesChanged);
}

void StudentClassroom::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state) {
        m_read.attach(state->dataProviders().studentClassroomProvider());
        // watch follows attach, so a course chosen before the state arrived is read once a
        // provider exists.
        m_read.watch(m_gdid);
    } else {
        m_read.release();
    }
    Q_EMIT stateChanged();
}

void StudentClassroom::contentsRead()
{
    // The filter keeps the courses it had while a course is loading or failed.
    if (const StudentClassroomData *data = m_read.value(); data && data->courses != m_courses) {
        m_courses = data->courses;
        Q_EMIT coursesChanged();
    }
    Q_EMIT itemsChanged();
}

void StudentClassroom::chooseCourse(qint64 gdid)
{
    // Negative ids clamp to 0, the every-course choice. So after choosing 0, a call with -5
    // returns early.
    gdid = std::max<qint64>(gdid, 0);
    if (gdid == m_gdid)
        return;
    m_gdid = gdid;
    // Without a state only the id is kept; setState watches it later.
    if (m_state)
        m_read.watch(gdid);
    Q_EMIT gdidChanged();
}

QList<CourseFilter> StudentClassroom::choicesFor(const QList<CourseFilter> &courses)
{
    QList<CourseFilter> choices;
    choices.reserve(courses.size() + 1);
    choices.append({ 0, allCoursesText });
    choices.append(courses);
    return choices;
}

QString StudentClassroom::itemsTitleFor(qsizetype count)
{
    return QStringLiteral("محتواها (") + DisplayText::isolatedLtr(QString::number(count)) + QStringLiteral(" مورد)");
}

} // namespace velk
