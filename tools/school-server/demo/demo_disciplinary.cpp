/*
 * Serves the disciplinary.php actions of the demo server from a case list that is seeded once at
 * registration and kept in memory. All handlers share the same `cases` array and id counter
 * through captured shared pointers, so an addition, edit or deletion is seen by every later
 * request. Each handler except `causes` looks up the account for the request's bearer token. Staff
 * actions gate on `isStaff`, and edit and delete rights come from the `can_edit` flag that `shown`
 * computes. A student's class is found by scanning the class rosters, and a student on no roster
 * gets class 0.
 */
#include "demo/demo.h"

#include <algorithm>

// disciplinary.php of the demo school: the student's cases and the staff's
// case management. A deputy manages every case; a teacher records cases
// when the school allows it and changes only the cases they recorded.
// Additions, edits and deletions are kept.
namespace velk::school::demo
{

namespace
{

// Cause ids 1 to 6. `add` and `edit` treat any id not in this list as invalid, because `nameIn`
// then returns an empty name.
const Json causes = Json::array({ { { "id", 1 }, { "name", "تاخیر در ورود" } }, { { "id", 2 }, { "name", "عدم انجام تکلیف" } },
    { { "id", 3 }, { "name", "بی‌نظمی در کلاس" } }, { { "id", 4 }, { "name", "همراه نداشتن وسایل آموزشی" } },
    { { "id", 5 }, { "name", "استفاده از تلفن همراه در کلاس" } }, { { "id", 6 }, { "name", "رعایت نکردن پوشش مدرسه" } } });

// The classes the staff see, as the teacher's groups name them.
const Json classes = Json::array({ { { "class_id", 7 }, { "class_name", "هفتم الف" } }, { { "class_id", 8 }, { "class_name", "هشتم ب" } },
    { { "class_id", 9 }, { "class_name", "نهم ج" } } });

// The demo school's today: cases from a month before it count as the last month's.
constexpr int todayMonth = 10;
// New cases are dated from these values. The last-month window is also measured from them:
// `dayOfYear("1403/10/20")` is 186 + 90 + 20 = 296, so only dates after day 266 count.
constexpr int todayDay = 20;

// Who recorded a case; a teacher of another school year has no account here.
struct Recorder {
    // 0 marks a recorder with no login. `shown` never lets a teacher edit a case whose
    // `recorded_by` is 0, so only a deputy can change those cases.
    int loginId;
    const char *name;
};
constexpr Recorder teacher { 100, "علی رضایی" };
constexpr Recorder deputy { 200, "مریم حسینی" };
constexpr Recorder formerTeacher { 0, "حسین کاظمی" };

// Maps a class id to its roster. Any other id gets a static empty array, so the returned reference
// stays valid.
const Json &studentsOf(qint64 classId)
{
    static const Json none = Json::array();
    switch (classId) {
    case 7:
        return classSevenRoster();
    case 8:
        return largeClassRoster();
    case 9:
        return smallClassRoster();
    default:
        return none;
    }
}

/// The class of a student, 0 when no class holds them.
qint64 classOf(qint64 studentId)
{
    // Scans every roster on each call. The first class in `classes` order that lists the student
    // wins.
    for (const Json &c : classes)
        for (const Json &s : studentsOf(c["class_id"]))
            if (s["id"] == studentId)
                return c["class_id"];
    return 0;
}

// Returns `field` of the first entry whose `key` equals `id`, or an empty string when none does.
// Callers use the empty result as "not found".
std::string nameIn(const Json &list, qint64 id, const char *key, const char *field)
{
    for (const Json &e : list)
        if (e[key] == id)
            return e[field];
    return "";
}

std::string studentName(qint64 studentId)
{
    // Resolves to an empty name when the student is on no roster, since `studentsOf(0)` is empty.
    return nameIn(studentsOf(classOf(studentId)), studentId, "id", "fullname");
}

std::string jalali(int month, int day)
{
    // Zero-pads the month and day, so `jalali(8, 5)` gives "1403/08/05". With a fixed year and
    // fixed widths, plain string comparison orders these dates by time.
    return "1403/" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "/" + (day < 10 ? "0" : "") + std::to_string(day);
}

// Days since the start of the year (the first six months have 31 days, the next five 30).
int dayOfYear(const std::string &date)
{
    // A string shorter than a full date counts as day 0, so it never falls in the last-month
    // window.
    if (date.size() < 10)
        return 0;
    const int month = std::stoi(date.substr(5, 2));
    const int day = std::stoi(date.substr(8, 2));
    // Worked example: "1403/10/12" gives 186 + (10 - 7) * 30 + 12 = 288, and "1403/08/05" gives
    // 186 + 30 + 5 = 221.
    return (month <= 7 ? (month - 1) * 31 : 186 + (month - 7) * 30) + day;
}

/// One case as the school keeps it: `recorded_by` is the login id of who recorded it.
Json makeCase(qint64 id, qint64 studentId, qint64 causeId, const std::string &description, const std::string &date, const Recorder &by)
{
    const std::string cause = nameIn(causes, causeId, "id", "name");
    // The title and `cause_name` are both the cause's name. The student's name is copied in when
    // the case is created.
    return { { "id", id }, { "student_id", studentId }, { "student_name", studentName(studentId) }, { "title", cause }, { "description", description },
        { "cause_id", causeId }, { "cause_name", cause }, { "teacher_name", by.name }, { "date", date }, { "recorded_by", by.loginId } };
}

/// A case the school records by itself for an unexcused absence: no cause, a title of its own.
Json absenceCase(qint64 id, qint64 studentId, const char *lesson, const std::string &date)
{
    // `recorded_by` is 0 here, so only a deputy may edit or delete an absence case.
    return { { "id", id }, { "student_id", studentId }, { "student_name", studentName(studentId) }, { "title", std::string("غیبت غیرموجه در درس ") + lesson },
        { "description", "" }, { "cause_id", 0 }, { "cause_name", "" }, { "teacher_name", "" }, { "date", date }, { "recorded_by", 0 } };
}

Json seedCases()
{
    Json all = Json::array();
    // Seeded ids run from 1 to 9. Runtime additions start at 100 (`nextId`), so the two ranges do
    // not meet.
    qint64 id = 1;
    // The demo student (11) and her classmates in class seven.
    all.push_back(makeCase(id++, 11, 1, "ورود با ۱۵ دقیقه تاخیر بدون هماهنگی با دفتر", jalali(8, 5), deputy));
    all.push_back(makeCase(id++, 11, 2, "تکلیف فصل سوم ریاضی انجام نشده بود", jalali(9, 25), teacher));
    all.push_back(absenceCase(id++, 11, "علوم تجربی", jalali(10, 12)));
    all.push_back(makeCase(id++, 12, 3, "", jalali(9, 2), formerTeacher));
    all.push_back(makeCase(id++, 13, 5, "تلفن همراه تا پایان روز در دفتر نگهداری شد", jalali(10, 8), deputy));
    // Class eight.
    const Json &eight = largeClassRoster();
    // Students of class eight are picked by their position in that roster.
    all.push_back(makeCase(id++, eight[0]["id"], 4, "کتاب و دفتر فیزیک همراه نداشت", jalali(9, 14), teacher));
    all.push_back(makeCase(id++, eight[3]["id"], 1, "", jalali(10, 1), deputy));
    all.push_back(makeCase(id++, eight[7]["id"], 6,
        "تذکر شفاهی داده شد؛ در صورت تکرار با خانواده تماس گرفته می‌شود", jalali(10, 15), deputy));
    all.push_back(makeCase(id++, eight[12]["id"], 3, "", jalali(8, 28), formerTeacher));
    // Class nine has none yet.
    return all;
}

/// A case as `account` sees it: whether they may change it, and nothing of who recorded it.
Json shown(const Json &c, const Account *account)
{
    Json out = c;
    // The copy drops `recorded_by`, so clients never see a recorder's login id.
    out.erase("recorded_by");
    const bool isDeputy = account && account->user.value("is_deputy", false);
    const bool isTeacher = account && account->user.value("is_teacher", false);
    // Deputies may edit any case. A teacher may edit a case only when its `recorded_by` is
    // non-zero and equals their `login_id`, which defaults to -1 so that a missing id never
    // matches. A null account gets false.
    out["can_edit"] = isDeputy || (isTeacher && c.value("recorded_by", 0) != 0 && c.value("recorded_by", 0) == account->user.value("login_id", -1));
    return out;
}

bool isStaff(const Account *account)
{
    return account && (account->user.value("is_deputy", false) || account->user.value("is_teacher", false));
}

} // namespace

void registerDisciplinary(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    // Held by shared pointer so every handler below works on the same list.
    auto cases = std::make_shared<Json>(seedCases());
    auto nextId = std::make_shared<qint64>(100);
    const QString script = QStringLiteral("disciplinary.php");
    // A request without a JSON body reads as an empty object, so each `value` lookup falls back to
    // its default.
    auto body = [](const RecordedRequest &r) { return r.json ? *r.json : Json::object(); };
    const auto refused = [] { return Reply::fail(QStringLiteral("شما به این بخش دسترسی ندارید"), QStringLiteral("forbidden")); };
    // Newest first, as the school lists them.
    const auto newestFirst = [](Json &items) {
        // Dates sort correctly as strings because they are zero-padded. The stable sort keeps
        // cases with equal dates in the order they were stored.
        std::stable_sort(items.begin(), items.end(), [](const Json &a, const Json &b) { return a.value("date", "") > b.value("date", ""); });
    };

    server.setHandler(script, QStringLiteral("student_list"), [state, cases, newestFirst](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        // The demo's one student account is Zahra of class seven.
        const qint64 me = account && account->user.value("is_student_side", false) ? 11 : -1;
        Json items = Json::array();
        int lastMonth = 0;
        for (const Json &c : *cases)
            if (c["student_id"] == me) {
                // Passing no account makes `can_edit` false for the student.
                items.push_back(shown(c, nullptr));
                // The bool adds 1 for each case inside the window. For student 11's seeded cases,
                // 288 and 271 are above 266 and 221 is not, so `last_month` is 2.
                lastMonth += dayOfYear(c.value("date", "")) > dayOfYear(jalali(todayMonth, todayDay)) - 30;
            }
        newestFirst(items);
        return Reply::ok({ { "items", items }, { "summary", { { "total", items.size() }, { "last_month", lastMonth } } } });
    });
    server.setHandler(script, QStringLiteral("classes"), [state, refused](const RecordedRequest &r) {
        if (!isStaff(state->accountForToken(r.bearerToken())))
            return refused();
        return Reply::ok({ { "classes", classes } });
    });
    server.setHandler(script, QStringLiteral("causes"), [](const RecordedRequest &) { return Reply::ok({ { "causes", causes } }); });
    server.setHandler(script, QStringLiteral("class_students"), [state, refused, body](const RecordedRequest &r) {
        if (!isStaff(state->accountForToken(r.bearerToken())))
            return refused();
        // A missing `class_id` reads as 0 and yields the empty roster.
        return Reply::ok({ { "students", studentsOf(body(r).value("class_id", 0LL)) } });
    });
    server.setHandler(script, QStringLiteral("list"), [state, cases, body, refused, newestFirst](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        if (!isStaff(account))
            return refused();
        const Json b = body(r);
        const qint64 classId = b.value("class_id", 0LL);
        const qint64 studentId = b.value("student_id", 0LL);
        Json items = Json::array();
        for (const Json &c : *cases)
            if (classOf(c["student_id"]) == classId && (studentId <= 0 || c["student_id"] == studentId))
                items.push_back(shown(c, account));
        newestFirst(items);
        return Reply::ok({ { "items", items } });
    });
    server.setHandler(script, QStringLiteral("add"), [state, cases, nextId, body, refused](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        const bool isDeputy = account && account->user.value("is_deputy", false);
        // Deputies may always add. A teacher may add only when the school's
        // `teacher_can_disciplinary` feature is set.
        if (!isStaff(account) || (!isDeputy && !state->features.value("teacher_can_disciplinary", false)))
            return refused();
        const Json b = body(r);
        const qint64 studentId = b.value("student_id", 0LL);
        const qint64 causeId = b.value("cause_id", 0LL);
        // The student must be on one of the rosters.
        if (classOf(studentId) == 0)
            return Reply::fail(QStringLiteral("دانش‌آموز یافت نشد"), QStringLiteral("not_found"));
        if (nameIn(causes, causeId, "id", "name").empty())
            return Reply::fail(QStringLiteral("علت مورد انضباطی معتبر نیست"), QStringLiteral("invalid_cause"));
        // The name lives in this local string because `Recorder` holds only a pointer. `makeCase`
        // copies the text into the case during the call.
        const std::string name = account->user.value("fullname", "");
        cases->push_back(makeCase(
            (*nextId)++, studentId, causeId, b.value("description", ""), jalali(todayMonth, todayDay), { account->user.value("login_id", 0), name.c_str() }));
        return Reply::ok();
    });
    server.setHandler(script, QStringLiteral("edit"), [state, cases, body](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        const Json b = body(r);
        const qint64 causeId = b.value("cause_id", 0LL);
        // The cause is checked before the case is looked up, so a bad cause gives `invalid_cause`
        // even when the id is unknown.
        if (nameIn(causes, causeId, "id", "name").empty())
            return Reply::fail(QStringLiteral("علت مورد انضباطی معتبر نیست"), QStringLiteral("invalid_cause"));
        for (Json &c : *cases)
            if (c["id"] == b.value("id", 0LL)) {
                // Uses the same permission rule as listing. A request with no account is refused
                // because `can_edit` is then false.
                if (!shown(c, account).value("can_edit", false))
                    return Reply::fail(QStringLiteral("ویرایش این مورد برای شما مجاز نیست"), QStringLiteral("forbidden"));
                const std::string cause = nameIn(causes, causeId, "id", "name");
                c["cause_id"] = causeId;
                c["cause_name"] = cause;
                // The title is replaced by the cause name, so editing an absence case also
                // replaces its own title.
                c["title"] = cause;
                c["description"] = b.value("description", "");
                return Reply::ok();
            }
        return Reply::fail(QStringLiteral("مورد یافت نشد"), QStringLiteral("not_found"));
    });
    server.setHandler(script, QStringLiteral("delete"), [state, cases, body](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        const qint64 id = body(r).value("id", 0LL);
        const auto found = std::find_if(cases->begin(), cases->end(), [&](const Json &c) { return c["id"] == id; });
        if (found == cases->end())
            return Reply::fail(QStringLiteral("مورد یافت نشد"), QStringLiteral("not_found"));
        // Deletion follows the same `can_edit` rule as editing.
        if (!shown(*found, account).value("can_edit", false))
            return Reply::fail(QStringLiteral("حذف این مورد برای شما مجاز نیست"), QStringLiteral("forbidden"));
        cases->erase(found);
        return Reply::ok();
    });
}

} // namespace velk::school::demo
