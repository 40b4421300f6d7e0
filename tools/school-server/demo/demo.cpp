/*
 * Sets up the demo school's shared state and installs its server scripts, and builds the fixed
 * data those scripts share. makeDemoState fills DemoState with five accounts, the school and its
 * feature flags, and installDemo passes that state to each registrar in turn. DemoState maps API
 * tokens, one-time web tickets and web session cookies to indexes into its accounts vector. The
 * teaching groups and the rosters generated from name tables give the teacher's groups and
 * classes, built once and reused by the handlers.
 */
#include "demo/demo.h"

#include <QRandomGenerator>
#include <QUuid>

namespace velk::school::demo
{

namespace
{

// One line per server script; add yours here.
const Registrar registrars[] = {
    registerAuth,
    registerSettings,
    registerGrades,
    registerAttendance,
    registerClassroom,
    registerDisciplinary,
    registerDashboard,
    registerWeb,
};

// is_parent is always false; the other fields come straight from the arguments.
Json user(int loginId, int userId, int studentId, const char *melicode, const char *fullname, const char *mobile, int userType, const char *roleLabel,
    bool studentSide, bool teacher, bool deputy, const char *className)
{
    Json value = Json::object();
    value["login_id"] = loginId;
    value["user_id"] = userId;
    value["student_id"] = studentId;
    value["melicode"] = melicode;
    value["fullname"] = fullname;
    value["mobile"] = mobile;
    value["user_type"] = userType;
    value["role_label"] = roleLabel;
    value["is_parent"] = false;
    value["is_student_side"] = studentSide;
    value["is_teacher"] = teacher;
    value["is_deputy"] = deputy;
    value["class_name"] = className;
    return value;
}

// 128 bits from the system's secure generator, as hex.
QString randomId()
{
    // Four 32-bit words give 16 bytes, which become 32 hex characters.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char *>(words), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// The length is passed explicitly, so every byte of the UTF-8 form is kept.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

Account *DemoState::findAccount(const QString &username)
{
    // Linear search that returns the first match. The pointer aims into the vector, so it goes
    // stale if accounts is reassigned or grows.
    for (Account &account : accounts) {
        if (account.username == username)
            return &account;
    }
    return nullptr;
}

Account *DemoState::accountForToken(const std::optional<QString> &token)
{
    if (!token)
        return nullptr;
    const auto it = tokens.find(*token);
    return it == tokens.end() ? nullptr : &accounts[it->second];
}

QString DemoState::issueToken(const Account &account)
{
    // issued is incremented before use, so the first token carries 1. The UUID part keeps tokens
    // distinct across runs where the counter restarts.
    QString token = QStringLiteral("demo-%1-%2").arg(++issued).arg(QUuid::createUuid().toString(QUuid::Id128));
    // The index is taken by pointer difference, so account must be an element of accounts.
    tokens[token] = static_cast<size_t>(&account - accounts.data());
    return token;
}

QString DemoState::issueWebTicket(const Account &account, const QString &page)
{
    const auto at = now();
    // Expired tickets are pruned only here, on each new issue, using the injectable clock so tests
    // can move time on.
    std::erase_if(webTickets, [at](const auto &entry) { return entry.second.expires <= at; });
    QString ticket = randomId();
    // With the default two-minute lifetime, a ticket issued at t expires at t+2min, and it fails
    // once now() reaches that point.
    webTickets[ticket] = WebTicket { static_cast<size_t>(&account - accounts.data()), page, at + webTicketLifetime };
    return ticket;
}

std::optional<WebTicket> DemoState::redeemWebTicket(const QString &ticket)
{
    const auto it = webTickets.find(ticket);
    if (it == webTickets.end())
        return std::nullopt;
    const WebTicket found = it->second;
    // The ticket is erased before the checks, so a second redeem of the same ticket finds nothing
    // even if the first one failed.
    webTickets.erase(it); // once, whether it was still good or not
    if (found.expires <= now() || found.account >= accounts.size())
        return std::nullopt;
    return found;
}

QString DemoState::openWebSession(size_t account)
{
    QString session = randomId();
    // The index is stored unchecked; accountForWebSession range-checks it when reading.
    webSessions[session] = account;
    return session;
}

Account *DemoState::accountForWebSession(const std::optional<QByteArray> &session)
{
    // An absent or empty cookie never matches a session.
    if (!session || session->isEmpty())
        return nullptr;
    const auto it = webSessions.find(QString::fromLatin1(*session));
    return it == webSessions.end() || it->second >= accounts.size() ? nullptr : &accounts[it->second];
}

Json DemoState::sessionData(const Account &account, const std::optional<QString> &token) const
{
    // The reply is a copy, so the deputy override below does not touch state.features.
    Json data = Json::object();
    if (token)
        data["api_token"] = utf8(*token);
    data["user"] = account.user;
    data["school"] = school;
    data["features"] = features;
    // A deputy records cases whatever the school allows its teachers.
    if (account.user.value("is_deputy", false))
        data["features"]["teacher_can_disciplinary"] = true;
    return data;
}

std::shared_ptr<DemoState> makeDemoState()
{
    auto state = std::make_shared<DemoState>();
    // All five accounts share password 1234. Their usernames are looked up by findAccount.
    state->accounts = {
        { QStringLiteral("1001"), QStringLiteral("1234"),
            user(1001, 501, 3001, "0012345678", "زهرا محمدی", "09121234567", 1, "دانش‌آموز", true, false, false, "هفتم الف") },
        { QStringLiteral("t100"), QStringLiteral("1234"), user(100, 210, 0, "0087654321", "علی رضایی", "09351234567", 2, "دبیر", false, true, false, "") },
        { QStringLiteral("d200"), QStringLiteral("1234"),
            user(200, 220, 0, "0076543210", "مریم حسینی", "09191234567", 3, "معاون آموزشی", false, false, true, "") },
        // Two more students, for saving several accounts on one machine.
        { QStringLiteral("1002"), QStringLiteral("1234"),
            user(1002, 502, 3002, "0012345679", "امیرحسین کریمی", "09123456789", 1, "دانش‌آموز", true, false, false, "هشتم ب") },
        { QStringLiteral("1003"), QStringLiteral("1234"),
            user(1003, 503, 3003, "0012345680", "سارا احمدی", "09124567890", 1, "دانش‌آموز", true, false, false, "نهم الف") },
    };
    state->school = Json::object();
    state->school["id"] = 42;
    state->school["name"] = "دبیرستان دخترانه فرزانگان";
    state->school["ty"] = 1;
    state->school["plan"] = "full";
    state->features = Json::object();
    state->features["show_average_rank"] = true;
    state->features["show_top_students"] = true;
    state->features["teacher_grade_sms"] = false;
    state->features["teacher_can_disciplinary"] = true;
    state->features["auto_disciplinary_on_absence"] = false;
    state->features["online_class_only"] = false;
    return state;
}

std::shared_ptr<DemoState> installDemo(SchoolServer &server)
{
    // Registrars run in table order and share one state, so tokens issued by auth are visible to
    // every other script.
    auto state = makeDemoState();
    for (Registrar registrar : registrars)
        registrar(server, state);
    return state;
}

namespace
{

// One of the teacher's groups: its lesson, the class it is taught in, and that class's id.
struct TeachingGroup {
    qint64 gdid;
    const char *dars;
    const char *className;
    qint64 classId;
};

const TeachingGroup teachingGroups[] = { { 1, "ریاضی", "هفتم الف", 7 }, { 2, "علوم تجربی", "هفتم الف", 7 }, { 3, "فیزیک", "هشتم ب", 8 },
    { 4, "هنر", "هشتم ب", 8 }, { 5, "ادبیات فارسی", "نهم ج", 9 }, { 6, "زبان انگلیسی", "نهم ج", 9 } };

// A class roster of `count` students with ids from `firstId`, names made of first and family names.
Json classRoster(qint64 firstId, int count)
{
    // fathers[4] is empty, so students 4, 10, 16 and so on get an empty father_name.
    const char *first[] = { "مریم", "نگار", "الناز", "پریسا", "هستی", "رها", "آیدا", "کیانا", "ترانه", "یاسمن" };
    const char *family[] = { "رحیمی", "صادقی", "جعفری", "نوری", "حیدری", "اکبری", "مرادی", "قاسمی" };
    const char *fathers[] = { "احمد", "محمود", "رضا", "حسین", "", "مجید" };
    Json out = Json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({ { "id", firstId + i }, { "fullname", std::string(first[i % 10]) + " " + family[(i / 2 + i) % 8] }, { "father_name", fathers[i % 6] } });
    return out;
}

} // namespace

Json teacherGroup(qint64 gdid)
{
    // The last match wins, but gdids are unique. An unknown gdid keeps the first group, so gdid 9
    // yields ریاضی in هفتم الف, class 7, still labelled gdid 9.
    const TeachingGroup *found = &teachingGroups[0];
    for (const TeachingGroup &g : teachingGroups)
        if (g.gdid == gdid)
            found = &g;
    return { { "gdid", gdid }, { "dars_name", found->dars }, { "class_name", found->className }, { "teacher_name", "علی رضایی" },
        { "class_id", found->classId } };
}

Json teacherGroupsReply()
{
    Json groups = Json::array();
    for (const TeachingGroup &g : teachingGroups)
        groups.push_back(teacherGroup(g.gdid));
    // The class list is fixed here and must be kept in step with the classIds of teachingGroups.
    return { { "classes",
                 Json::array({ { { "class_id", 7 }, { "class_name", "هفتم الف" } }, { { "class_id", 8 }, { "class_name", "هشتم ب" } },
                     { { "class_id", 9 }, { "class_name", "نهم ج" } } }) },
        { "groups", groups } };
}

const Json &largeClassRoster()
{
    // A function-local static is built once, on first call, and the same object is returned after
    // that. Its ids run from 100 to 139.
    static const Json roster = classRoster(100, 40);
    return roster;
}

const Json &smallClassRoster()
{
    // Ids run from 200 to 215.
    static const Json roster = classRoster(200, 16);
    return roster;
}

const Json &classSevenRoster()
{
    // Ids 11 to 13 are fixed rather than generated; id 11 stands for account 1001.
    static const Json roster = Json::array({ { { "id", 11 }, { "fullname", "زهرا محمدی" }, { "father_name", "حسن" } },
        { { "id", 12 }, { "fullname", "فاطمه احمدی" }, { "father_name", "رضا" } }, { { "id", 13 }, { "fullname", "سارا کریمی" }, { "father_name", "مهدی" } } });
    return roster;
}

} // namespace velk::school::demo
