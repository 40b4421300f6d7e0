/*
 * Builds the named data providers. Each family maps a key to a new AsyncProvider whose fetch calls
 * one API script and action with a body made from the key, then parses the reply into a QVariant.
 * VELK_DATA_PROVIDERS is expanded three times: to initialize the members, to register each one
 * under "<member>Provider" in a name table, and to list those names. QML reaches a family by name
 * through watch and invalidate, passing a key that keyFrom converts to the family's key type.
 */
#include "providers/dataproviders.h"

#include "core/network/apiclient.h"
#include "models/attendance.h"
#include "models/classroom.h"
#include "models/dashboard.h"
#include "models/grades.h"
#include "models/reader.h"
#include "providers/sessionprovider.h"

#include <QVariantMap>

namespace velk
{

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
    // The stored function is called again on each fetch, so each fetch starts a new request.
    QCoro::Task<QVariant> fetch() override { return m_request(); }

private:
    std::function<QCoro::Task<QVariant>()> m_request;
};

// Everything by value: the provider may be disposed while the request runs.
// The records are made where the reply is decoded (off the window's thread
// for a long one): the parsers touch nothing but the JSON.
QCoro::Task<QVariant> request(ApiClient *api, QString script, QString action, Json body, Parse parse)
{
    CallOptions options;
    options.body = std::move(body);
    // The parser is given to the client as its conversion, and the task yields whatever the parser
    // returns.
    co_return co_await api->call(script, action, std::move(options), ApiClient::Convert(parse));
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

// The factory captures the client and scope by pointer and the texts by value. body(key) is
// computed when the provider is created, so the request closure holds a finished body, not the
// key.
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

// idBody("gdid", 42) gives {"gdid": 42}; the wrappers below only fix the field name so that they
// fit BodyOf<qint64>.
Json idBody(const char *field, qint64 id)
{
    Json body = Json::object();
    body[field] = id;
    return body;
}

Json gdidBody(const qint64 &gdid)
{
    return idBody("gdid", gdid);
}
Json atdBody(const qint64 &atdId)
{
    return idBody("atd_id", atdId);
}
Json classIdBody(const qint64 &classId)
{
    return idBody("class_id", classId);
}

QVariant classOptions(const Json &data)
{
    return QVariant::fromValue(listOf<ClassOption>(J::at(data, "classes")));
}
QVariant causeOptions(const Json &data)
{
    return QVariant::fromValue(listOf<CauseOption>(J::at(data, "causes")));
}
QVariant studentOptions(const Json &data)
{
    return QVariant::fromValue(listOf<StudentOption>(J::at(data, "students")));
}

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
    // A missing field yields 0 or an empty text. For example, {gdid: 7} gives gdid 7 with empty
    // from and to, which studentAttendanceBody then leaves out.
    const QVariantMap map = value.toMap();
    return { map.value(QStringLiteral("gdid")).toLongLong(), map.value(QStringLiteral("from")).toString(), map.value(QStringLiteral("to")).toString() };
}
template <> DisciplinaryQuery keyFrom<DisciplinaryQuery>(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<DisciplinaryQuery>())
        return value.value<DisciplinaryQuery>();
    // Without a studentId the query has 0, and disciplinaryListBody then sends only class_id.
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

// A gdid of 0 or below is left out, giving an empty object rather than {"gdid": 0}.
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

// class_id is always sent, even when 0; student_id is sent only when positive.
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
// These adapt the static body builders to the const-reference signature that BodyOf expects.
Json optionalGdidBody(const qint64 &gdid)
{
    return DataProviders::batchesBody(gdid);
}
Json studentAttendanceBodyOf(const AttendanceFilter &filter)
{
    return DataProviders::studentAttendanceBody(filter);
}
Json disciplinaryListBodyOf(const DisciplinaryQuery &query)
{
    return DataProviders::disciplinaryListBody(query);
}
} // namespace

DataProviders::DataProviders(ApiClient &api, SessionScopeProvider &scope, QObject *parent)
    : QObject(parent)
#define VELK_PROVIDER_INIT(member, Key, script, action, body, parse) , m_##member(family<Key>(api, scope, script, action, body, parse))
        VELK_DATA_PROVIDERS(VELK_PROVIDER_INIT)
#undef VELK_PROVIDER_INIT
    , m_gradesRepository(api)
    , m_attendanceRepository(api)
    , m_classroomRepository(api)
    , m_disciplinaryRepository(api)
{
// Registration captures the member families by reference, so it runs in the constructor body,
// after every member has been initialized.
#define VELK_PROVIDER_NAME(member, Key, script, action, body, parse) name(QStringLiteral(#member "Provider"), m_##member);
    VELK_DATA_PROVIDERS(VELK_PROVIDER_NAME)
#undef VELK_PROVIDER_NAME
}

QStringList DataProviders::names()
{
    return {
#define VELK_PROVIDER_LISTED(member, Key, script, action, body, parse) QStringLiteral(#member "Provider"),
        VELK_DATA_PROVIDERS(VELK_PROVIDER_LISTED)
#undef VELK_PROVIDER_LISTED
    };
}

DataProviders::~DataProviders() = default;

template <typename Key> void DataProviders::name(const QString &name, Family<Key> &family)
{
    // The lambdas hold references to a member family, so they stay valid only while this object
    // lives.
    m_byName.insert(name,
        Named { [&family](const QVariant &key) { return family.watch(keyFrom<Key>(key)); },
            [&family](const QVariant &key) { family.invalidate(keyFrom<Key>(key)); } });
}

std::shared_ptr<AsyncProvider> DataProviders::watch(const QString &name, const QVariant &key)
{
    // An unknown name yields a null pointer rather than an error; invalidate below ignores an
    // unknown name.
    auto it = m_byName.constFind(name);
    return it == m_byName.constEnd() ? nullptr : it->watch(key);
}

void DataProviders::invalidate(const QString &name, const QVariant &key)
{
    if (auto it = m_byName.constFind(name); it != m_byName.constEnd())
        it->invalidate(key);
}

} // namespace velk
