/*
 * Drives the editor of one saved grade list. Once both a state container and a batch are set, it
 * watches the list's detail read and feeds its grades into the model. When the detail names a
 * group (gdid above zero), it also watches that group's record for its grading scale. The two
 * reads' states are merged into loading, failed and formReady, and any change of either is
 * re-signalled as viewChanged. Saves and deletions share one ScreenWrite and return early while it
 * is busy; on success they invalidate the affected provider entries and ask the page to close.
 */
#include "gradebatcheditcontroller.h"

#include "core/utils/displaytext.h"
#include "teachergradescontroller.h"

#include <QStringList>

namespace velk
{

GradeBatchEditController::GradeBatchEditController(QObject *parent)
    : QObject(parent)
    , m_detail([](const BatchDetailData &d) { return d.items.isEmpty(); })
    , m_save(this, [this] { Q_EMIT savingChanged(); })
{
    // recordChanged of the detail feeds the model, while any change of either read or of the
    // model's row count re-evaluates the page's merged properties.
    connect(&m_detail, &ScreenRead::recordChanged, this, &GradeBatchEditController::detailChanged);
    connect(&m_detail, &ScreenRead::changed, this, &GradeBatchEditController::viewChanged);
    connect(&m_group, &ScreenRead::changed, this, &GradeBatchEditController::viewChanged);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &GradeBatchEditController::viewChanged);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &GradeBatchEditController::viewChanged);
}

void GradeBatchEditController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    // With a null state neither read is re-attached; rewatch then releases the detail.
    m_state = state;
    if (state) {
        m_detail.attach(state->dataProviders().gradeBatchDetailProvider());
        m_group.attach(state->dataProviders().teacherGroupStudentsProvider());
    }
    m_save.setNotifier(state ? &state->snackProvider() : nullptr);
    rewatch();
    Q_EMIT stateChanged();
}

void GradeBatchEditController::setBatch(const GradeBatch &batch)
{
    // m_batchSet lets the first assignment through even when it equals a default-constructed
    // batch, so the watch still starts.
    if (m_batchSet && batch == m_batch)
        return;
    m_batch = batch;
    m_batchSet = true;
    rewatch();
    Q_EMIT batchChanged();
}

void GradeBatchEditController::rewatch()
{
    // The detail is keyed by the batch's groupId and is watched only once both required properties
    // are set.
    if (m_state && m_batchSet)
        m_detail.watch(m_batch.groupId);
    else
        m_detail.release();
}

void GradeBatchEditController::detailChanged()
{
    const BatchDetailData *loaded = m_detail.value();
    // Without a loaded value the model keeps its rows; only the merged view properties are
    // refreshed.
    if (!loaded) {
        Q_EMIT viewChanged();
        return;
    }
    // The first load sets the category; later loads leave the teacher's choice alone.
    if (!m_chosenCategory)
        m_chosenCategory = loaded->cgid;
    // setGrades merges in place, so rows the teacher edited keep their edits across reloads.
    m_model.setGrades(loaded->items);
    // A detail with gdid 0 never starts the group read, and formReady then depends on the detail
    // alone.
    if (needsGroup())
        m_group.watch(loaded->gdid);
    // Emitted on every load, even when the chosen category is unchanged, because categories and
    // the value hint depend on the loaded detail.
    Q_EMIT categoryChanged();
    Q_EMIT viewChanged();
}

bool GradeBatchEditController::needsGroup() const
{
    return m_detail.value() && m_detail.value()->gdid > 0;
}

bool GradeBatchEditController::loading() const
{
    // A ready detail whose needed group has neither a value nor a failure counts as loading. This
    // way the page shows a spinner rather than an empty form before the group's first fetch.
    return m_detail.loading() || (m_detail.ready() && needsGroup() && (m_group.loading() || (!m_group.hasValue() && !m_group.failed())));
}

bool GradeBatchEditController::failed() const
{
    return m_detail.failed() || (m_detail.ready() && needsGroup() && m_group.failed());
}

QString GradeBatchEditController::errorText() const
{
    // The detail's error takes precedence over the group's.
    return m_detail.failed() ? m_detail.errorText() : m_group.failed() ? m_group.errorText() : QString();
}

bool GradeBatchEditController::formReady() const
{
    return m_detail.ready() && (!needsGroup() || m_group.hasValue());
}

void GradeBatchEditController::retry()
{
    // Only one read is retried per call, the detail first; a failed group is retried by the next
    // call.
    if (m_detail.failed())
        m_detail.retry();
    else if (m_group.failed())
        m_group.retry();
}

qint64 GradeBatchEditController::categoryId() const
{
    if (m_chosenCategory)
        return *m_chosenCategory;
    // Before any choice or load this is 0.
    return m_detail.value() ? m_detail.value()->cgid : 0;
}

QString GradeBatchEditController::valueHint() const
{
    // A category id not among the loaded categories gets defaultMaximum (20) as its maximum.
    return TeacherGradesController::valueHintFor(maximumFor(categories(), categoryId()));
}

void GradeBatchEditController::chooseCategory(qint64 cgid)
{
    if (m_chosenCategory == cgid)
        return;
    m_chosenCategory = cgid;
    Q_EMIT categoryChanged();
}

void GradeBatchEditController::save()
{
    // Busy is set before anything is sent: a second click while a write runs sends nothing.
    if (saving() || !m_state || !m_detail.value() || m_model.rowCount() == 0)
        return;
    // The write's inputs are copied into locals the lambdas capture by value. The snapshot records
    // which edits this save sends, so edits typed later are not marked saved.
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    const QString groupId = m_batch.groupId;
    const qint64 gdid = m_detail.value()->gdid;
    const qint64 cgid = categoryId();
    const QList<BatchItem> items = m_model.items();
    const GradeLinesModel::Snapshot taken = m_model.snapshot();
    m_save.run([=] { return repository->updateBatch(groupId, cgid, items); },
        [this, groupId, gdid, taken](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok) {
                // Only rows unchanged since the snapshot take the sent values as their saved copy.
                m_model.markSaved(taken);
                // m_state is a QPointer, so a state destroyed while the write ran is skipped.
                if (StateContainer *state = m_state) {
                    DataProviders &data = state->dataProviders();
                    // The detail is read again; setGrades then keeps any edits made during the
                    // save.
                    data.gradeBatchDetailProvider().invalidate(groupId);
                    data.recentGradesProvider().invalidate(gdid);
                }
            }
            // writeFinished always comes before closeRequested, on success or failure.
            Q_EMIT writeFinished(outcome.ok, outcome.message);
            // Edits typed while the save ran stay on the page for the next save.
            if (outcome.ok && !m_model.holdsValues())
                Q_EMIT closeRequested();
        });
}

void GradeBatchEditController::deleteAll()
{
    // Unlike save, a list with no rows can still be deleted.
    if (saving() || !m_state || !m_detail.value())
        return;
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    const QString groupId = m_batch.groupId;
    const qint64 gdid = m_detail.value()->gdid;
    m_save.run([=] { return repository->deleteBatch(groupId); },
        [this, gdid](const ScreenWrite::Outcome &outcome) {
            if (StateContainer *state = m_state; outcome.ok && state)
                state->dataProviders().recentGradesProvider().invalidate(gdid);
            Q_EMIT writeFinished(outcome.ok, outcome.message);
            if (outcome.ok)
                Q_EMIT closeRequested();
        });
}

QString GradeBatchEditController::subtitleFor(const GradeBatch &batch)
{
    // Each part is bidi-isolated and the date left-to-right, so mixed scripts keep their order
    // inside the right-to-left line.
    return DisplayText::rightToLeft(DisplayText::isolated(batch.darsName) + QStringLiteral(" • ") + DisplayText::isolated(batch.className)
        + QStringLiteral(" • ") + DisplayText::isolatedLtr(batch.createdAt));
}

QString GradeBatchEditController::gradesTitleFor(int count)
{
    return QStringLiteral("نمرات (") + DisplayText::isolated(QString::number(count)) + QStringLiteral(" مورد)");
}

qint64 GradeBatchEditController::maximumFor(const QList<CatGrade> &categories, qint64 cgid)
{
    // With duplicate ids the first category wins.
    for (const CatGrade &c : categories)
        if (c.cgid == cgid)
            return c.max;
    return defaultMaximum;
}

} // namespace velk
