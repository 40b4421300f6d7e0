/*
 * Keeps a student's attendance filter (a course and an optional date range) and follows the record
 * read keyed by that filter. Every filter setter goes through `setFilter`, which stores the parts,
 * emits `filterChanged`, and re-points the read only when the key differs from the one followed.
 * The read's `recordChanged` refreshes the remembered course list. Static helpers build the key,
 * the drop-down entries and the display texts for QML.
 */
#include "studentattendance.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

namespace
{

JalaliDate dateFrom(const QVariant &value)
{
    // A value that is not a `JalaliDate` (such as undefined after the field is cleared) becomes an
    // invalid date, which the filter treats as not set.
    return value.canConvert<JalaliDate>() ? value.value<JalaliDate>() : JalaliDate();
}

} // namespace

StudentAttendance::StudentAttendance(QObject *parent)
    : QObject(parent)
{
    connect(&m_record, &ScreenRead::recordChanged, this, &StudentAttendance::recordRead);
    connect(&m_record, &ScreenRead::changed, this, &StudentAttendance::changed);
}

void StudentAttendance::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // Setting the state follows the current filter at once, for example the unfiltered key (gdid
    // 0, both dates "") on a new page.
    m_record.follow(m_state ? &m_state->dataProviders().studentAttendanceProvider() : nullptr, filter());
    Q_EMIT stateChanged();
}

void StudentAttendance::recordRead()
{
    // The courses stay from the last record that came: a failed load of
    // another filter still offers them.
    if (const StudentAttendanceData *record = m_record.value())
        m_courses = record->courses;
}

void StudentAttendance::setFilter(qint64 gdid, const JalaliDate &from, const JalaliDate &to)
{
    const AttendanceFilter next = filterFor(gdid, from, to);
    // A negative gdid becomes 0, every course, matching the key `filterFor` builds.
    m_course = std::max<qint64>(0, gdid);
    m_from = from.isValid() ? from : JalaliDate();
    m_to = to.isValid() ? to : JalaliDate();
    // The read moves when it has no key yet or a different one. Choosing the same course again
    // only emits `filterChanged`.
    const bool moved = !m_record.key() || *m_record.key() != next;
    Q_EMIT filterChanged();
    // Without a state there is no provider yet; `setState` follows the stored filter when a state
    // comes.
    if (moved && m_state)
        m_record.watch(next);
}

void StudentAttendance::setCourse(qint64 gdid)
{
    setFilter(gdid, m_from, m_to);
}

void StudentAttendance::setFrom(const QVariant &date)
{
    setFilter(m_course, dateFrom(date), m_to);
}

void StudentAttendance::setTo(const QVariant &date)
{
    setFilter(m_course, m_from, dateFrom(date));
}

void StudentAttendance::clearFilters()
{
    // One call resets all three parts, so the read moves once rather than once per part.
    setFilter(0, {}, {});
}

AttendanceFilter StudentAttendance::filterFor(qint64 gdid, const JalaliDate &from, const JalaliDate &to)
{
    AttendanceFilter filter;
    filter.gdid = std::max<qint64>(0, gdid);
    // A set date is sent as `JalaliUtils::format` gives it, and an unset one as "".
    filter.from = from.isValid() ? JalaliUtils::format(from) : QString();
    filter.to = to.isValid() ? JalaliUtils::format(to) : QString();
    return filter;
}

bool StudentAttendance::isFiltered(const AttendanceFilter &filter)
{
    // Any one part counts, for example a `to` date alone.
    return filter.gdid > 0 || !filter.from.isEmpty() || !filter.to.isEmpty();
}

QList<CourseFilter> StudentAttendance::choicesFor(const QList<CourseFilter> &courses)
{
    // Without courses there is no "همه دروس" entry either, so the drop-down is empty.
    if (courses.isEmpty())
        return {};
    QList<CourseFilter> choices { { 0, QStringLiteral("همه دروس") } };
    choices.append(courses);
    return choices;
}

QString StudentAttendance::itemsTitleFor(qsizetype count)
{
    // The count is isolated so it keeps its place inside the Persian text.
    return QStringLiteral("سوابق (%1 مورد)").arg(DisplayText::isolated(QString::number(count)));
}

QString StudentAttendance::itemTitle(const AttendanceItem &item)
{
    return item.darsName.isEmpty() ? QStringLiteral("حضور و غیاب") : item.darsName;
}

QString StudentAttendance::itemWhen(const AttendanceItem &item)
{
    const QString date = DisplayText::isolated(item.date);
    // An empty time leaves the date alone, with no "ساعت" part.
    return DisplayText::rightToLeft(item.time.isEmpty() ? date : date + QStringLiteral(" • ساعت ") + DisplayText::isolated(item.time));
}

QString StudentAttendance::iconFor(const QString &statusKey)
{
    if (statusKey == QLatin1String("present"))
        return QStringLiteral("check_circle");
    if (statusKey == QLatin1String("absent"))
        return QStringLiteral("cancel");
    if (statusKey == QLatin1String("late"))
        return QStringLiteral("schedule");
    if (statusKey == QLatin1String("excused"))
        return QStringLiteral("verified");
    // Unknown or empty keys fall back to this icon.
    return QStringLiteral("help_outline");
}

} // namespace velk
