/*
 * The edit sheet of one grade. The two required properties, grades and grade, may arrive in either
 * order, and start() copies the grade's fields only once both are set, then announces every field.
 * After that each field changes only through its own setter or chooser, which ignores a choice of
 * nothing and an unchanged value, and every real change bumps the revision. The static helpers
 * compute the label, the check and the edit from plain values, so they also work without an
 * instance.
 */
#include "gradeeditform.h"

#include "core/utils/displaytext.h"

namespace velk
{

const QString GradeEditForm::emptyValueText = QStringLiteral("مقدار نمره را وارد کنید");

GradeEditForm::GradeEditForm(QObject *parent)
    : QObject(parent)
{
}

void GradeEditForm::setGrades(const StudentCourseGrades &grades)
{
    // The sheet is made for one load of the grades; a later load leaves it be.
    if (m_gradesSet)
        return;
    m_grades = grades;
    m_gradesSet = true;
    start();
}

void GradeEditForm::setGrade(const EditableGrade &grade)
{
    // Same one-shot rule as setGrades: a second grade is ignored, and start() waits for both
    // properties.
    if (m_gradeSet)
        return;
    m_grade = grade;
    m_gradeSet = true;
    start();
}

void GradeEditForm::start()
{
    // The m_started flag makes this run once, so a repeated call never resets fields the user has
    // already typed.
    if (!m_gradesSet || !m_gradeSet || m_started)
        return;
    m_started = true;
    const Start s = startFor(m_grade);
    m_value = s.value;
    m_note = s.note;
    m_cgid = s.cgid;
    m_date = s.date;
    m_storedDate = s.storedDate;
    // startChanged also covers the lists read from grades: the descriptive flag, the descriptive
    // values and the categories.
    Q_EMIT startChanged();
    Q_EMIT valueChanged();
    Q_EMIT noteChanged();
    Q_EMIT cgidChanged();
    Q_EMIT dateChanged();
}

void GradeEditForm::touched()
{
    // A save that captured an older revision can tell that the sheet changed after it.
    ++m_revision;
    Q_EMIT revisionChanged();
}

TextEdit GradeEditForm::setValue(const QString &text, int cursor)
{
    // The kept text and cursor are returned even when nothing changed, so the field can show the
    // filtered text in place of what was typed.
    TextEdit kept = TextRules::gradeValue(text, cursor);
    if (kept.text != m_value) {
        m_value = kept.text;
        Q_EMIT valueChanged();
        touched();
    }
    return kept;
}

void GradeEditForm::chooseValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    const QString chosen = value.toString();
    if (chosen == m_value)
        return;
    m_value = chosen;
    Q_EMIT valueChanged();
    touched();
}

void GradeEditForm::setNote(const QString &note)
{
    // limit gets the current note as well as the new one; whatever it keeps is the note, and the
    // same text again is no edit.
    const QString held = TextRules::limit(m_note, note, noteLimit).text;
    if (held == m_note)
        return;
    m_note = held;
    Q_EMIT noteChanged();
    touched();
}

void GradeEditForm::chooseCategory(const QVariant &cgid)
{
    if (!cgid.isValid() || cgid.isNull())
        return;
    bool ok = false;
    // A value that does not convert to an integer leaves the category as it is.
    const qint64 chosen = cgid.toLongLong(&ok);
    if (!ok || chosen == m_cgid)
        return;
    m_cgid = chosen;
    Q_EMIT cgidChanged();
    touched();
}

void GradeEditForm::pickDate(const QVariant &date)
{
    if (!date.canConvert<JalaliDate>())
        return;
    const auto picked = date.value<JalaliDate>();
    if (!picked.isValid() || (m_date && *m_date == picked))
        return;
    m_date = picked;
    Q_EMIT dateChanged();
    touched();
}

GradeEditForm::Start GradeEditForm::startFor(const EditableGrade &grade)
{
    // An unreadable stored date yields no date here, while storedDate keeps the raw text to send
    // back.
    return { .value = grade.value, .note = grade.note, .cgid = grade.cgid, .date = JalaliUtils::parse(grade.date), .storedDate = grade.date };
}

qint64 GradeEditForm::maximumFor(const QList<CatGrade> &categories, qint64 cgid)
{
    // With duplicate ids, the first category's max wins.
    for (const CatGrade &c : categories)
        if (c.cgid == cgid)
            return c.max;
    return defaultMaximum;
}

QString GradeEditForm::valueLabelFor(qint64 maximum)
{
    return QStringLiteral("نمره (از ") + DisplayText::isolatedLtr(QString::number(maximum)) + QStringLiteral(")");
}

QString GradeEditForm::checkValue(const QString &value)
{
    // A value of only whitespace counts as empty.
    return value.trimmed().isEmpty() ? emptyValueText : QString();
}

QString GradeEditForm::dateNoticeFor(const std::optional<JalaliDate> &date, const QString &storedDate)
{
    // There is no notice once a date is known; otherwise the message depends on whether any text
    // was stored at all.
    if (date)
        return {};
    if (storedDate.trimmed().isEmpty())
        return QStringLiteral(
            "تاریخ این نمره ثبت نشده است؛ تا تاریخی انتخاب نکنید، بدون تاریخ می‌ماند.");
    return QStringLiteral("تاریخ ثبت‌شده (") + DisplayText::isolatedLtr(storedDate.trimmed())
        + QStringLiteral(") خوانا نیست؛ تا تاریخی انتخاب نکنید، همان تاریخ می‌ماند.");
}

GradeEdit GradeEditForm::editFor(
    qint64 gradeId, const QString &value, const QString &note, qint64 cgid, const std::optional<JalaliDate> &date, const QString &storedDate)
{
    // Without a known date the stored text is sent untrimmed, and it is "" when nothing was
    // stored.
    return { .gradeId = gradeId, .value = value.trimmed(), .note = note.trimmed(), .cgid = cgid, .date = date ? JalaliUtils::format(*date) : storedDate };
}

} // namespace velk
