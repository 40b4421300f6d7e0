#pragma once

#include "core/state/asyncprovider.h"
#include "providers/providerkeys.h"
#include "providers/repositories.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

namespace velk
{

class ApiClient;
class SessionScopeProvider;

/// The key of a provider that has none.
struct NoKey {
    bool operator==(const NoKey &) const = default;
};
inline size_t qHash(const NoKey &, size_t seed = 0)
{
    return seed;
}

/// The read side of every feature: one provider family per server action,
/// each member sending its action through the one ApiClient and holding the
/// parsed record (a QVariant of the model, a QList of models or a bundle).
/// Members live while watched (see ProviderFamily). Also hands out the four
/// repositories, which live as long as this object.
class DataProviders : public QObject
{
    Q_OBJECT
public:
    template <typename Key> using Family = ProviderFamily<Key, ProviderKeyHash>;

    DataProviders(ApiClient &api, SessionScopeProvider &scope, QObject *parent = nullptr);
    ~DataProviders() override;

    Family<NoKey> &dashboardProvider() { return m_dashboard; }
    Family<NoKey> &notificationsProvider() { return m_notifications; }
    Family<NoKey> &profileProvider() { return m_profile; }
    Family<NoKey> &studentGradesProvider() { return m_studentGrades; }
    Family<qint64> &courseDetailProvider() { return m_courseDetail; }
    Family<NoKey> &teacherGradeGroupsProvider() { return m_teacherGradeGroups; }
    Family<qint64> &teacherGroupStudentsProvider() { return m_teacherGroupStudents; }
    Family<qint64> &recentGradesProvider() { return m_recentGrades; }
    Family<qint64> &classSheetProvider() { return m_classSheet; }
    /// Key 0: every group.
    Family<qint64> &gradeBatchesProvider() { return m_gradeBatches; }
    Family<QString> &gradeBatchDetailProvider() { return m_gradeBatchDetail; }
    Family<StudentCourseKey> &studentCourseGradesProvider() { return m_studentCourseGrades; }
    Family<AttendanceFilter> &studentAttendanceProvider() { return m_studentAttendance; }
    Family<NoKey> &teacherAttendanceGroupsProvider() { return m_teacherAttendanceGroups; }
    Family<qint64> &teacherAttendanceStudentsProvider() { return m_teacherAttendanceStudents; }
    Family<qint64> &attendanceSessionsProvider() { return m_attendanceSessions; }
    Family<qint64> &sessionDetailProvider() { return m_sessionDetail; }
    /// Key 0: every course.
    Family<qint64> &studentClassroomProvider() { return m_studentClassroom; }
    Family<qint64> &teacherClassroomProvider() { return m_teacherClassroom; }
    Family<NoKey> &classroomGroupsProvider() { return m_classroomGroups; }
    Family<NoKey> &studentDisciplinaryProvider() { return m_studentDisciplinary; }
    Family<DisciplinaryQuery> &disciplinaryListProvider() { return m_disciplinaryList; }
    Family<NoKey> &disciplinaryClassesProvider() { return m_disciplinaryClasses; }
    Family<NoKey> &disciplinaryCausesProvider() { return m_disciplinaryCauses; }
    Family<qint64> &disciplinaryStudentsProvider() { return m_disciplinaryStudents; }

    GradesRepository &gradesRepositoryProvider() { return m_gradesRepository; }
    AttendanceRepository &attendanceRepositoryProvider() { return m_attendanceRepository; }
    ClassroomRepository &classroomRepositoryProvider() { return m_classroomRepository; }
    DisciplinaryRepository &disciplinaryRepositoryProvider() { return m_disciplinaryRepository; }

    /// For QML: watches the provider of that name (e.g. "recentGradesProvider")
    /// with a key given as a number, a text, a key record or a plain object of
    /// the key's fields. Null for an unknown name.
    std::shared_ptr<AsyncProvider> watch(const QString &name, const QVariant &key);
    /// Invalidates the watched member of that name and key, if any.
    void invalidate(const QString &name, const QVariant &key);
    bool has(const QString &name) const { return m_byName.contains(name); }

    // The request body of each keyed provider, testable without a network.
    static Json batchesBody(qint64 gdid);
    static Json studentAttendanceBody(const AttendanceFilter &filter);
    static Json disciplinaryListBody(const DisciplinaryQuery &query);

private:
    struct Named {
        std::function<std::shared_ptr<AsyncProvider>(const QVariant &)> watch;
        std::function<void(const QVariant &)> invalidate;
    };
    template <typename Key> void name(const QString &name, Family<Key> &family);

    Family<NoKey> m_dashboard, m_notifications, m_profile, m_studentGrades, m_teacherGradeGroups, m_teacherAttendanceGroups, m_classroomGroups,
        m_studentDisciplinary, m_disciplinaryClasses, m_disciplinaryCauses;
    Family<qint64> m_courseDetail, m_teacherGroupStudents, m_recentGrades, m_classSheet, m_gradeBatches, m_teacherAttendanceStudents, m_attendanceSessions,
        m_sessionDetail, m_studentClassroom, m_teacherClassroom, m_disciplinaryStudents;
    Family<QString> m_gradeBatchDetail;
    Family<StudentCourseKey> m_studentCourseGrades;
    Family<AttendanceFilter> m_studentAttendance;
    Family<DisciplinaryQuery> m_disciplinaryList;

    GradesRepository m_gradesRepository;
    AttendanceRepository m_attendanceRepository;
    ClassroomRepository m_classroomRepository;
    DisciplinaryRepository m_disciplinaryRepository;

    QHash<QString, Named> m_byName;
};

} // namespace velk
