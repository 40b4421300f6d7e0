/*
 * Serves the grades.php actions of the demo server. Student views are built from fixed generated
 * data: `studentGradeRows` is regenerated on every call and never changes. Teacher actions read
 * and change `GradesState::rows`, which all handlers share through one shared pointer. Rows belong
 * to a saved list through `groupId`. `seedBatches` creates the numeric lists "1" to "4" and
 * advances `nextGroup`, so `teacher_save` continues with "5". `seedSheetGrades` uses its own "s1"
 * to "s10" ids. Rows stay in insertion order, so handlers that want the newest grades scan from
 * the end. Group 4 is descriptive: its values are shown by label, coloured on their own scale and
 * left out of averages.
 */
#include "demo/demo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

// grades.php of the demo school: a school year of grades for the student
// and two teaching groups for the teacher. Saves, edits and deletions are
// kept, so a saved grade appears in the recent list and the saved lists.
namespace velk::school::demo
{

namespace
{

// One stored grade. `gdid` is the teaching group, `groupId` is the saved list it came in, `cgid`
// is its category and `value` is the text the teacher entered.
struct GradeRow {
    qint64 id;
    qint64 gdid;
    qint64 studentId;
    std::string groupId;
    qint64 cgid;
    // Kept as text so that non-numeric markers and the descriptive values "1" to "4" fit the same
    // field.
    std::string value;
    std::string note;
    std::string date;
};

struct GradesState {
    std::vector<GradeRow> rows;
    // Grade ids are allocated from 500 upwards by the seeders and by `teacher_save`.
    qint64 nextId = 500;
    // The next numeric saved-list id, turned into a string when it is used.
    int nextGroup = 1;
    /// When each saved list was recorded (a save of this run: "10:30").
    std::map<std::string, std::string> batchTimes;
};

// The four-student roster used for every group other than 3 to 6, and the first roster
// `studentName` searches.
const Json students = Json::array({ { { "id", 11 }, { "fullname", "زهرا محمدی" }, { "father_name", "حسن" } },
    { { "id", 12 }, { "fullname", "فاطمه احمدی" }, { "father_name", "رضا" } }, { { "id", 13 }, { "fullname", "سارا کریمی" }, { "father_name", "محمدحسین" } },
    { { "id", 14 }, { "fullname", "نرگس موسوی" }, { "father_name", "علی" } } });

const Json catgrades = Json::array({ { { "cgid", 1 }, { "name", "کلاسی" }, { "max", 20 } }, { { "cgid", 2 }, { "name", "میان‌ترم" }, { "max", 20 } },
    { { "cgid", 3 }, { "name", "پایانی" }, { "max", 20 } } });

// The descriptive scale of group 4, best first.
const Json descriptiveScale = Json::array({ { { "value", "4" }, { "label", "خیلی خوب" } }, { { "value", "3" }, { "label", "خوب" } },
    { { "value", "2" }, { "label", "قابل قبول" } }, { { "value", "1" }, { "label", "نیاز به تلاش" } } });

// The teacher's groups are the demo school's (`teacherGroup`): here group 1
// offers text messages and group 4 is graded with descriptive values.
Json studentsOf(qint64 gdid)
{
    // Group 3 gets the large roster, group 4 its first twelve students, groups 5 and 6 the small
    // roster, and any other group the four students above.
    if (gdid == 3)
        return largeClassRoster();
    if (gdid == 4) {
        Json some = Json::array();
        for (size_t i = 0; i < 12; ++i)
            some.push_back(largeClassRoster()[i]);
        return some;
    }
    if (gdid == 5 || gdid == 6)
        return smallClassRoster();
    return students;
}

std::string studentName(qint64 id)
{
    // Searches the three rosters in turn. A student found on none of them gets a generic fallback
    // name.
    for (const Json *list : { &students, &largeClassRoster(), &smallClassRoster() })
        for (const Json &s : *list)
            if (s["id"] == id)
                return s["fullname"];
    return "دانش‌آموز";
}

std::string catName(qint64 cgid)
{
    for (const Json &c : catgrades)
        if (c["cgid"] == cgid)
            return c["name"];
    return "";
}

std::string colorOf(const std::string &value)
{
    const double v = std::atof(value.c_str());
    // The marker value is red. Any other text is read with `atof`, so non-numeric text reads as 0
    // and is also red. For example "17.25" is green, "12.5" orange and "11" red.
    return value == "غ" ? "red" : v >= 17 ? "green" : v >= 12 ? "orange" : "red";
}

// A grade as the sheets show it: a descriptive value by its label.
std::string displayOf(qint64 gdid, const std::string &value)
{
    // Only group 4 values are replaced by their labels. A value not on the scale is passed through
    // unchanged.
    if (gdid == 4)
        for (const Json &d : descriptiveScale)
            if (d["value"] == value)
                return d["label"];
    return value;
}

std::string gradeColor(qint64 gdid, const std::string &value)
{
    if (gdid != 4)
        return colorOf(value);
    const int v = std::atoi(value.c_str());
    // On the descriptive scale "4" is green, "3" blue, "2" orange, and anything else red,
    // including text that `atoi` reads as 0.
    return v >= 4 ? "green" : v == 3 ? "blue" : v == 2 ? "orange" : "red";
}

// The numeric average of a student's grades in a group (absences left out); null without one.
Json averageOf(const std::vector<GradeRow> &rows, qint64 gdid, qint64 studentId)
{
    double sum = 0;
    int count = 0;
    for (const GradeRow &g : rows)
        if (g.gdid == gdid && g.studentId == studentId && gdid != 4 && g.value != "غ" && g.value != "م") {
            sum += std::atof(g.value.c_str());
            ++count;
        }
    // Rounds to two decimals. For example 18, 19.5 and 16 sum to 53.5, and 53.5 / 3 = 17.833
    // rounds to 17.83.
    return count > 0 ? Json(std::round(sum / count * 100) / 100) : Json(nullptr);
}

// The teacher's earlier saves in groups 2 and 3, one saved list per date
// and category: eight in group 2, where the last student has none yet (so
// the class sheet shows more grades than it sends chips for), and two over
// the forty students of group 3. One grade came over from an older system
// with a date that is no day (31 Mehr).
void seedSheetGrades(GradesState &st)
{
    std::vector<GradeRow> &rows = st.rows;
    // The index of the first sheet row, which comes after the rows `seedBatches` added.
    const size_t first = rows.size();
    int list = 1;
    const char *values[] = { "18", "19.5", "16", "20", "17.25", "15", "14", "19", "غ", "12.5", "18.75", "16.5", "13", "17" };
    const char *notes[] = { "", "عالی، ادامه بده", "", "", "در حل مسئله دقت بیشتری لازم است", "", "", "پیشرفت خوبی داشته است", "", "", "", "" };
    auto save = [&](qint64 gdid, qint64 cgid, const std::string &date, const Json &roster, size_t count) {
        // `list` is already incremented once the id is taken, so the note index below uses the
        // next list number.
        const std::string groupId = "s" + std::to_string(list++);
        for (size_t i = 0; i < count && i < roster.size(); ++i) {
            // `rows.size()` grows by one with each push, so `k` is start + 3i and consecutive
            // students step three places through the 14 values.
            const size_t k = rows.size() + i * 2;
            rows.push_back(
                { st.nextId++, gdid, roster[i]["id"].get<qint64>(), groupId, cgid, values[k % 14], notes[(static_cast<size_t>(list) * 5 + i * 7) % 12], date });
        }
    };
    const char *dates[] = { "1403/07/08", "1403/07/22", "1403/08/06", "1403/08/20", "1403/09/04", "1403/09/18", "1403/10/02", "1403/10/16" };
    // Eight lists for the first three of the four students, all in category 1 except the fourth
    // list, which is category 2.
    for (int i = 0; i < 8; ++i)
        save(2, i == 3 ? 2 : 1, dates[i], students, 3);
    // Overwrites the date and note of the second row of the first list.
    rows[first + 1].date = "1403/07/31";
    rows[first + 1].note = "از کارنامه سامانه قبلی منتقل شد";
    // The `i < roster.size()` test caps each list at the roster's length.
    save(3, 1, "1403/08/14", largeClassRoster(), 40);
    save(3, 2, "1403/09/26", largeClassRoster(), 40);
}

// The demo student's courses: the last one has a single grade, so its page
// draws a chart of one month.
struct StudentCourse {
    qint64 gdid;
    const char *name;
    const char *teacher;
    qint64 unit;
};

const StudentCourse studentCourses[] = { { 1, "ریاضی", "علی رضایی", 4 }, { 2, "علوم تجربی", "علی رضایی", 3 }, { 3, "ادبیات فارسی", "مریم کاظمی", 3 },
    { 4, "زبان انگلیسی", "سعید نوری", 2 }, { 5, "تربیت بدنی", "حمید صادقی", 0 } };

// Month index 0 to 5. `jalaliDate` turns index m into month 7 + m.
const char *const schoolMonths[] = { "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند" };

struct StudentGrade {
    qint64 gdid;
    qint64 cgid;
    std::string value;
    int month;
    int day;
    std::string note;
};

// Three grades a month in the first four courses, one in the last: enough
// for the report's chart, more than the twelve latest grades it lists.
std::vector<StudentGrade> studentGradeRows()
{
    const char *values[] = { "18", "19.5", "16", "20", "17.25", "15", "14", "19", "17.5", "12.5", "18.75", "16.5" };
    std::vector<StudentGrade> rows;
    int k = 0;
    // Months run from the latest (5) down to 0, so the rows come out newest first. Each month's
    // day starts at 26 and only decreases.
    for (int month = 5; month >= 0; --month) {
        int day = 26;
        // Course 5 gets its single grade, day 26, in month index 4.
        if (month == 4)
            rows.push_back({ 5, 1, "20", month, day--, "" });
        for (qint64 gdid = 1; gdid <= 4; ++gdid) {
            // Keeps only the courses whose `gdid` parity differs from the month's, i.e. two of the
            // four courses each month. Month 5 keeps courses 2 (day 20) and 4 (day 12).
            if ((month + gdid) % 2 == 0)
                continue;
            day -= 4 + int(gdid);
            // Categories cycle 1, 2, 3, and every fifth grade carries a note.
            rows.push_back({ gdid, 1 + (k % 3), values[k % 12], month, day, k % 5 == 0 ? "عالی، ادامه بده" : "" });
            ++k;
        }
    }
    return rows;
}

const StudentCourse &studentCourse(qint64 gdid)
{
    for (const StudentCourse &c : studentCourses)
        if (c.gdid == gdid)
            return c;
    // An unknown `gdid` falls back to the first course.
    return studentCourses[0];
}

Json gradeStatus(double avg)
{
    // 18 and above is excellent, 15 and above is good, and anything lower is weak.
    if (avg >= 18)
        return { { "key", "excellent" }, { "label", "عالی" }, { "color", "green" } };
    if (avg >= 15)
        return { { "key", "good" }, { "label", "خوب" }, { "color", "blue" } };
    return { { "key", "weak" }, { "label", "نیاز به تلاش" }, { "color", "orange" } };
}

std::string jalaliDate(int month, int day)
{
    char text[16];
    // For example `jalaliDate(0, 20)` gives "1403/07/20".
    std::snprintf(text, sizeof text, "1403/%02d/%02d", 7 + month, day);
    return text;
}

Json studentGradeJson(const StudentGrade &g)
{
    // The colour uses the numeric scale for every course.
    return { { "dars_name", studentCourse(g.gdid).name }, { "cat_name", catName(g.cgid) }, { "display", g.value }, { "color", colorOf(g.value) },
        { "date", jalaliDate(g.month, g.day) }, { "month_name", schoolMonths[g.month] }, { "note", g.note } };
}

// The monthly averages of the given grades (0 = every course), in school-year order.
Json monthlyChart(qint64 gdid)
{
    Json out = Json::array();
    for (int month = 0; month < 6; ++month) {
        double sum = 0;
        int count = 0;
        // The grade rows are rebuilt on each pass of the month loop.
        for (const StudentGrade &g : studentGradeRows())
            if (g.month == month && (gdid == 0 || g.gdid == gdid)) {
                sum += std::atof(g.value.c_str());
                ++count;
            }
        // Months without grades are left out, and the rest stay in month order.
        if (count > 0)
            out.push_back({ { "month_name", schoolMonths[month] }, { "avg", std::round(sum / count * 100) / 100 }, { "count", count } });
    }
    return out;
}

Json studentCourseJson(const StudentCourse &c)
{
    double sum = 0;
    int count = 0;
    for (const StudentGrade &g : studentGradeRows())
        if (g.gdid == c.gdid) {
            sum += std::atof(g.value.c_str());
            ++count;
        }
    // With no grades the status is computed from 0, so it is weak while `avg` is null.
    const double avg = count > 0 ? std::round(sum / count * 100) / 100 : 0;
    return { { "gdid", c.gdid }, { "dars_name", c.name }, { "teacher_name", c.teacher }, { "unit", c.unit }, { "avg", count > 0 ? Json(avg) : Json(nullptr) },
        { "grade_count", count }, { "status", gradeStatus(avg) } };
}

// The latest grades first.
Json studentGrades(qint64 gdid)
{
    Json out = Json::array();
    for (const StudentGrade &g : studentGradeRows())
        if (gdid == 0 || g.gdid == gdid)
            out.push_back(studentGradeJson(g));
    return out;
}

// Saved lists the teacher recorded earlier in the year: two of the small
// maths class, the forty grades of the physics class and a descriptive list
// of the art class (its values are the scale's, "4" to "1").
void seedBatches(GradesState &st)
{
    struct Seed {
        qint64 gdid;
        qint64 cgid;
        const char *date;
        const char *time;
        std::vector<std::string> values;
    };
    const std::vector<Seed> seeds
        = { { 1, 1, "1403/08/12", "09:15", { "18", "19.5", "16", "17" } }, { 1, 2, "1403/09/05", "11:40", { "17.5", "20", "14", "غ" } },
              { 3, 3, "1403/09/20", "08:05", {} }, { 4, 1, "1403/09/22", "10:50", { "4", "3", "4", "2", "3", "4", "1", "3", "4", "2", "3", "4" } } };
    for (const Seed &seed : seeds) {
        const std::string groupId = std::to_string(st.nextGroup++);
        st.batchTimes[groupId] = seed.time;
        const Json roster = studentsOf(seed.gdid);
        for (size_t i = 0; i < roster.size(); ++i) {
            const std::string value
                = seed.values.empty() ? std::to_string(12 + (i * 7) % 8) + (i % 3 == 0 ? ".5" : "") : seed.values.at(i % seed.values.size());
            st.rows.push_back({ st.nextId++, seed.gdid, roster[i]["id"], groupId, seed.cgid, value, i % 4 == 1 ? "پیشرفت خوبی داشته است" : "", seed.date });
        }
    }
}

} // namespace

void registerGrades(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    auto st = std::make_shared<GradesState>();
    // `seedBatches` runs first, so its lists take the numeric ids and the grade ids from 500
    // upwards, and the sheet rows continue after them.
    seedBatches(*st);
    seedSheetGrades(*st);
    const QString script = QStringLiteral("grades.php");
    auto body = [](const RecordedRequest &r) { return r.json ? *r.json : Json::object(); };

    server.setHandler(script, QStringLiteral("student_overview"), [](const RecordedRequest &) {
        Json courses = Json::array();
        for (const StudentCourse &c : studentCourses)
            courses.push_back(studentCourseJson(c));
        // These summary figures are fixed values, not computed from the grade rows.
        Json summary = { { "avg_all", 17.42 }, { "avg_month", 18.25 }, { "rank", 3 }, { "class_size", 28 },
            { "top_students",
                Json::array({ { { "rank", 1 }, { "name", "فاطمه احمدی" }, { "avg", 19.1 }, { "is_me", false } },
                    { { "rank", 2 }, { "name", "سارا کریمی" }, { "avg", 18.35 }, { "is_me", false } },
                    { { "rank", 3 }, { "name", "زهرا محمدی" }, { "avg", 17.42 }, { "is_me", true } },
                    { { "rank", 4 }, { "name", "نرگس موسوی" }, { "avg", 17 }, { "is_me", false } } }) },
            { "status", gradeStatus(17.42) } };
        return Reply::ok({ { "monthly_chart", monthlyChart(0) }, { "summary", summary }, { "courses", courses }, { "grades", studentGrades(0) },
            { "options", { { "show_average_rank", true }, { "show_top_students", true } } } });
    });
    server.setHandler(script, QStringLiteral("student_course"), [body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 0LL);
        // Only the course ids in `studentCourses` are accepted.
        const auto known = std::find_if(std::begin(studentCourses), std::end(studentCourses), [&](const StudentCourse &c) { return c.gdid == gdid; });
        if (known == std::end(studentCourses))
            return Reply::fail(QStringLiteral("این درس برای شما یافت نشد"), QStringLiteral("not_found"));
        return Reply::ok({ { "course", studentCourseJson(*known) }, { "monthly_chart", monthlyChart(gdid) }, { "grades", studentGrades(gdid) } });
    });
    server.setHandler(script, QStringLiteral("teacher_groups"), [](const RecordedRequest &) { return Reply::ok(teacherGroupsReply()); });
    server.setHandler(script, QStringLiteral("teacher_students"), [body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 1LL);
        const bool descriptive = gdid == 4;
        // Descriptive values are sent only for group 4, and every other group gets an empty array.
        const Json values = descriptive ? descriptiveScale : Json::array();
        return Reply::ok({ { "group", teacherGroup(gdid) }, { "students", studentsOf(gdid) }, { "catgrades", catgrades }, { "is_descriptive", descriptive },
            { "can_send_sms", gdid == 1 }, { "descriptive_values", values } });
    });
    server.setHandler(script, QStringLiteral("teacher_recent"), [st, body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 0LL);
        Json items = Json::array();
        // Scans from the newest stored row and stops at 20 matches.
        for (auto it = st->rows.rbegin(); it != st->rows.rend() && items.size() < 20; ++it)
            if (it->gdid == gdid)
                items.push_back({ { "student_name", studentName(it->studentId) }, { "display", displayOf(gdid, it->value) }, { "cat_name", catName(it->cgid) },
                    { "color", gradeColor(gdid, it->value) }, { "date", it->date }, { "note", it->note } });
        return Reply::ok({ { "items", items } });
    });
    server.setHandler(script, QStringLiteral("class_sheet"), [st, body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 1LL);
        Json rows = Json::array();
        for (const Json &s : studentsOf(gdid)) {
            // The latest six grades as chips; the total counts them all.
            Json grades = Json::array();
            // Walks back from the end until six of the student's grades are found. Inserting each
            // at the front puts them back in storage order.
            for (size_t n = st->rows.size(); n-- > 0 && grades.size() < 6;) {
                const GradeRow &g = st->rows[n];
                if (g.gdid == gdid && g.studentId == s["id"])
                    grades.insert(grades.begin(),
                        Json { { "display", displayOf(gdid, g.value) }, { "color", gradeColor(gdid, g.value) }, { "date", g.date }, { "note", g.note } });
            }
            // The total counts all of the student's rows in the group, not just the six chips.
            const auto total = std::count_if(st->rows.begin(), st->rows.end(), [&](const GradeRow &g) { return g.gdid == gdid && g.studentId == s["id"]; });
            const Json avg = averageOf(st->rows, gdid, s["id"]);
            rows.push_back({ { "id", s["id"] }, { "fullname", s["fullname"] }, { "avg", avg },
                { "status", avg.is_null() ? Json::object() : gradeStatus(avg.get<double>()) }, { "total_grades", total }, { "grades", grades } });
        }
        return Reply::ok({ { "group", teacherGroup(gdid) }, { "students", rows } });
    });
    server.setHandler(script, QStringLiteral("teacher_save"), [st, body](const RecordedRequest &r) {
        const Json b = body(r);
        // Each call takes a new list id, even when every value is skipped.
        const std::string groupId = std::to_string(st->nextGroup++);
        int saved = 0;
        Json skipped = Json::array();
        for (const Json &entry : b.value("entries", Json::array()))
            for (const Json &v : entry.value("values", Json::array())) {
                const std::string value = v.value("value", "");
                // Skips empty values and numbers above 20. Markers pass, and other text passes
                // too, since `atof` reads it as 0.
                if (value.empty() || (value != "غ" && value != "م" && std::atof(value.c_str()) > 20)) {
                    skipped.push_back({ { "student_id", entry.value("student_id", 0LL) }, { "value", value } });
                    continue;
                }
                // The group, category and date come from the body and default to 0 or empty. No
                // time is stored, so `batches` shows "10:30" for this list.
                st->rows.push_back({ st->nextId++, b.value("gdid", 0LL), entry.value("student_id", 0LL), groupId, b.value("catgrade", 0LL), value,
                    v.value("note", ""), b.value("date", "") });
                ++saved;
            }
        return Reply::ok({ { "saved", saved }, { "skipped", skipped } });
    });
    server.setHandler(script, QStringLiteral("batches"), [st, body](const RecordedRequest &r) {
        const qint64 gdid = body(r).value("gdid", 0LL);
        Json items = Json::array();
        std::vector<std::string> seen;
        // The first row of each list, in storage order, supplies that list's group, category and
        // date.
        for (const GradeRow &g : st->rows) {
            // A `gdid` of 0 or less lists every group.
            if ((gdid > 0 && g.gdid != gdid) || std::find(seen.begin(), seen.end(), g.groupId) != seen.end())
                continue;
            seen.push_back(g.groupId);
            const auto count = std::count_if(st->rows.begin(), st->rows.end(), [&](const GradeRow &o) { return o.groupId == g.groupId; });
            items.push_back({ { "group_id", g.groupId }, { "dars_name", teacherGroup(g.gdid)["dars_name"] },
                { "class_name", teacherGroup(g.gdid)["class_name"] }, { "cat_name", catName(g.cgid) }, { "count", count }, { "created_at", g.date },
                { "created_time", st->batchTimes.count(g.groupId) ? st->batchTimes[g.groupId] : "10:30" } });
        }
        return Reply::ok({ { "items", items } });
    });
    server.setHandler(script, QStringLiteral("batch_detail"), [st, body](const RecordedRequest &r) {
        const std::string groupId = body(r).value("group_id", "");
        Json items = Json::array();
        // The group and category are taken from the last matching row. An unknown id returns zeros
        // and no items.
        qint64 gdid = 0, cgid = 0;
        for (const GradeRow &g : st->rows)
            if (g.groupId == groupId) {
                gdid = g.gdid;
                cgid = g.cgid;
                items.push_back({ { "id", g.id }, { "student_name", studentName(g.studentId) }, { "value", g.value }, { "note", g.note } });
            }
        return Reply::ok({ { "batch", { { "group_id", groupId }, { "gdid", gdid }, { "cgid", cgid } } }, { "items", items }, { "catgrades", catgrades } });
    });
    // Only what changed counts; a value above 20 is refused, as at a save.
    server.setHandler(script, QStringLiteral("batch_update"), [st, body](const RecordedRequest &r) {
        const Json b = body(r);
        int updated = 0, deleted = 0;
        Json skipped = Json::array();
        for (const Json &item : b.value("items", Json::array())) {
            auto it = std::find_if(st->rows.begin(), st->rows.end(), [&](const GradeRow &g) { return g.id == item.value("id", 0LL); });
            // Items whose id is unknown or belongs to another saved list are ignored.
            if (it == st->rows.end() || it->groupId != b.value("group_id", ""))
                continue;
            const std::string value = item.value("value", "");
            if (value.empty()) {
                // The erase invalidates `it`, but each item looks up its row again, so later items
                // are not affected.
                st->rows.erase(it);
                ++deleted;
            } else if (value != "غ" && value != "م" && std::atof(value.c_str()) > 20) {
                skipped.push_back({ { "id", it->id }, { "value", value } });
            } else if (value != it->value || item.value("note", "") != it->note || b.value("catgrade", it->cgid) != it->cgid) {
                it->value = value;
                it->note = item.value("note", "");
                it->cgid = b.value("catgrade", it->cgid);
                ++updated;
            }
        }
        return Reply::ok({ { "updated", updated }, { "deleted", deleted }, { "skipped", skipped } });
    });
    server.setHandler(script, QStringLiteral("batch_delete"), [st, body](const RecordedRequest &r) {
        const std::string groupId = body(r).value("group_id", "");
        // Removes every row of the list. An unknown id removes nothing and still replies ok.
        std::erase_if(st->rows, [&](const GradeRow &g) { return g.groupId == groupId; });
        return Reply::ok();
    });
    server.setHandler(script, QStringLiteral("student_course_grades"), [st, body](const RecordedRequest &r) {
        const Json b = body(r);
        const qint64 gdid = b.value("gdid", 0LL);
        const qint64 studentId = b.value("student_id", 0LL);
        Json items = Json::array();
        for (const GradeRow &g : st->rows)
            if (g.gdid == gdid && g.studentId == studentId)
                items.push_back({ { "id", g.id }, { "value", g.value }, { "display", displayOf(gdid, g.value) }, { "color", gradeColor(gdid, g.value) },
                    { "note", g.note }, { "cgid", g.cgid }, { "cat_name", catName(g.cgid) }, { "date", g.date } });
        const Json avg = averageOf(st->rows, gdid, studentId);
        return Reply::ok({ { "student",
                               { { "id", studentId }, { "fullname", studentName(studentId) }, { "avg", avg },
                                   { "status", avg.is_null() ? Json::object() : gradeStatus(avg.get<double>()) } } },
            { "group", teacherGroup(gdid) }, { "items", items }, { "catgrades", catgrades }, { "is_descriptive", gdid == 4 },
            { "descriptive_values", gdid == 4 ? descriptiveScale : Json::array() } });
    });
    server.setHandler(script, QStringLiteral("grade_update"), [st, body](const RecordedRequest &r) {
        const Json b = body(r);
        for (GradeRow &g : st->rows)
            if (g.id == b.value("id", 0LL)) {
                // Each field keeps its current value when the body leaves it out.
                g.value = b.value("value", g.value);
                g.note = b.value("note", g.note);
                g.cgid = b.value("catgrade", g.cgid);
                g.date = b.value("date", g.date);
                return Reply::ok();
            }
        return Reply::fail(QStringLiteral("نمره یافت نشد"), QStringLiteral("not_found"));
    });
    server.setHandler(script, QStringLiteral("grade_delete"), [st, body](const RecordedRequest &r) {
        const qint64 id = body(r).value("id", 0LL);
        // Replies ok even when no grade has the id.
        std::erase_if(st->rows, [&](const GradeRow &g) { return g.id == id; });
        return Reply::ok();
    });
}

} // namespace velk::school::demo
