/*
 * Implements the write side of the features. Each repository method builds a JSON object body from
 * its arguments and posts it to its area's script through post(). It then turns the reply into the
 * confirmation text, or returns nothing. The free functions turn entry lists into JSON arrays and
 * read the reply's counters into messages. Nothing is kept between calls, and an exception thrown
 * by the client passes through co_await to the caller.
 */
#include "providers/repositories.h"

#include <QStringList>

namespace velk
{

namespace
{

// Every method of a repository posts to that area's script; only the action name differs between
// methods.
const QString gradesScript = QStringLiteral("grades.php");
const QString attendanceScript = QStringLiteral("attendance.php");
const QString classroomScript = QStringLiteral("classroom.php");
const QString disciplinaryScript = QStringLiteral("disciplinary.php");

/// The JSON objects among `skipped`; other elements do not count.
qsizetype skippedCount(const Json &data)
{
    // Counts objects only, so `skipped` = [{...}, 5, {...}] gives 2. This matches the number of
    // items skippedGrades returns.
    qsizetype count = 0;
    for (const Json &element : J::list(J::at(data, "skipped")))
        count += element.is_object() ? 1 : 0;
    return count;
}

// Reads `counts.absent` and `counts.late`. With a prefix P and counts {absent: 3, late: 1}, the
// result is P, then "3", the separator text, then "1".
QString counted(const QString &prefix, const Json &data)
{
    const Json counts = J::map(J::at(data, "counts"));
    return prefix + QString::number(J::toInt(J::at(counts, "absent"))) + QStringLiteral(" • تاخیر: ") + QString::number(J::toInt(J::at(counts, "late")));
}

// Named options: GCC 12 miscompiles a braced temporary inside co_await.
QCoro::Task<Json> post(ApiClient &api, const QString &script, const QString &action, Json body)
{
    CallOptions options;
    options.body = std::move(body);
    co_return co_await api.call(script, action, std::move(options));
}

} // namespace

Json gradeEntriesJson(const QList<GradeEntry> &entries)
{
    // Each entry becomes {student_id, values: [{value, note}, ...]}. An entry with no values is
    // still sent, with an empty `values` array.
    Json out = Json::array();
    for (const GradeEntry &entry : entries) {
        Json values = Json::array();
        for (const GradeEntryValue &v : entry.values)
            values.push_back(Json { { "value", toStd(v.value) }, { "note", toStd(v.note) } });
        out.push_back(Json { { "student_id", entry.studentId }, { "values", std::move(values) } });
    }
    return out;
}

Json batchItemsJson(const QList<BatchItem> &items)
{
    Json out = Json::array();
    // Only the value is trimmed, so a value of only spaces is sent as empty text. The note is sent
    // as typed.
    for (const BatchItem &item : items)
        out.push_back(Json { { "id", item.id }, { "value", toStd(item.value.trimmed()) }, { "note", toStd(item.note) } });
    return out;
}

Json attendanceEntriesJson(const QList<AttendanceEntry> &entries)
{
    Json out = Json::array();
    // The status goes out as a number: 1 unless a status was chosen.
    for (const AttendanceEntry &entry : entries)
        out.push_back(Json { { "student_id", entry.studentId }, { "status", entry.status }, { "description", toStd(entry.description) } });
    return out;
}

QString attendanceTime(const QTime &time)
{
    // Zero-pads both fields to two digits and drops the seconds, so 8:05:30 becomes "08:05".
    return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString gradeSaveConfirmation(const Json &data)
{
    const QString saved = QString::number(J::toInt(J::at(data, "saved")));
    const qsizetype skipped = skippedCount(data);
    // `saved` is the server's count, not the number of entries sent. Example: saved 4 with two
    // skipped objects gives "4", the saved text, and "2" in parentheses.
    if (skipped == 0)
        return saved + QStringLiteral(" نمره با موفقیت ثبت شد");
    return saved + QStringLiteral(" نمره ثبت شد (") + QString::number(skipped) + QStringLiteral(" مورد نامعتبر رد شد)");
}

QList<SkippedGrade> skippedGrades(const Json &data)
{
    QList<SkippedGrade> out;
    // Non-object elements are dropped, by the same rule as skippedCount.
    for (const Json &element : J::list(J::at(data, "skipped")))
        if (element.is_object())
            out.append({ J::int64(J::at(element, "student_id")), J::str(J::at(element, "value")) });
    return out;
}

QString batchUpdateConfirmation(const Json &data)
{
    QStringList parts;
    // A part is added only when its count is positive. Example: updated 2, deleted 0, one skipped
    // object gives two parts joined by " • ". When all counts are zero, the fixed no-change text
    // is returned.
    if (const int updated = J::toInt(J::at(data, "updated")); updated > 0)
        parts << QString::number(updated) + QStringLiteral(" نمره ویرایش شد");
    if (const int deleted = J::toInt(J::at(data, "deleted")); deleted > 0)
        parts << QString::number(deleted) + QStringLiteral(" نمره حذف شد");
    if (const qsizetype skipped = skippedCount(data); skipped > 0)
        parts << QString::number(skipped) + QStringLiteral(" مورد نامعتبر رد شد");
    if (parts.isEmpty())
        return QStringLiteral("تغییری اعمال نشد");
    return parts.join(QStringLiteral(" • "));
}

QCoro::Task<GradeSaveAnswer> GradesRepository::save(qint64 gdid, qint64 catgrade, JalaliDate date, bool sms, QList<GradeEntry> entries)
{
    Json body = Json::object();
    body["gdid"] = gdid;
    body["catgrade"] = catgrade;
    // The date is sent as JalaliUtils' formatted text, not as a number.
    body["date"] = toStd(JalaliUtils::format(date));
    body["sms"] = sms;
    body["entries"] = gradeEntriesJson(entries);
    // One reply feeds both the confirmation and the refused-values list.
    const Json data = co_await post(m_api, gradesScript, QStringLiteral("teacher_save"), std::move(body));
    co_return GradeSaveAnswer { gradeSaveConfirmation(data), skippedGrades(data) };
}

QCoro::Task<QString> GradesRepository::updateBatch(QString groupId, qint64 catgrade, QList<BatchItem> items)
{
    Json body = Json::object();
    body["group_id"] = toStd(groupId);
    body["catgrade"] = catgrade;
    body["items"] = batchItemsJson(items);
    const Json data = co_await post(m_api, gradesScript, QStringLiteral("batch_update"), std::move(body));
    co_return batchUpdateConfirmation(data);
}

QCoro::Task<QString> GradesRepository::deleteBatch(QString groupId)
{
    Json body = Json::object();
    body["group_id"] = toStd(groupId);
    // The reply's content is not read. Success is simply that no exception was thrown, and the
    // text is fixed.
    co_await post(m_api, gradesScript, QStringLiteral("batch_delete"), std::move(body));
    co_return QStringLiteral("لیست نمرات حذف شد");
}

QCoro::Task<QString> GradesRepository::updateGrade(qint64 catgrade, qint64 gradeId, QString date, QString note, QString value)
{
    Json body = Json::object();
    body["id"] = gradeId;
    body["value"] = toStd(value);
    body["note"] = toStd(note);
    body["catgrade"] = catgrade;
    // An empty date leaves the `date` key out of the body entirely, rather than sending it as
    // empty text.
    if (!date.isEmpty())
        body["date"] = toStd(date);
    co_await post(m_api, gradesScript, QStringLiteral("grade_update"), std::move(body));
    co_return QStringLiteral("نمره ویرایش شد");
}

QCoro::Task<QString> GradesRepository::deleteGrade(qint64 gradeId)
{
    Json body = Json::object();
    body["id"] = gradeId;
    co_await post(m_api, gradesScript, QStringLiteral("grade_delete"), std::move(body));
    co_return QStringLiteral("نمره حذف شد");
}

QCoro::Task<QString> AttendanceRepository::save(QList<AttendanceEntry> entries, qint64 gdid, JalaliDate date, QTime time)
{
    Json body = Json::object();
    body["gdid"] = gdid;
    body["date"] = toStd(JalaliUtils::format(date));
    body["time"] = toStd(attendanceTime(time));
    body["entries"] = attendanceEntriesJson(entries);
    const Json data = co_await post(m_api, attendanceScript, QStringLiteral("teacher_save"), std::move(body));
    co_return counted(QStringLiteral("حضور و غیاب ثبت شد • غایب: "), data);
}

QCoro::Task<QString> AttendanceRepository::updateSession(qint64 atdId, QList<AttendanceEntry> entries)
{
    Json body = Json::object();
    body["atd_id"] = atdId;
    body["entries"] = attendanceEntriesJson(entries);
    const Json data = co_await post(m_api, attendanceScript, QStringLiteral("session_update"), std::move(body));
    co_return counted(QStringLiteral("جلسه ویرایش شد • غایب: "), data);
}

QCoro::Task<QString> AttendanceRepository::deleteSession(qint64 atdId)
{
    Json body = Json::object();
    body["atd_id"] = atdId;
    co_await post(m_api, attendanceScript, QStringLiteral("session_delete"), std::move(body));
    co_return QStringLiteral("جلسه حضور و غیاب حذف شد");
}

QCoro::Task<QString> ClassroomRepository::publish(
    CancelToken cancel, QString fileName, QString filePath, qint64 gdid, ApiClient::Progress progress, QString text)
{
    // An empty path sends a plain JSON call, and there `cancel` and `progress` go unused. In the
    // upload branch gdid travels as decimal text in a form field, not as a JSON number.
    if (filePath.isEmpty()) {
        Json body = Json::object();
        body["gdid"] = gdid;
        body["text"] = toStd(text);
        co_await post(m_api, classroomScript, QStringLiteral("upload"), std::move(body));
    } else {
        std::vector<std::pair<QString, QString>> fields { { QStringLiteral("gdid"), QString::number(gdid) }, { QStringLiteral("text"), text } };
        co_await m_api.upload(std::move(fields), filePath, fileName, cancel, std::move(progress));
    }
    co_return QStringLiteral("محتوای شما با موفقیت منتشر شد");
}

// Returns no value; it completes only if the call did not throw.
QCoro::Task<void> ClassroomRepository::remove(qint64 contentId)
{
    Json body = Json::object();
    body["id"] = contentId;
    co_await post(m_api, classroomScript, QStringLiteral("delete"), std::move(body));
}

QCoro::Task<void> DisciplinaryRepository::add(qint64 causeId, QString description, bool sendSms, qint64 studentId)
{
    Json body = Json::object();
    body["student_id"] = studentId;
    body["cause_id"] = causeId;
    body["description"] = toStd(description);
    body["send_sms"] = sendSms;
    co_await post(m_api, disciplinaryScript, QStringLiteral("add"), std::move(body));
}

QCoro::Task<void> DisciplinaryRepository::edit(qint64 causeId, QString description, qint64 caseId)
{
    Json body = Json::object();
    body["id"] = caseId;
    body["cause_id"] = causeId;
    body["description"] = toStd(description);
    co_await post(m_api, disciplinaryScript, QStringLiteral("edit"), std::move(body));
}

QCoro::Task<void> DisciplinaryRepository::remove(qint64 caseId)
{
    Json body = Json::object();
    body["id"] = caseId;
    co_await post(m_api, disciplinaryScript, QStringLiteral("delete"), std::move(body));
}

} // namespace velk
