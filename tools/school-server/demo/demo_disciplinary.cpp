#include "demo/demo.h"

#include <algorithm>

// disciplinary.php of the demo school: the student's cases and the staff's
// case management, with additions, edits and deletions kept.
namespace velk::school::demo
{

namespace
{

const Json causes = Json::array({ { { "id", 1 }, { "name", "تاخیر در ورود" } }, { { "id", 2 }, { "name", "عدم انجام تکلیف" } },
    { { "id", 3 }, { "name", "بی‌نظمی در کلاس" } } });

const Json pupils = Json::array(
    { { { "id", 11 }, { "fullname", "زهرا محمدی" } }, { { "id", 12 }, { "fullname", "فاطمه احمدی" } }, { { "id", 13 }, { "fullname", "سارا کریمی" } } });

std::string nameIn(const Json &list, qint64 id, const char *field)
{
    for (const Json &e : list)
        if (e["id"] == id)
            return e[field];
    return "";
}

Json makeCase(qint64 id, qint64 studentId, qint64 causeId, const std::string &description, const std::string &date)
{
    return { { "id", id }, { "student_id", studentId }, { "student_name", nameIn(pupils, studentId, "fullname") }, { "title", nameIn(causes, causeId, "name") },
        { "description", description }, { "cause_id", causeId }, { "cause_name", nameIn(causes, causeId, "name") }, { "teacher_name", "مریم حسینی" },
        { "date", date }, { "can_edit", true } };
}

} // namespace

void registerDisciplinary(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    auto cases = std::make_shared<Json>(Json::array({ makeCase(1, 11, 1, "ورود با ۱۵ دقیقه تاخیر", "1403/08/05"),
        makeCase(2, 11, 2, "تکلیف ریاضی انجام نشده بود", "1403/09/18"), makeCase(3, 12, 3, "", "1403/10/02") }));
    auto nextId = std::make_shared<qint64>(10);
    const QString script = QStringLiteral("disciplinary.php");
    auto body = [](const RecordedRequest &r) { return r.json ? *r.json : Json::object(); };

    server.setHandler(script, QStringLiteral("student_list"), [cases](const RecordedRequest &) {
        Json items = Json::array();
        for (const Json &c : *cases)
            if (c["student_id"] == 11)
                items.push_back(c);
        return Reply::ok({ { "items", items }, { "summary", { { "total", items.size() }, { "last_month", 1 } } } });
    });
    server.setHandler(script, QStringLiteral("list"), [cases, body](const RecordedRequest &r) {
        const qint64 studentId = body(r).value("student_id", 0LL);
        Json items = Json::array();
        for (const Json &c : *cases)
            if (studentId <= 0 || c["student_id"] == studentId)
                items.push_back(c);
        return Reply::ok({ { "items", items } });
    });
    server.setHandler(script, QStringLiteral("classes"), [](const RecordedRequest &) {
        return Reply::ok(
            { { "classes", Json::array({ { { "class_id", 7 }, { "class_name", "هفتم الف" } }, { { "class_id", 8 }, { "class_name", "هشتم ب" } } }) } });
    });
    server.setHandler(script, QStringLiteral("causes"), [](const RecordedRequest &) { return Reply::ok({ { "causes", causes } }); });
    server.setHandler(script, QStringLiteral("class_students"), [](const RecordedRequest &) { return Reply::ok({ { "students", pupils } }); });
    server.setHandler(script, QStringLiteral("add"), [cases, nextId, body](const RecordedRequest &r) {
        const Json b = body(r);
        cases->push_back(makeCase((*nextId)++, b.value("student_id", 0LL), b.value("cause_id", 0LL), b.value("description", ""), "1403/11/20"));
        return Reply::ok();
    });
    server.setHandler(script, QStringLiteral("edit"), [cases, body](const RecordedRequest &r) {
        const Json b = body(r);
        for (Json &c : *cases)
            if (c["id"] == b.value("id", 0LL)) {
                c = makeCase(c["id"], c["student_id"], b.value("cause_id", 0LL), b.value("description", ""), c["date"]);
                return Reply::ok();
            }
        return Reply::fail(QStringLiteral("مورد یافت نشد"), QStringLiteral("not_found"));
    });
    server.setHandler(script, QStringLiteral("delete"), [cases, body](const RecordedRequest &r) {
        const qint64 id = body(r).value("id", 0LL);
        cases->erase(std::remove_if(cases->begin(), cases->end(), [&](const Json &c) { return c["id"] == id; }), cases->end());
        return Reply::ok();
    });
}

} // namespace velk::school::demo
