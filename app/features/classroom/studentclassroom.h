#pragma once

#include "core/state/screenread.h"
#include "models/classroom.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The student's classroom, one per page: the course filter (0: every
/// course), the read of that course's contents and what the page shows of
/// it. A new course is read afresh (the loading view); a refresh of the
/// same course keeps its contents until the new ones are in. The filter's
/// courses are those of the latest reply, so a course whose read fails
/// still shows the filter beside the error.
///
///     StudentClassroom { id: screen; state: AppState }
class StudentClassroom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::ScreenRead *contents READ contents CONSTANT)
    /// The chosen course; 0 for every course.
    Q_PROPERTY(qint64 gdid READ gdid NOTIFY gdidChanged)
    /// "همه دروس" (0), then the courses in the server's order.
    Q_PROPERTY(QList<velk::CourseFilter> courseChoices READ courseChoices NOTIFY coursesChanged)
    /// Whether the filter card shows: the server named courses, and the read is not loading.
    Q_PROPERTY(bool showsFilter READ showsFilter NOTIFY coursesChanged)
    Q_PROPERTY(QList<velk::ClassContent> items READ items NOTIFY itemsChanged)
    /// "محتواها (n مورد)", the number isolated.
    Q_PROPERTY(QString itemsTitle READ itemsTitle NOTIFY itemsChanged)

public:
    using ContentsRead = TypedRead<DataProviders::Family<qint64>, StudentClassroomData>;

    static const QString allCoursesText;

    explicit StudentClassroom(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ContentsRead *contents() { return &m_read; }
    qint64 gdid() const { return m_gdid; }
    QList<CourseFilter> courseChoices() const { return choicesFor(m_courses); }
    bool showsFilter() const { return !m_courses.isEmpty() && (m_read.ready() || m_read.empty() || m_read.failed()); }
    QList<ClassContent> items() const { return m_read.value() ? m_read.value()->items : QList<ClassContent>(); }
    QString itemsTitle() const { return itemsTitleFor(items().size()); }

    /// The course picked in the filter; 0 (or no value) for every course.
    Q_INVOKABLE void chooseCourse(qint64 gdid);

    static QList<CourseFilter> choicesFor(const QList<CourseFilter> &courses);
    static QString itemsTitleFor(qsizetype count);

Q_SIGNALS:
    void stateChanged();
    void gdidChanged();
    void coursesChanged();
    void itemsChanged();

private:
    void contentsRead();

    QPointer<StateContainer> m_state;
    ContentsRead m_read;
    qint64 m_gdid = 0;
    QList<CourseFilter> m_courses;
};

} // namespace velk
