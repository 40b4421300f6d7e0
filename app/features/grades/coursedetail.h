#pragma once

#include "core/state/screenread.h"
#include "models/grades.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The course page's screen: the read of one course's detail, keyed by
/// the tapped course's gdid, and what the page shows of it. The header is
/// the tapped row's; the card is the course as the server now sends it.
///
///     CourseDetailController { id: controller; state: AppState; course: page.course }
class CourseDetailController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    /// The tapped course row; its gdid keys the read.
    Q_PROPERTY(velk::CourseSummary course READ course WRITE setCourse NOTIFY courseChanged REQUIRED)
    /// The detail: loading, failed with its text, or ready.
    Q_PROPERTY(velk::ScreenRead *detail READ detail CONSTANT)
    /// The fetched course, the tapped one until the detail is in.
    Q_PROPERTY(velk::CourseSummary summary READ summary NOTIFY changed)
    Q_PROPERTY(QList<velk::MonthPoint> monthlyChart READ monthlyChart NOTIFY changed)
    Q_PROPERTY(QList<velk::GradeItem> grades READ grades NOTIFY changed)
    /// "<gradeCount> نمره" of the shown course.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    /// "<unit> واحد", or "" (no pill) for a course without units.
    Q_PROPERTY(QString unitText READ unitText NOTIFY changed)

public:
    using DetailRead = TypedRead<DataProviders::Family<qint64>, CourseDetailData>;

    explicit CourseDetailController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    const CourseSummary &course() const { return m_course; }
    void setCourse(const CourseSummary &course);
    ScreenRead *detail() { return &m_read; }
    const DetailRead &detailRead() const { return m_read; }

    CourseSummary summary() const { return m_read.value() ? m_read.value()->course : m_course; }
    QList<MonthPoint> monthlyChart() const { return m_read.value() ? m_read.value()->monthlyChart : QList<MonthPoint> {}; }
    QList<GradeItem> grades() const { return m_read.value() ? m_read.value()->grades : QList<GradeItem> {}; }
    QString countText() const;
    QString unitText() const { return unitLabel(summary().unit); }

    /// "<unit> واحد"; empty when the course has no units (0 or less).
    static QString unitLabel(qint64 unit);

Q_SIGNALS:
    void stateChanged();
    void courseChanged();
    void changed();

private:
    void rewatch();

    QPointer<StateContainer> m_state;
    CourseSummary m_course;
    bool m_courseSet = false;
    DetailRead m_read;
};

} // namespace velk
