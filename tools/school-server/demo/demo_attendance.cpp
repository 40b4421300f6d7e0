#include "demo/demo.h"

#include <QCalendar>
#include <QDate>

#include <algorithm>

// attendance.php of the demo school: the teacher's roll call with a term of
// recorded lessons in every group, each open to edit, and the student's
// record, made from those lessons and the other teachers' courses and
// filtered by course and dates as the school's server does. Saved, edited
// and deleted sessions are kept for the server's run, and the student's
// record follows them.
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

// "1405/09/18", `daysAgo` days before today in the Jalali calendar.
std::string jalaliDaysAgo(int daysAgo)
{
    const QCalendar jalali(QCalendar::System::Jalali);
    const QCalendar::YearMonthDay day = jalali.partsFromDate(QDate::currentDate().addDays(-daysAgo));
    return QStringLiteral("%1/%2/%3").arg(day.year).arg(day.month, 2, 10, QLatin1Char('0')).arg(day.day, 2, 10, QLatin1Char('0')).toStdString();
}

// A status of a student who has no mark in a session (one who joined the
// class after it): the school's server sends value 0 with empty texts.
Json unmarked()
{
    return { { "key", "" }, { "label", "" }, { "color", "grey" }, { "value", 0 } };
}

Json rosterOf(qint64 gdid)
{
    if (gdid == 3 || gdid == 4)
        return largeClassRoster();
    if (gdid == 5 || gdid == 6)
        return smallClassRoster();
    return roster;
}

// The demo student 1001 in class seven's roster.
constexpr qint64 demoStudentId = 11;

// Courses of class seven that other teachers hold: in the student's record, not in t100's roll call.
struct OtherLesson {
    qint64 gdid;
    const char *darsName;
    const char *time;
};
const OtherLesson otherLessons[] = { { 21, "ادبیات فارسی", "10:30" }, { 22, "زبان انگلیسی", "12:15" }, { 23, "تربیت بدنی", "" } };

// The student's own records of the other teachers' courses, newest first
// (`daysAgo`, status value, note); the school-wide morning roll has no course.
struct OtherRecord {
    qint64 gdid;
    int daysAgo;
    qint64 status;
    const char *description;
};
const OtherRecord otherRecords[] = { { 21, 3, 1, "" }, { 22, 4, 3, "تاخیر به دلیل ترافیک" }, { 23, 5, 1, "" }, { 0, 9, 3, "" }, { 21, 10, 2, "بیماری" },
    { 22, 11, 1, "" }, { 23, 12, 4, "گواهی پزشکی ارائه شد" }, { 21, 17, 1, "" }, { 22, 18, 1, "" }, { 23, 19, 2, "" }, { 21, 24, 1, "" }, { 22, 25, 1, "" },
    { 21, 31, 3, "" }, { 22, 32, 1, "" }, { 23, 33, 1, "" }, { 21, 38, 1, "" }, { 22, 39, 2, "با اطلاع ولی" }, { 21, 45, 1, "" } };

// How the demo's teacher marks a student in a lesson: mostly present, a
// few absences and late arrivals, now and then an excused absence with a note.
Json entryFor(const Json &student, int lesson, size_t index)
{
    const int turn = lesson * 7 + int(index) * 3;
    const qint64 status = turn % 23 == 0 ? 4 : turn % 11 == 0 ? 2 : turn % 13 == 0 ? 3 : 1;
    const char *note = status == 4 ? "با اطلاع ولی" : (status == 2 && turn % 2 == 0) ? "بیماری" : "";
    return { { "student_id", student["id"] }, { "status", status }, { "description", note } };
}

} // namespace

void registerAttendance(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    auto sessions = std::make_shared<std::vector<Session>>();
    auto nextId = std::make_shared<qint64>(900);
    // A term of weekly lessons in each of t100's groups, oldest first. Science
    // has more than the card lists; in physics the last student joined three
    // weeks ago, so the older lessons have no mark for them.
    const struct {
        qint64 gdid;
        int lessons;
        const char *time;
    } terms[] = { { 1, 6, "08:00" }, { 2, 14, "10:30" }, { 3, 8, "09:15" }, { 4, 4, "11:00" }, { 5, 5, "07:45" }, { 6, 3, "12:30" } };
    for (const auto &term : terms) {
        const Json students = rosterOf(term.gdid);
        for (int lesson = 0; lesson < term.lessons; ++lesson) {
            const int weeksAgo = term.lessons - 1 - lesson;
            Json entries = Json::array();
            for (size_t i = 0; i < students.size(); ++i) {
                const bool joinedLater = term.gdid == 3 && i + 1 == students.size() && weeksAgo >= 3;
                if (!joinedLater)
                    entries.push_back(entryFor(students[i], lesson + int(term.gdid), i));
            }
            // Now and then a lesson was recorded without its time.
            const std::string time = (term.gdid == 2 && lesson % 3 == 0) ? "" : term.time;
            sessions->push_back({ (*nextId)++, term.gdid, jalaliDaysAgo(weeksAgo * 7 + int(term.gdid)), time, entries });
        }
    }
    const QString script = QStringLiteral("attendance.php");
    auto body = [](const RecordedRequest &r) { return r.json ? *r.json : Json::object(); };

    server.setHandler(script, QStringLiteral("student_list"), [sessions, state, body](const RecordedRequest &r) {
        const Json b = body(r);
        const qint64 gdid = b.value("gdid", 0LL);
        const std::string from = b.value("from", "");
        const std::string to = b.value("to", "");
        const Account *account = state->accountForToken(r.bearerToken());
        // Only 1001 sits in t100's class seven; every student has the other teachers' courses.
        const bool inClassSeven = account && account->username == QLatin1String("1001");
        struct Record {
            qint64 gdid;
            Json item;
        };
        std::vector<Record> records;
        if (inClassSeven) {
            for (const Session &s : *sessions) {
                if (s.gdid != 1 && s.gdid != 2)
                    continue;
                for (const Json &e : s.entries)
                    if (e.value("student_id", 0LL) == demoStudentId)
                        records.push_back({ s.gdid,
                            { { "dars_name", teacherGroup(s.gdid)["dars_name"] }, { "status", statusOf(e.value("status", 1LL)) }, { "time", s.time },
                                { "date", s.date }, { "description", e.value("description", "") } } });
            }
        }
        for (const OtherRecord &o : otherRecords) {
            const OtherLesson *lesson = nullptr;
            for (const OtherLesson &l : otherLessons)
                if (l.gdid == o.gdid)
                    lesson = &l;
            records.push_back({ o.gdid,
                { { "dars_name", lesson ? lesson->darsName : "" }, { "status", statusOf(o.status) }, { "time", lesson ? lesson->time : "" },
                    { "date", jalaliDaysAgo(o.daysAgo) }, { "description", o.description } } });
        }
        // Newest first, as the school lists them.
        std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) { return a.item["date"] > b.item["date"]; });
        Json items = Json::array();
        qint64 counts[5] = {};
        for (const Record &rec : records) {
            const std::string date = rec.item["date"];
            if ((gdid > 0 && rec.gdid != gdid) || (!from.empty() && date < from) || (!to.empty() && date > to))
                continue;
            const qint64 value = rec.item["status"].value("value", 1LL);
            ++counts[std::clamp<qint64>(value, 0, 4)];
            items.push_back(rec.item);
        }
        Json courses = Json::array();
        if (inClassSeven)
            for (qint64 g : { 1, 2 })
                courses.push_back({ { "gdid", g }, { "dars_name", teacherGroup(g)["dars_name"] } });
        for (const OtherLesson &l : otherLessons)
            courses.push_back({ { "gdid", l.gdid }, { "dars_name", l.darsName } });
        return Reply::ok({ { "items", items }, { "courses", courses },
            { "summary", { { "present", counts[1] }, { "absent", counts[2] }, { "late", counts[3] }, { "excused", counts[4] } } } });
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
                // The group's students as they are now, each with their mark
                // in this lesson; one who joined later has none.
                Json items = Json::array();
                for (const Json &st : rosterOf(s.gdid)) {
                    const qint64 sid = st.value("id", 0LL);
                    const auto e = std::find_if(s.entries.begin(), s.entries.end(), [&](const Json &x) { return x.value("student_id", 0LL) == sid; });
                    items.push_back({ { "sid", sid }, { "student_name", st["fullname"] },
                        { "status", e == s.entries.end() ? unmarked() : statusOf(e->value("status", 1LL)) },
                        { "description", e == s.entries.end() ? "" : e->value("description", "") } });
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
