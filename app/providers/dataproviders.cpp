#include "providers/dataproviders.h"

#include "core/network/apiclient.h"
#include "models/attendance.h"
#include "models/classroom.h"
#include "models/dashboard.h"
#include "models/reader.h"
#include "providers/sessionprovider.h"

#include <QVariantMap>

namespace velk
{

ProfileData ProfileData::fromJson(const Json &data)
{
    // Reader only refers to its object: the maps must outlive it.
    const Json userPart = J::map(J::at(data, "user"));
    const Json schoolPart = J::map(J::at(data, "school"));
    const Reader user(userPart);
    const Reader school(schoolPart);
    ProfileData out;
    out.melicode = user.str("melicode");
    out.mobile = user.str("mobile");
    out.roleLabel = user.str("role_label");
    out.className = user.str("class_name");
    out.schoolName = school.str("name");
    out.menu = listOf<MenuLink>(J::at(data, "menu"));
    return out;
}

AttendanceGroupsBundle AttendanceGroupsBundle::fromJson(const Json &data)
{
    return { listOf<ClassOption>(J::at(data, "classes")), listOf<GroupOption>(J::at(data, "groups")) };
}

TeacherGroupsBundle TeacherGroupsBundle::fromJson(const Json &data)
{
    return { listOf<ClassOption>(J::at(data, "classes")), listOf<GroupOption>(J::at(data, "groups")) };
}

StudentDisciplinaryData StudentDisciplinaryData::fromJson(const Json &data)
{
    return { listOf<DisciplinaryItem>(J::at(data, "items")), DisciplinarySummary::fromJson(J::map(J::at(data, "summary"))) };
}

namespace
{

using Parse = QVariant (*)(const Json &);

/// One data provider's run: its request and the parsing of the reply.
class RequestProvider final : public AsyncProvider
{
public:
    RequestProvider(SessionScopeProvider &scope, std::function<QCoro::Task<QVariant>()> request)
        : AsyncProvider(scope)
        , m_request(std::move(request))
    {
    }

protected:
    QCoro::Task<QVariant> fetch() override { return m_request(); }

private:
    std::function<QCoro::Task<QVariant>()> m_request;
};

// Everything by value: the provider may be disposed while the request runs.
QCoro::Task<QVariant> request(ApiClient *api, QString script, QString action, Json body, Parse parse)
{
    CallOptions options;
    options.body = std::move(body);
    const Json data = co_await api->call(script, action, std::move(options));
    co_return parse(data);
}

template <typename T> QVariant whole(const Json &data)
{
    return QVariant::fromValue(T::fromJson(data));
}

template <typename T> QVariant itemsOf(const Json &data)
{
    return QVariant::fromValue(listOf<T>(J::at(data, "items")));
}

template <typename Key> using BodyOf = Json (*)(const Key &);

template <typename Key>
DataProviders::Family<Key> family(ApiClient &api, SessionScopeProvider &scope, const char *script, const char *action, BodyOf<Key> body, Parse parse)
{
    return DataProviders::Family<Key>([api = &api, scope = &scope, script = QString::fromLatin1(script), action = QString::fromLatin1(action), body, parse](
                                          const Key &key) -> AsyncProvider * {
        return new RequestProvider(*scope, [api, script, action, body = body(key), parse] { return request(api, script, action, body, parse); });
    });
}

Json noBody(const NoKey &)
{
    return Json::object();
}

template <const char *field> Json idBody(const qint64 &id)
{
    Json body = Json::object();
    body[field] = id;
    return body;
}

// Named arrays: the template parameters of idBody need linkage.
constexpr char gdidField[] = "gdid";
constexpr char atdField[] = "atd_id";
constexpr char classField[] = "class_id";

Json groupIdBody(const QString &groupId)
{
    Json body = Json::object();
    body["group_id"] = toStd(groupId);
    return body;
}

Json studentCourseBody(const StudentCourseKey &key)
{
    Json body = Json::object();
    body["gdid"] = key.gdid;
    body["student_id"] = key.studentId;
    return body;
}

// Keys from QML: the key record itself, or a plain object of its fields.
template <typename Key> Key keyFrom(const QVariant &value);

template <> NoKey keyFrom<NoKey>(const QVariant &)
{
    return {};
}
template <> qint64 keyFrom<qint64>(const QVariant &value)
{
    return value.toLongLong();
}
template <> QString keyFrom<QString>(const QVariant &value)
{
    return value.toString();
}
template <> AttendanceFilter keyFrom<AttendanceFilter>(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<AttendanceFilter>())
        return value.value<AttendanceFilter>();
    const QVariantMap map = value.toMap();
    return { map.value(QStringLiteral("gdid")).toLongLong(), map.value(QStringLiteral("from")).toString(), map.value(QStringLiteral("to")).toString() };
}
template <> DisciplinaryQuery keyFrom<DisciplinaryQuery>(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DisciplinaryQuery>())
        return value.value<DisciplinaryQuery>();
    const QVariantMap map = value.toMap();
    return { map.value(QStringLiteral("classId")).toLongLong(), map.value(QStringLiteral("studentId")).toLongLong() };
}
template <> StudentCourseKey keyFrom<StudentCourseKey>(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<StudentCourseKey>())
        return value.value<StudentCourseKey>();
    const QVariantMap map = value.toMap();
    return { map.value(QStringLiteral("gdid")).toLongLong(), map.value(QStringLiteral("studentId")).toLongLong() };
}

} // namespace

Json DataProviders::batchesBody(qint64 gdid)
{
    Json body = Json::object();
    if (gdid > 0)
        body["gdid"] = gdid;
    return body;
}

Json DataProviders::studentAttendanceBody(const AttendanceFilter &filter)
{
    Json body = Json::object();
    if (filter.gdid > 0)
        body["gdid"] = filter.gdid;
    if (!filter.from.isEmpty())
        body["from"] = toStd(filter.from);
    if (!filter.to.isEmpty())
        body["to"] = toStd(filter.to);
    return body;
}

Json DataProviders::disciplinaryListBody(const DisciplinaryQuery &query)
{
    Json body = Json::object();
    body["class_id"] = query.classId;
    if (query.studentId > 0)
        body["student_id"] = query.studentId;
    return body;
}

namespace
{
Json batchesBodyOf(const qint64 &gdid)
{
    return DataProviders::batchesBody(gdid);
}
} // namespace

DataProviders::DataProviders(ApiClient &api, SessionScopeProvider &scope, QObject *parent)
    : QObject(parent)
    , m_dashboard(family<NoKey>(api, scope, "dashboard.php", "index", noBody, whole<DashboardData>))
    , m_notifications(family<NoKey>(api, scope, "dashboard.php", "notifications", noBody, itemsOf<NotificationItem>))
    , m_profile(family<NoKey>(api, scope, "settings.php", "profile", noBody, whole<ProfileData>))
    , m_studentGrades(family<NoKey>(api, scope, "grades.php", "student_overview", noBody, whole<StudentGradesData>))
    , m_teacherGradeGroups(family<NoKey>(api, scope, "grades.php", "teacher_groups", noBody, whole<TeacherGroupsBundle>))
    , m_teacherAttendanceGroups(family<NoKey>(api, scope, "attendance.php", "teacher_groups", noBody, whole<AttendanceGroupsBundle>))
    , m_classroomGroups(family<NoKey>(api, scope, "classroom.php", "teacher_groups", noBody, whole<AttendanceGroupsBundle>))
    , m_studentDisciplinary(family<NoKey>(api, scope, "disciplinary.php", "student_list", noBody, whole<StudentDisciplinaryData>))
    , m_disciplinaryClasses(family<NoKey>(
          api, scope, "disciplinary.php", "classes", noBody, [](const Json &d) { return QVariant::fromValue(listOf<ClassOption>(J::at(d, "classes"))); }))
    , m_disciplinaryCauses(family<NoKey>(
          api, scope, "disciplinary.php", "causes", noBody, [](const Json &d) { return QVariant::fromValue(listOf<CauseOption>(J::at(d, "causes"))); }))
    , m_courseDetail(family<qint64>(api, scope, "grades.php", "student_course", idBody<gdidField>, whole<CourseDetailData>))
    , m_teacherGroupStudents(family<qint64>(api, scope, "grades.php", "teacher_students", idBody<gdidField>, whole<TeacherGroupData>))
    , m_recentGrades(family<qint64>(api, scope, "grades.php", "teacher_recent", idBody<gdidField>, itemsOf<RecentGrade>))
    , m_classSheet(family<qint64>(api, scope, "grades.php", "class_sheet", idBody<gdidField>, whole<ClassSheetData>))
    , m_gradeBatches(family<qint64>(api, scope, "grades.php", "batches", batchesBodyOf, itemsOf<GradeBatch>))
    , m_teacherAttendanceStudents(family<qint64>(api, scope, "attendance.php", "teacher_students", idBody<gdidField>, whole<TeacherAttendanceData>))
    , m_attendanceSessions(family<qint64>(api, scope, "attendance.php", "teacher_sessions", idBody<gdidField>, itemsOf<AttendanceSession>))
    , m_sessionDetail(family<qint64>(api, scope, "attendance.php", "session_detail", idBody<atdField>, whole<SessionDetailData>))
    , m_studentClassroom(family<qint64>(api, scope, "classroom.php", "student_list", batchesBodyOf, whole<StudentClassroomData>))
    , m_teacherClassroom(family<qint64>(api, scope, "classroom.php", "teacher_list", idBody<gdidField>, whole<TeacherClassroomData>))
    , m_disciplinaryStudents(family<qint64>(api, scope, "disciplinary.php", "class_students", idBody<classField>,
          [](const Json &d) { return QVariant::fromValue(listOf<StudentOption>(J::at(d, "students"))); }))
    , m_gradeBatchDetail(family<QString>(api, scope, "grades.php", "batch_detail", groupIdBody, whole<BatchDetailData>))
    , m_studentCourseGrades(family<StudentCourseKey>(api, scope, "grades.php", "student_course_grades", studentCourseBody, whole<StudentCourseGrades>))
    , m_studentAttendance(family<AttendanceFilter>(api, scope, "attendance.php", "student_list", studentAttendanceBody, whole<StudentAttendanceData>))
    , m_disciplinaryList(family<DisciplinaryQuery>(api, scope, "disciplinary.php", "list", disciplinaryListBody, itemsOf<DisciplinaryItem>))
    , m_gradesRepository(api)
    , m_attendanceRepository(api)
    , m_classroomRepository(api)
    , m_disciplinaryRepository(api)
{
    name(QStringLiteral("dashboardProvider"), m_dashboard);
    name(QStringLiteral("notificationsProvider"), m_notifications);
    name(QStringLiteral("profileProvider"), m_profile);
    name(QStringLiteral("studentGradesProvider"), m_studentGrades);
    name(QStringLiteral("courseDetailProvider"), m_courseDetail);
    name(QStringLiteral("teacherGradeGroupsProvider"), m_teacherGradeGroups);
    name(QStringLiteral("teacherGroupStudentsProvider"), m_teacherGroupStudents);
    name(QStringLiteral("recentGradesProvider"), m_recentGrades);
    name(QStringLiteral("classSheetProvider"), m_classSheet);
    name(QStringLiteral("gradeBatchesProvider"), m_gradeBatches);
    name(QStringLiteral("gradeBatchDetailProvider"), m_gradeBatchDetail);
    name(QStringLiteral("studentCourseGradesProvider"), m_studentCourseGrades);
    name(QStringLiteral("studentAttendanceProvider"), m_studentAttendance);
    name(QStringLiteral("teacherAttendanceGroupsProvider"), m_teacherAttendanceGroups);
    name(QStringLiteral("teacherAttendanceStudentsProvider"), m_teacherAttendanceStudents);
    name(QStringLiteral("attendanceSessionsProvider"), m_attendanceSessions);
    name(QStringLiteral("sessionDetailProvider"), m_sessionDetail);
    name(QStringLiteral("studentClassroomProvider"), m_studentClassroom);
    name(QStringLiteral("teacherClassroomProvider"), m_teacherClassroom);
    name(QStringLiteral("classroomGroupsProvider"), m_classroomGroups);
    name(QStringLiteral("studentDisciplinaryProvider"), m_studentDisciplinary);
    name(QStringLiteral("disciplinaryListProvider"), m_disciplinaryList);
    name(QStringLiteral("disciplinaryClassesProvider"), m_disciplinaryClasses);
    name(QStringLiteral("disciplinaryCausesProvider"), m_disciplinaryCauses);
    name(QStringLiteral("disciplinaryStudentsProvider"), m_disciplinaryStudents);
}

DataProviders::~DataProviders() = default;

template <typename Key> void DataProviders::name(const QString &name, Family<Key> &family)
{
    m_byName.insert(name,
        Named { [&family](const QVariant &key) { return family.watch(keyFrom<Key>(key)); },
            [&family](const QVariant &key) { family.invalidate(keyFrom<Key>(key)); } });
}

std::shared_ptr<AsyncProvider> DataProviders::watch(const QString &name, const QVariant &key)
{
    auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : it->watch(key);
}

void DataProviders::invalidate(const QString &name, const QVariant &key)
{
    if (auto it = m_byName.constFind(name); it != m_byName.constEnd())
        it->invalidate(key);
}

} // namespace velk
