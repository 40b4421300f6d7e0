/*
 * Drives the course page. The read attaches to the course detail provider when the state is set
 * and watches the tapped course's gdid once a course is set too. Until the detail arrives, the
 * shown summary is the tapped row.
 */
#include "coursedetail.h"

#include "core/utils/displaytext.h"
#include "gradesreport.h"
#include "statecontainer.h"

namespace velk
{

CourseDetailController::CourseDetailController(QObject *parent)
    : QObject(parent)
{
    connect(&m_read, &ScreenRead::changed, this, &CourseDetailController::changed);
}

void CourseDetailController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // A cleared state leaves the provider attached; rewatch then releases the read.
    if (m_state)
        m_read.attach(m_state->dataProviders().courseDetailProvider());
    rewatch();
    Q_EMIT stateChanged();
}

void CourseDetailController::setCourse(const CourseSummary &course)
{
    if (m_courseSet && course == m_course)
        return;
    m_course = course;
    m_courseSet = true;
    rewatch();
    Q_EMIT courseChanged();
    // changed is emitted too, because summary falls back to the new course until its detail
    // arrives.
    Q_EMIT changed();
}

void CourseDetailController::rewatch()
{
    // Both are set when the page is made; the read waits for the two.
    if (m_state && m_courseSet)
        m_read.watch(m_course.gdid);
    else
        m_read.release();
}

QString CourseDetailController::countText() const
{
    return GradeTexts::gradeCount(summary().gradeCount);
}

QString CourseDetailController::unitLabel(qint64 unit)
{
    // A unit count of 0 or below gives "", so no pill is shown.
    if (unit <= 0)
        return {};
    return DisplayText::rightToLeft(DisplayText::isolatedLtr(QString::number(unit)) + QStringLiteral(" واحد"));
}

} // namespace velk
