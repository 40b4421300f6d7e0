#pragma once

#include "core/utils/jalali.h"
#include "core/widgets/basics/textrules.h"
#include "models/grades.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// What an edit of one grade sends: `date` is the text the server gets
/// ("" sends none).
struct GradeEdit {
    Q_GADGET
    QML_VALUE_TYPE(gradeEdit)
    Q_PROPERTY(qint64 gradeId MEMBER gradeId CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(qint64 cgid MEMBER cgid CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
public:
    qint64 gradeId = 0;
    QString value;
    QString note;
    qint64 cgid = 0;
    QString date;
    bool operator==(const GradeEdit &) const = default;
};

/// The edit sheet of one grade: its fields start from the grade as loaded
/// and never follow a later load, so a refresh never changes what the user
/// is typing. A stored date that cannot be read is never replaced behind
/// the user's back: the date field starts empty, `dateUnknown` says so, and
/// unless a date is picked the stored text goes back as it came.
///
///     GradeEditForm { id: form; grades: sheet.grades; grade: sheet.grade }
class GradeEditForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The loaded grades of the student (categories, descriptive scale) and the grade edited.
    Q_PROPERTY(velk::StudentCourseGrades grades READ grades WRITE setGrades NOTIFY startChanged REQUIRED)
    Q_PROPERTY(velk::EditableGrade grade READ grade WRITE setGrade NOTIFY startChanged REQUIRED)
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(qint64 cgid READ cgid NOTIFY cgidChanged)
    /// The date shown (a jalaliDate), or undefined while none is known.
    Q_PROPERTY(QVariant date READ date NOTIFY dateChanged)
    /// The stored date could not be read and no date was picked.
    Q_PROPERTY(bool dateUnknown READ dateUnknown NOTIFY dateChanged)
    /// The line under the date field while the date is unknown.
    Q_PROPERTY(QString dateNotice READ dateNotice NOTIFY dateChanged)
    /// "نمره (از <max>)" of the chosen category (20 without one).
    Q_PROPERTY(QString valueLabel READ valueLabel NOTIFY cgidChanged)
    Q_PROPERTY(bool descriptive READ descriptive NOTIFY startChanged)
    Q_PROPERTY(QList<velk::DescriptiveValue> descriptiveValues READ descriptiveValues NOTIFY startChanged)
    Q_PROPERTY(QList<velk::CatGrade> categories READ categories NOTIFY startChanged)
    /// The note's limit in characters.
    Q_PROPERTY(int noteMaxLength READ noteMaxLength CONSTANT)
    /// Counts every change of a field: a save that took an older revision leaves the sheet open.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static const QString emptyValueText;
    static constexpr int noteLimit = 250;
    static constexpr qint64 defaultMaximum = 20;

    /// The fields as the sheet opens on a grade.
    struct Start {
        QString value;
        QString note;
        qint64 cgid = 0;
        /// The stored date read, none when it cannot be read.
        std::optional<JalaliDate> date;
        /// The stored date's text, sent back as it came while no date is known.
        QString storedDate;
        bool operator==(const Start &) const = default;
    };

    explicit GradeEditForm(QObject *parent = nullptr);

    StudentCourseGrades grades() const { return m_grades; }
    void setGrades(const StudentCourseGrades &grades);
    EditableGrade grade() const { return m_grade; }
    void setGrade(const EditableGrade &grade);

    QString value() const { return m_value; }
    QString note() const { return m_note; }
    void setNote(const QString &note);
    qint64 cgid() const { return m_cgid; }
    QVariant date() const { return m_date ? QVariant::fromValue(*m_date) : QVariant(); }
    bool dateUnknown() const { return !m_date; }
    QString dateNotice() const { return dateNoticeFor(m_date, m_storedDate); }
    QString valueLabel() const { return valueLabelFor(maximumFor(m_grades.catgrades, m_cgid)); }
    bool descriptive() const { return m_grades.isDescriptive; }
    QList<DescriptiveValue> descriptiveValues() const { return m_grades.descriptiveValues; }
    QList<CatGrade> categories() const { return m_grades.catgrades; }
    int revision() const { return m_revision; }
    static int noteMaxLength() { return noteLimit; }

    /// Keeps of a typed or pasted text what may stand in a grade; the field shows the answer.
    Q_INVOKABLE velk::TextEdit setValue(const QString &text, int cursor);
    /// A descriptive value chosen; a choice of nothing is ignored.
    Q_INVOKABLE void chooseValue(const QVariant &value);
    /// A category chosen; a choice of nothing keeps the category.
    Q_INVOKABLE void chooseCategory(const QVariant &cgid);
    /// A picked date; a pick of nothing keeps the date.
    Q_INVOKABLE void pickDate(const QVariant &date);
    /// "" when the sheet may be sent, else the message to show.
    Q_INVOKABLE QString check() const { return checkValue(m_value); }
    /// What a save sends now.
    Q_INVOKABLE velk::GradeEdit edit() const { return editFor(m_grade.id, m_value, m_note, m_cgid, m_date, m_storedDate); }

    /// The sheet's fields for a grade: its value, note and category, and its date when it can be read.
    static Start startFor(const EditableGrade &grade);
    /// The `max` of the first category with that id; 20 when none has it.
    static qint64 maximumFor(const QList<CatGrade> &categories, qint64 cgid);
    static QString valueLabelFor(qint64 maximum);
    static QString checkValue(const QString &value);
    static QString dateNoticeFor(const std::optional<JalaliDate> &date, const QString &storedDate);
    /// The value and the note trimmed; the date known formatted for the server, else the stored text as it came.
    static GradeEdit editFor(
        qint64 gradeId, const QString &value, const QString &note, qint64 cgid, const std::optional<JalaliDate> &date, const QString &storedDate);

Q_SIGNALS:
    void startChanged();
    void valueChanged();
    void noteChanged();
    void cgidChanged();
    void dateChanged();
    void revisionChanged();

private:
    void start();
    void touched();

    StudentCourseGrades m_grades;
    EditableGrade m_grade;
    bool m_gradesSet = false;
    bool m_gradeSet = false;
    bool m_started = false;
    QString m_value;
    QString m_note;
    qint64 m_cgid = 0;
    std::optional<JalaliDate> m_date;
    QString m_storedDate;
    int m_revision = 0;
};

} // namespace velk
