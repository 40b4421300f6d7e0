#pragma once

#include "core/network/apiclient.h"
#include "core/utils/jalali.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QTime>

namespace velk
{

// The write side of the features. A repository holds only the client and
// keeps nothing between calls; failures (ApiException) reach the caller
// unchanged. Each method returns the confirmation the screen shows, if any.

/// One value of a student in a grade save: the chosen descriptive value or the typed grade, and its note.
struct GradeEntryValue {
    QString value;
    QString note;
};

/// One student of a grade save with the values typed for them.
struct GradeEntry {
    qint64 studentId = 0;
    QList<GradeEntryValue> values;
};

/// A value the server refused in a grade save: its student and the value as sent.
struct SkippedGrade {
    qint64 studentId = 0;
    QString value;
};

/// What a grade save answered: the confirmation to show and the values refused.
struct GradeSaveAnswer {
    QString message;
    QList<SkippedGrade> skipped;
};

/// One grade of a saved list in a batch update; an empty value deletes that grade.
struct BatchItem {
    qint64 id = 0;
    QString value;
    QString note;
};

/// One student of a roll call or session edit.
struct AttendanceEntry {
    qint64 studentId = 0;
    /// The chosen status's value; present (1) when none was chosen.
    qint64 status = 1;
    QString description;
};

Json gradeEntriesJson(const QList<GradeEntry> &entries);
Json batchItemsJson(const QList<BatchItem> &items);
Json attendanceEntriesJson(const QList<AttendanceEntry> &entries);

/// "HH:mm" of a roll call's time.
QString attendanceTime(const QTime &time);

/// The confirmation of a grade save from the reply's `saved` and `skipped`.
QString gradeSaveConfirmation(const Json &data);
/// The refused values among `skipped`: each object's `student_id` and `value`; other elements do not count.
QList<SkippedGrade> skippedGrades(const Json &data);
/// The confirmation of a batch update from `updated`, `deleted` and `skipped`.
QString batchUpdateConfirmation(const Json &data);

class GradesRepository
{
public:
    explicit GradesRepository(ApiClient &api)
        : m_api(api)
    {
    }

    QCoro::Task<GradeSaveAnswer> save(qint64 gdid, qint64 catgrade, JalaliDate date, bool sms, QList<GradeEntry> entries);
    QCoro::Task<QString> updateBatch(QString groupId, qint64 catgrade, QList<BatchItem> items);
    QCoro::Task<QString> deleteBatch(QString groupId);
    /// `date` is sent only when not empty.
    QCoro::Task<QString> updateGrade(qint64 catgrade, qint64 gradeId, QString date, QString note, QString value);
    QCoro::Task<QString> deleteGrade(qint64 gradeId);

private:
    ApiClient &m_api;
};

class AttendanceRepository
{
public:
    explicit AttendanceRepository(ApiClient &api)
        : m_api(api)
    {
    }

    QCoro::Task<QString> save(QList<AttendanceEntry> entries, qint64 gdid, JalaliDate date, QTime time);
    QCoro::Task<QString> updateSession(qint64 atdId, QList<AttendanceEntry> entries);
    QCoro::Task<QString> deleteSession(qint64 atdId);

private:
    ApiClient &m_api;
};

class ClassroomRepository
{
public:
    explicit ClassroomRepository(ApiClient &api)
        : m_api(api)
    {
    }

    /// With a file path: a multipart upload with progress and cancellation; without: a plain call.
    QCoro::Task<QString> publish(CancelToken cancel, QString fileName, QString filePath, qint64 gdid, ApiClient::Progress progress, QString text);
    QCoro::Task<void> remove(qint64 contentId);

private:
    ApiClient &m_api;
};

class DisciplinaryRepository
{
public:
    explicit DisciplinaryRepository(ApiClient &api)
        : m_api(api)
    {
    }

    QCoro::Task<void> add(qint64 causeId, QString description, bool sendSms, qint64 studentId);
    QCoro::Task<void> edit(qint64 causeId, QString description, qint64 caseId);
    QCoro::Task<void> remove(qint64 caseId);

private:
    ApiClient &m_api;
};

} // namespace velk
