#include "teachergradescontroller.h"

#include "core/utils/displaytext.h"
#include "statecontainer.h"

namespace velk
{

const QString TeacherGradesController::noCategoryText = QStringLiteral("نوع نمره را انتخاب کنید");
const QString TeacherGradesController::noValueText = QStringLiteral("حداقل یک نمره وارد کنید");

TeacherGradesController::TeacherGradesController(QObject *parent)
    : QObject(parent)
    , m_date(JalaliDate::today())
    , m_save(this, [this] { Q_EMIT savingChanged(); })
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
    if (!m_group || data.metaType() != QMetaType::fromType<TeacherGroupData>()) {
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
    // The kept category is taken again from the reply (its maximum may have
    // changed); one the group does not offer would be sent with another
    // group's grades, so the first offered one replaces it.
    const auto kept
        = std::find_if(loaded.catgrades.begin(), loaded.catgrades.end(), [&](const CatGrade &c) { return m_category && c.cgid == m_category->cgid; });
    if (kept != loaded.catgrades.end())
        m_category = *kept;
    else if (loaded.catgrades.isEmpty())
        m_category.reset();
    else
        m_category = loaded.catgrades.first();
    Q_EMIT categoryChanged();
    Q_EMIT groupDataChanged();
}

QString TeacherGradesController::studentsTitle() const
{
    return QStringLiteral("دانش\u200cآموزان (%1 نفر)").arg(DisplayText::isolated(QString::number(m_data ? m_data->students.size() : 0)));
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

void TeacherGradesController::save()
{
    // Busy is set before anything is sent: a second click while a save runs sends nothing.
    if (saving() || !m_group || !m_state)
        return;
    if (!m_category) {
        m_save.toast(noCategoryText, true);
        return;
    }
    const QList<GradeEntry> entries = m_model.entries();
    if (entries.isEmpty()) {
        m_save.toast(noValueText, true);
        return;
    }
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    const qint64 gdid = m_group->gdid;
    const qint64 cgid = m_category->cgid;
    const JalaliDate date = m_date;
    const bool sms = m_sendSms && smsOffered();
    // What was sent: only these lines, if still unchanged, are cleared after the save.
    const GradeEntryModel::Snapshot taken = m_model.snapshot();
    m_save.run([=] { return repository->save(gdid, cgid, date, sms, entries); },
        [this, gdid, taken](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok) {
                m_model.clearSaved(taken);
                if (StateContainer *state = m_state) {
                    DataProviders &data = state->dataProviders();
                    data.recentGradesProvider().invalidate(gdid);
                    data.classSheetProvider().invalidate(gdid);
                    data.gradeBatchesProvider().invalidate(gdid);
                }
            }
            Q_EMIT saveFinished(outcome.ok, outcome.message);
        });
}

QList<RecentGrade> TeacherGradesController::recentToShow(const QVariant &list) const
{
    auto all = list.value<QList<RecentGrade>>();
    if (all.size() > recentShown)
        all.resize(recentShown);
    return all;
}

} // namespace velk
