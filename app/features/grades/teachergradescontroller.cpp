/*
 * Runs the teacher's grade-entry screen. Choosing a group points the student and recent-grade
 * reads at that group's id. Each loaded record refills the form's students and settles which
 * category is chosen. `save` checks the category and entries, sends them through `m_save`, which
 * tracks busy state and shows toasts, and on success clears the sent lines and invalidates the
 * group's cached providers. Until `setState` gives a container, the reads stay unattached and
 * `save` returns at once.
 */
#include "teachergradescontroller.h"

#include "core/utils/displaytext.h"
#include "statecontainer.h"

#include <algorithm>

namespace velk
{

const QString TeacherGradesController::noCategoryText = QStringLiteral("نوع نمره را انتخاب کنید");
const QString TeacherGradesController::noValueText = QStringLiteral("حداقل یک نمره وارد کنید");

TeacherGradesController::TeacherGradesController(QObject *parent)
    : QObject(parent)
    , m_save(this, [this] { Q_EMIT savingChanged(); })
{
    connect(&m_group, &TeacherGroupState::chosen, this, &TeacherGradesController::groupChosen);
    connect(&m_students, &ScreenRead::recordChanged, this, &TeacherGradesController::studentsChanged);
    connect(&m_recent, &ScreenRead::changed, this, &TeacherGradesController::recentChanged);
}

void TeacherGradesController::setState(StateContainer *state)
{
    // Passing the same container again does nothing; null skips `attach`, so the reads keep their
    // providers, but the toast notifier is removed.
    if (state == m_state)
        return;
    m_state = state;
    if (state) {
        DataProviders &data = state->dataProviders();
        m_group.attach(data.teacherGradeGroupsProvider());
        m_students.attach(data.teacherGroupStudentsProvider());
        m_recent.attach(data.recentGradesProvider());
    }
    m_save.setNotifier(state ? &state->snackProvider() : nullptr);
    Q_EMIT stateChanged();
}

void TeacherGradesController::groupChosen()
{
    // Also for the group already chosen: the form starts again. A save on
    // its way goes on undisturbed; category, date and flag stay.
    m_model.clear();
    // Both reads follow the same group id, so students and recent grades always belong to one
    // group.
    m_students.watch(m_group.gdid());
    m_recent.watch(m_group.gdid());
}

void TeacherGradesController::studentsChanged()
{
    const TeacherGroupData *loaded = m_students.value();
    // No record yet: the form and category stay as they are, and only listeners are told.
    if (!loaded) {
        Q_EMIT groupDataChanged();
        return;
    }
    m_model.setStudents(loaded->students);
    m_group.setStudentCount(int(loaded->students.size()));
    // The kept category is taken again from the reply (its maximum may have
    // changed); one the group does not offer would be sent with another
    // group's grades, so the first offered one replaces it.
    const auto kept
        = std::find_if(loaded->catgrades.begin(), loaded->catgrades.end(), [&](const CatGrade &c) { return m_category && c.cgid == m_category->cgid; });
    // Example: kept cgid 7, reply offers 3 and 7, so 7 is kept with its new maximum; reply offers
    // 3 and 5, so 3 is chosen; reply offers none, so no category is set.
    if (kept != loaded->catgrades.end())
        m_category = *kept;
    else if (loaded->catgrades.isEmpty())
        m_category.reset();
    else
        m_category = loaded->catgrades.first();
    Q_EMIT categoryChanged();
    Q_EMIT groupDataChanged();
}

int TeacherGradesController::categoryIndex() const
{
    // Also -1 when the chosen category is not in the loaded list.
    if (!m_category || !groupData())
        return -1;
    const QList<CatGrade> &cats = groupData()->catgrades;
    for (int i = 0; i < cats.size(); ++i)
        if (cats.at(i).cgid == m_category->cgid)
            return i;
    return -1;
}

void TeacherGradesController::setSendSms(bool send)
{
    if (send == m_sendSms)
        return;
    m_sendSms = send;
    Q_EMIT sendSmsChanged();
}

void TeacherGradesController::chooseCategory(qint64 cgid)
{
    std::optional<CatGrade> found;
    for (const CatGrade &c : categories())
        if (c.cgid == cgid) {
            found = c;
            break;
        }
    // An id the loaded group does not offer clears the category, and `categoryChanged` fires
    // either way.
    m_category = found;
    Q_EMIT categoryChanged();
}

void TeacherGradesController::save()
{
    // Busy is set before anything is sent: a second click while a save runs sends nothing.
    if (saving() || !m_group.group() || !m_state)
        return;
    if (!m_category) {
        m_save.toast(noCategoryText, true);
        return;
    }
    // `entries` holds only the lines that have a value; an empty list means nothing to send.
    const QList<GradeEntry> entries = m_model.entries();
    if (entries.isEmpty()) {
        m_save.toast(noValueText, true);
        return;
    }
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    const qint64 gdid = m_group.gdid();
    const qint64 cgid = m_category->cgid;
    const JalaliDate date = m_group.date();
    // SMS is sent only when the flag is set and the loaded group offers it.
    const bool sms = m_sendSms && smsOffered();
    // What was sent: only these lines, if still unchanged, are cleared after the save.
    const GradeEntryModel::Snapshot taken = m_model.snapshot();
    // The values are captured now, so a group, category or flag changed while the request runs
    // cannot alter this save.
    m_save.run([=] { return repository->save(gdid, cgid, date, sms, entries); },
        [this, gdid, taken](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok) {
                m_model.clearSaved(taken);
                // `m_state` is a QPointer; if the container is gone when the answer arrives,
                // invalidation is skipped.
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

QList<RecentGrade> TeacherGradesController::recentToShow(const QList<RecentGrade> &all)
{
    // With 15 grades the card gets the first 10; with 4, all 4.
    return all.size() > recentShownCount ? all.first(recentShownCount) : all;
}

QString TeacherGradesController::valueHintFor(qint64 maximum)
{
    return QStringLiteral("از ") + QString::number(maximum);
}

QString TeacherGradesController::classSheetTitleFor(const GroupOption &group)
{
    // Each part is isolated, so mixed-direction course and class names cannot reorder around the
    // separator.
    return DisplayText::rightToLeft(DisplayText::isolated(group.darsName) + QStringLiteral(" • ") + DisplayText::isolated(group.className));
}

QString TeacherGradesController::recentDetail(const RecentGrade &grade)
{
    return DisplayText::rightToLeft(DisplayText::isolated(grade.catName) + QStringLiteral(" • ") + DisplayText::isolatedLtr(grade.date));
}

} // namespace velk
