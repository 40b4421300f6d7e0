// Arbitrary bytes through the JSON reader, every record's fromJson and the
// text helpers: none of them may crash, hang or misbehave on any input.
#include "core/network/json.h"
#include "core/utils/externallinks.h"
#include "core/utils/fmt.h"
#include "core/utils/jalali.h"
#include "models/attendance.h"
#include "models/classroom.h"
#include "models/dashboard.h"
#include "models/disciplinary.h"
#include "models/grades.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace velk;

namespace
{

class NullOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &) override { return false; }
};

/// Reads every property through the meta-object, as QML would.
template <typename T> void readAll(const T &record)
{
    const QMetaObject &meta = T::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        (void)meta.property(i).readOnGadget(&record);
}

template <typename T> void parse(const Json &value)
{
    const T record = T::fromJson(value);
    readAll(record);
    if (!(record == T::fromJson(value)))
        __builtin_trap(); // parsing must be a pure function of its input
}

template <typename... T> void parseAll(const Json &value)
{
    (parse<T>(value), ...);
}

// The helpers log what they refuse; one line per input would slow the run
// down and fill its log. Sanitizer reports do not go through Qt.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    bool ok = false;
    const Json value = parseJson(bytes, &ok);
    (void)dumpJson(value);

    parseAll<StatusInfo, GroupOption, ClassOption, StudentRow, StudentOption, CatGrade, DescriptiveValue, TopStudent, MonthPoint, GradeSummary, CourseSummary,
        GradeItem, StudentGradesData, CourseDetailData, TeacherGroupData, RecentGrade, SheetGrade, SheetStudent, ClassSheetData, GradeBatch, BatchGrade,
        BatchDetailData, EditableGrade, StudentCourseGrades>(value);
    parseAll<TeacherAttendanceData, AttendanceSession, SessionStudent, SessionDetailData, AttendanceSummary, AttendanceItem, CourseFilter,
        StudentAttendanceData, DisciplinaryItem, CauseOption, DisciplinarySummary>(value);
    parseAll<StatItem, ShortcutItem, SystemMessage, NewsItem, NotificationItem, DashboardData, ClassContent, StudentClassroomData, TeacherClassroomData>(value);

    // The top-level readers on whatever the bytes held.
    (void)Fmt::num(J::dbl(value));
    (void)J::int64(value);
    (void)J::toBool(value);
    (void)J::list(value);

    // The same bytes as text through the text helpers.
    const QString text = QString::fromUtf8(bytes);
    if (const auto date = JalaliUtils::parse(text)) {
        if (!date->isValid() || JalaliUtils::parse(JalaliUtils::format(*date)) != date)
            __builtin_trap(); // what parse accepts must format and read back the same
        (void)JalaliUtils::formatLong(*date);
        (void)date->addDays(static_cast<qint64>(size) - 64);
    }
    (void)JalaliUtils::toPersianDigits(text);
    (void)JalaliUtils::toEnglishDigits(text);
    (void)guessMediaFromLink(text);
    NullOpener opener;
    (void)openExternalUrl(opener, text);
    return 0;
}
