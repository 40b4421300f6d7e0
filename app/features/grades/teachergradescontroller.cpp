#include "teachergradescontroller.h"

#include "core/state/statecontainer.h"
#include "core/widgets/snackcontroller.h"
#include "providers/authcontroller.h"

namespace velk
{

const QString TeacherGradesController::noCategoryText = QStringLiteral("نوع نمره را انتخاب کنید");
const QString TeacherGradesController::noValueText = QStringLiteral("حداقل یک نمره وارد کنید");

namespace
{

// Numbers inside a Persian sentence stay in their own direction.
QString isolated(qint64 number)
{
    return QChar(0x2068) + QString::number(number) + QChar(0x2069);
}

struct SaveRequest {
    qint64 gdid = 0;
    qint64 cgid = 0;
    JalaliDate date;
    bool sms = false;
    QList<GradeEntry> entries;
    GradeEntryModel::Snapshot taken;
};

} // namespace

/// One save, from the request to the toast.
struct TeacherGradesSave {
    static QCoro::Task<> run(QPointer<TeacherGradesController> self, GradesRepository *repository, SaveRequest request)
    {
        QString text;
        QString failure;
        bool ok = true;
        try {
            text = co_await repository->save(request.gdid, request.cgid, request.date, request.sms, request.entries);
        } catch (...) {
            ok = false;
            failure = AuthController::failureText(std::current_exception());
        }
        if (!self)
            co_return;
        self->setSaving(false);
        if (ok) {
            self->toast(text, false);
            self->m_model.clearSaved(request.taken);
            if (StateContainer *state = self->m_state) {
                DataProviders &data = state->dataProviders();
                data.recentGradesProvider().invalidate(request.gdid);
                data.classSheetProvider().invalidate(request.gdid);
                data.gradeBatchesProvider().invalidate(request.gdid);
            }
        } else {
            self->toast(failure, true);
        }
        Q_EMIT self->saveFinished(ok, ok ? text : failure);
    }
};

TeacherGradesController::TeacherGradesController(QObject *parent)
    : QObject(parent)
    , m_date(JalaliDate::today())
{
}

void TeacherGradesController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void TeacherGradesController::setGroupData(const QVariant &data)
{
    if (!data.canConvert<TeacherGroupData>() || data.metaType() != QMetaType::fromType<TeacherGroupData>() || !m_group) {
        if (m_data) {
            m_data.reset();
            Q_EMIT groupDataChanged();
        }
        return;
    }
    const auto loaded = data.value<TeacherGroupData>();
    // A reply of another group (a provider still showing its last group) is not this form's.
    if (loaded.group.gdid != 0 && loaded.group.gdid != m_group->gdid)
        return;
    m_data = loaded;
    m_model.setStudents(loaded.students);
    // A kept category that the group does not offer would be sent with another group's grades.
    const bool offered
        = m_category && std::any_of(loaded.catgrades.begin(), loaded.catgrades.end(), [&](const CatGrade &c) { return c.cgid == m_category->cgid; });
    if (!offered) {
        if (loaded.catgrades.isEmpty())
            m_category.reset();
        else
            m_category = loaded.catgrades.first();
        Q_EMIT categoryChanged();
    } else {
        // Same id, possibly a new maximum.
        for (const CatGrade &c : loaded.catgrades)
            if (c.cgid == m_category->cgid) {
                m_category = c;
                break;
            }
        Q_EMIT categoryChanged();
    }
    Q_EMIT groupDataChanged();
}

QString TeacherGradesController::studentsTitle() const
{
    return QStringLiteral("دانش\u200cآموزان (%1 نفر)").arg(isolated(m_data ? m_data->students.size() : 0));
}

int TeacherGradesController::categoryIndex() const
{
    if (!m_category || !m_data)
        return -1;
    for (int i = 0; i < m_data->catgrades.size(); ++i)
        if (m_data->catgrades.at(i).cgid == m_category->cgid)
            return i;
    return -1;
}

QString TeacherGradesController::valueHint() const
{
    return QStringLiteral("از ") + QString::number(m_category ? m_category->max : 20);
}

void TeacherGradesController::setDate(const JalaliDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void TeacherGradesController::setSendSms(bool send)
{
    if (send == m_sendSms)
        return;
    m_sendSms = send;
    Q_EMIT sendSmsChanged();
}

void TeacherGradesController::chooseGroup(const QVariant &group)
{
    if (!group.canConvert<GroupOption>() || group.metaType() != QMetaType::fromType<GroupOption>())
        return;
    const auto chosen = group.value<GroupOption>();
    const bool other = !m_group || m_group->gdid != chosen.gdid;
    m_group = chosen;
    if (other && m_data) {
        m_data.reset();
        Q_EMIT groupDataChanged();
    }
    m_model.clear();
    Q_EMIT groupChanged();
}

void TeacherGradesController::chooseCategory(qint64 cgid)
{
    std::optional<CatGrade> found;
    for (const CatGrade &c : categories())
        if (c.cgid == cgid) {
            found = c;
            break;
        }
    m_category = found;
    Q_EMIT categoryChanged();
}

void TeacherGradesController::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void TeacherGradesController::toast(const QString &message, bool error)
{
    if (SnackController *snack = SnackController::forObject(this))
        snack->show(message, error);
}

void TeacherGradesController::save()
{
    // Set before anything is sent: a second click while a save runs sends nothing.
    if (m_saving || !m_group || !m_state)
        return;
    if (!m_category) {
        toast(noCategoryText, true);
        return;
    }
    SaveRequest request;
    request.entries = m_model.entries();
    if (request.entries.isEmpty()) {
        toast(noValueText, true);
        return;
    }
    request.gdid = m_group->gdid;
    request.cgid = m_category->cgid;
    request.date = m_date;
    request.sms = m_sendSms && smsOffered();
    request.taken = m_model.snapshot();
    setSaving(true);
    TeacherGradesSave::run(this, &m_state->gradesRepositoryProvider(), std::move(request));
}

QList<RecentGrade> TeacherGradesController::recentToShow(const QVariant &list) const
{
    auto all = list.value<QList<RecentGrade>>();
    if (all.size() > recentShown)
        all.resize(recentShown);
    return all;
}

} // namespace velk
