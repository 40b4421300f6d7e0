/*
 * Backs the disciplinary case sheet in both add and edit mode. setState attaches the students and
 * causes reads and the save notifier, and setClassId picks which class's students are watched.
 * begin seeds the choices from editing or startStudent, so it runs after those are set. submit
 * validates with check, then hands an add or an edit coroutine to the ScreenWrite, which drives
 * busy and reports the outcome; saved is emitted only on success.
 */
#include "caseform.h"

namespace velk
{

const QString CaseForm::noStudentText = QStringLiteral("دانش\u200cآموز را انتخاب کنید");
const QString CaseForm::noCauseText = QStringLiteral("علت مورد انضباطی را انتخاب کنید");

namespace
{

// The page shows its own confirmation once the sheet has closed: nothing to toast here.
QCoro::Task<QString> addCase(DisciplinaryRepository *repository, qint64 causeId, QString description, bool sendSms, qint64 studentId)
{
    // Arguments arrive by value, so they outlive the caller while the coroutine is suspended.
    co_await repository->add(causeId, std::move(description), sendSms, studentId);
    co_return QString();
}

QCoro::Task<QString> editCase(DisciplinaryRepository *repository, qint64 causeId, QString description, qint64 caseId)
{
    co_await repository->edit(causeId, std::move(description), caseId);
    co_return QString();
}

} // namespace

CaseForm::CaseForm(QObject *parent)
    : QObject(parent)
    , m_save(this, [this] { Q_EMIT busyChanged(); })
{
    // A change in either read surfaces as a single optionsChanged signal.
    connect(&m_students, &ScreenRead::changed, this, &CaseForm::optionsChanged);
    connect(&m_causes, &ScreenRead::changed, this, &CaseForm::optionsChanged);
}

void CaseForm::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state) {
        DataProviders &data = state->dataProviders();
        m_students.attach(data.disciplinaryStudentsProvider());
        m_causes.attach(data.disciplinaryCausesProvider());
        // Causes take no key and are watched as soon as a state arrives; students wait for a class
        // id.
        m_causes.watch(NoKey {});
    } else {
        m_students.release();
        m_causes.release();
    }
    m_save.setNotifier(state ? &state->snackProvider() : nullptr);
    Q_EMIT stateChanged();
}

void CaseForm::setClassId(qint64 classId)
{
    if (classId == m_classId)
        return;
    m_classId = classId;
    // A class id of 0 or below releases the students read instead of watching it.
    if (classId > 0)
        m_students.watch(classId);
    else
        m_students.release();
    Q_EMIT classIdChanged();
}

void CaseForm::setEditing(const QVariant &editing)
{
    std::optional<DisciplinaryItem> next;
    // An invalid or non-convertible variant clears editing, which puts the form back into add
    // mode.
    if (editing.isValid() && editing.canConvert<DisciplinaryItem>())
        next = editing.value<DisciplinaryItem>();
    if (next == m_editing)
        return;
    m_editing = next;
    Q_EMIT editingChanged();
}

void CaseForm::setStartStudent(qint64 studentId)
{
    if (studentId == m_startStudent)
        return;
    m_startStudent = studentId;
    Q_EMIT startStudentChanged();
}

void CaseForm::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged();
}

void CaseForm::setSendSms(bool send)
{
    if (send == m_sendSms)
        return;
    m_sendSms = send;
    Q_EMIT choicesChanged();
}

QString CaseForm::title() const
{
    return m_editing ? QStringLiteral("ویرایش مورد انضباطی") : QStringLiteral("ثبت مورد انضباطی");
}

QString CaseForm::submitLabel() const
{
    return m_editing ? QStringLiteral("ذخیره تغییرات") : QStringLiteral("ثبت");
}

void CaseForm::begin()
{
    // begin reads editing and startStudent as they stand; calling it before they are set seeds
    // stale choices.
    if (m_editing) {
        m_studentId = m_editing->studentId;
        m_causeId = m_editing->causeId;
        m_startDescription = m_editing->description;
    } else {
        // A negative start student becomes 0, which check treats as no student chosen.
        m_studentId = std::max<qint64>(m_startStudent, 0);
        m_causeId = 0;
        m_startDescription.clear();
    }
    Q_EMIT choicesChanged();
}

void CaseForm::chooseStudent(qint64 studentId)
{
    // While editing, the student stays fixed to the case's own student.
    if (m_editing || studentId == m_studentId)
        return;
    m_studentId = std::max<qint64>(studentId, 0);
    Q_EMIT choicesChanged();
}

void CaseForm::chooseCause(qint64 causeId)
{
    if (causeId == m_causeId)
        return;
    // Negative ids clamp to 0, which means not chosen.
    m_causeId = std::max<qint64>(causeId, 0);
    Q_EMIT choicesChanged();
}

QString CaseForm::check(qint64 studentId, qint64 causeId)
{
    // The student is checked first, so with both choices missing only the student text is
    // returned.
    if (studentId <= 0)
        return noStudentText;
    if (causeId <= 0)
        return noCauseText;
    return {};
}

void CaseForm::submit()
{
    // A running save blocks another one, and without a state there is no repository.
    if (busy() || !m_state)
        return;
    const QString error = check(m_studentId, m_causeId);
    if (!error.isEmpty()) {
        // The first failing rule's text goes to toast, and nothing is sent.
        m_save.toast(error, true);
        return;
    }
    DisciplinaryRepository *repository = &m_state->disciplinaryRepositoryProvider();
    // Values are copied now, so form changes made while the save runs do not alter what is sent.
    const qint64 causeId = m_causeId;
    const QString description = m_description.trimmed();
    ScreenWrite::Send send;
    if (m_editing) {
        const qint64 caseId = m_editing->id;
        // An edit sends only the cause, the description and the case id; the student and the SMS
        // choice are not passed.
        send = [=] { return editCase(repository, causeId, description, caseId); };
    } else {
        const qint64 studentId = m_studentId;
        const bool sendSms = m_sendSms;
        send = [=] { return addCase(repository, causeId, description, sendSms, studentId); };
    }
    // The outcome handler emits saved only when the outcome is ok.
    m_save.run(std::move(send), [this](const ScreenWrite::Outcome &outcome) {
        if (outcome.ok)
            Q_EMIT saved();
    });
}

} // namespace velk
