#include "demo/demo.h"

#include <algorithm>

// attendance.php of the demo school: the student's record with absences and
// lateness, and the teacher's roll call. Saved sessions are kept, edited
// and deleted.
namespace velk::school::demo
{

namespace
{

struct Session {
    qint64 atdId;
    qint64 gdid;
    std::string date;
    std::string time;
    Json entries;
};

const Json statuses = Json::array({ { { "key", "present" }, { "label", "حاضر" }, { "color", "green" }, { "value", 1 } },
    { { "key", "absent" }, { "label", "غایب" }, { "color", "red" }, { "value", 2 } },
    { { "key", "late" }, { "label", "تاخیر" }, { "color", "orange" }, { "value", 3 } },
    { { "key", "excused" }, { "label", "موجه" }, { "color", "blue" }, { "value", 4 } } });

const Json &roster = classSevenRoster();

Json statusOf(qint64 value)
{
    for (const Json &s : statuses)
        if (s["value"] == value)
            return s;
    return statuses[0];
}

std::pair<int, int> counts(const Json &entries)
{
    int absent = 0, late = 0;
    for (const Json &e : entries) {
        absent += e.value("status", 1) == 2;
        late += e.value("status", 1) == 3;
    }
    return { absent, late };
}

Json rosterOf(qint64 gdid)
{
    if (gdid == 3 || gdid == 4)
        return largeClassRoster();
    if (gdid == 5 || gdid == 6)
        return smallClassRoster();
    return roster;
}

std::string nameOf(qint64 id)
{
    for (const Json *list : { &roster, &largeClassRoster(), &smallClassRoster() })
        for (const Json &st : *list)
            if (st["id"] == id)
                return st["fullname"];
    return "دانش‌آموز";
}

} // namespace

void registerAttendance(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    auto sessions = std::make_shared<std::vector<Session>>();
    auto nextId = std::make_shared<qint64>(900);
    // Science has a term of recorded lessons already, more than the card lists.
    for (int week = 1; week <= 14; ++week) {
        Json entries = Json::array();
        for (size_t i = 0; i < roster.size(); ++i)
            entries.push_back({ { "student_id", roster[i]["id"] },
                { "status",
                    (week + int(i)) % 5 == 0       ? 2
                        : (week + int(i)) % 7 == 0 ? 3
                                                   : 1 },
                { "description", "" } });
        const std::string day = (week % 4 + 1 < 10 ? "0" : "") + std::to_string(week % 4 + 1) + "/" + (week * 2 < 10 ? "0" : "") + std::to_string(week * 2);
        sessions->push_back({ (*nextId)++, 2, "1404/" + day, week % 3 == 0 ? "" : "10:30", entries });
    }
    const QString script = QStringLiteral("attendance.php");
    auto body = [](const RecordedRequest &r) { return r.json ? *r.json : Json::object(); };

    server.setHandler(script, QStringLiteral("student_list"), [](const RecordedRequest &) {
        Json items
            = Json::array({ { { "dars_name", "ریاضی" }, { "status", statusOf(2) }, { "time", "08:00" }, { "date", "1403/08/14" }, { "description", "بیماری" } },
                { { "dars_name", "علوم تجربی" }, { "status", statusOf(3) }, { "time", "09:45" }, { "date", "1403/09/02" }, { "description", "" } },
                { { "dars_name", "ادبیات فارسی" }, { "status", statusOf(2) }, { "time", "10:30" }, { "date", "1403/10/21" }, { "description", "" } } });
        return Reply::ok(
            { { "items", items }, { "courses", Json::array({ { { "gdid", 1 }, { "dars_name", "ریاضی" } }, { { "gdid", 2 }, { "dars_name", "علوم تجربی" } } }) },
                { "summary", { { "present", 112 }, { "absent", 2 }, { "late", 1 }, { "excused", 1 } } } });
    });
    server.setHandler(script, QStringLiteral("teacher_groups"), [](const RecordedRequest &) { return Reply::ok(teacherGroupsReply()); });
    server.setHandler(script, QStringLiteral("teacher_students"), [body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 1LL);
        // Class seven's school records disciplinary cases for absences by itself.
        return Reply::ok({ { "students", rosterOf(gdid) }, { "statuses", statuses }, { "auto_disciplinary", gdid <= 2 } });
    });
    server.setHandler(script, QStringLiteral("teacher_sessions"), [sessions, body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 0LL);
        Json items = Json::array();
        // Backwards: a reversed range-for needs <ranges>, which clang-tidy 14 cannot read in libstdc++ 12.
        for (auto it = sessions->rbegin(); it != sessions->rend(); ++it) // NOLINT(modernize-loop-convert)
            if (it->gdid == gdid) {
                const auto [absent, late] = counts(it->entries);
                items.push_back({ { "atd_id", it->atdId }, { "date", it->date }, { "time", it->time }, { "absent", absent }, { "late", late } });
            }
        return Reply::ok({ { "items", items } });
    });
    server.setHandler(script, QStringLiteral("session_detail"), [sessions, body](const RecordedRequest &r) {
        const qint64 id = body(r).value("atd_id", 0LL);
        for (const Session &s : *sessions)
            if (s.atdId == id) {
                Json items = Json::array();
                for (const Json &e : s.entries) {
                    const std::string name = nameOf(e.value("student_id", 0LL));
                    items.push_back({ { "sid", e.value("student_id", 0LL) }, { "student_name", name }, { "status", statusOf(e.value("status", 1LL)) },
                        { "description", e.value("description", "") } });
                }
                return Reply::ok({ { "session",
                                       { { "date", s.date }, { "time", s.time }, { "dars_name", teacherGroup(s.gdid)["dars_name"] },
                                           { "class_name", teacherGroup(s.gdid)["class_name"] } } },
                    { "items", items }, { "statuses", statuses } });
            }
        return Reply::fail(QStringLiteral("جلسه یافت نشد"), QStringLiteral("not_found"));
    });
    server.setHandler(script, QStringLiteral("teacher_save"), [sessions, nextId, body](const RecordedRequest &r) {
        const Json b = body(r);
        Session s { (*nextId)++, b.value("gdid", 0LL), b.value("date", ""), b.value("time", ""), b.value("entries", Json::array()) };
        const auto [absent, late] = counts(s.entries);
        sessions->push_back(std::move(s));
        return Reply::ok({ { "counts", { { "absent", absent }, { "late", late } } } });
    });
    server.setHandler(script, QStringLiteral("session_update"), [sessions, body](const RecordedRequest &r) {
        const Json b = body(r);
        for (Session &s : *sessions)
            if (s.atdId == b.value("atd_id", 0LL)) {
                s.entries = b.value("entries", Json::array());
                const auto [absent, late] = counts(s.entries);
                return Reply::ok({ { "counts", { { "absent", absent }, { "late", late } } } });
            }
        return Reply::fail(QStringLiteral("جلسه یافت نشد"), QStringLiteral("not_found"));
    });
    server.setHandler(script, QStringLiteral("session_delete"), [sessions, body](const RecordedRequest &r) {
        const qint64 id = body(r).value("atd_id", 0LL);
        std::erase_if(*sessions, [&](const Session &s) { return s.atdId == id; });
        return Reply::ok();
    });
}

} // namespace velk::school::demo
