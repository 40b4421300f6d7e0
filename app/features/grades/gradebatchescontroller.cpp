/*
 * Backs the page that lists saved grade lists for one group, or for every group when gdid is 0.
 * The list read follows the gradeBatches provider keyed by gdid once both state and gdid are set,
 * and items exposes its value. Deletions run through a ScreenWrite whose busy state is exposed as
 * deleting. On success a deletion invalidates the lists and, for a real group, that group's latest
 * grades. The static helpers build card titles, meta lines and the confirmation text, with names
 * bidi-isolated.
 */
#include "gradebatchescontroller.h"

#include "core/utils/displaytext.h"

#include <QStringList>

namespace velk
{

GradeBatchesController::GradeBatchesController(QObject *parent)
    : QObject(parent)
    , m_batches([](const QList<GradeBatch> &all) { return all.isEmpty(); })
    , m_delete(this, [this] { Q_EMIT deletingChanged(); })
{
    // Only a new record changes items; loading and failure stay on the read object itself.
    connect(&m_batches, &ScreenRead::recordChanged, this, &GradeBatchesController::itemsChanged);
}

void GradeBatchesController::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    // Write outcomes are reported through the state's snack provider, and the notifier is cleared
    // together with the state.
    m_delete.setNotifier(state ? &state->snackProvider() : nullptr);
    rewatch();
    Q_EMIT stateChanged();
}

void GradeBatchesController::setGdid(qint64 gdid)
{
    // 0 is a real key (every group), so the flag, not the value, says whether gdid has been given.
    if (m_gdidSet && gdid == m_gdid)
        return;
    m_gdid = gdid;
    m_gdidSet = true;
    rewatch();
    Q_EMIT gdidChanged();
}

void GradeBatchesController::rewatch()
{
    // Both are set when the page is made; the read waits for the two, so 0 (all groups) is never read by mistake.
    m_batches.follow(m_state && m_gdidSet ? &m_state->dataProviders().gradeBatchesProvider() : nullptr, m_gdid);
}

void GradeBatchesController::reload()
{
    // Before both properties are set there is nothing followed to invalidate.
    if (m_state && m_gdidSet)
        m_state->dataProviders().gradeBatchesProvider().invalidate(m_gdid);
}

void GradeBatchesController::deleteBatch(const GradeBatch &batch)
{
    // Without a state there is no repository, so nothing is sent.
    if (!m_state)
        return;
    GradesRepository *repository = &m_state->gradesRepositoryProvider();
    const QString groupId = batch.groupId;
    // gdid is captured when the deletion starts, so the invalidation targets the group shown then
    // even if gdid changes before the write ends.
    const qint64 gdid = m_gdid;
    m_delete.run([=] { return repository->deleteBatch(groupId); },
        [this, gdid](const ScreenWrite::Outcome &outcome) {
            if (outcome.ok) {
                // The QPointer is null if the state was destroyed while the write ran.
                if (StateContainer *state = m_state) {
                    DataProviders &data = state->dataProviders();
                    data.gradeBatchesProvider().invalidate(gdid);
                    // The grade entry under this page lists the group's latest
                    // grades. It opens the lists of every group (0) only while
                    // no group is chosen, when it lists no latest grades.
                    if (gdid > 0)
                        data.recentGradesProvider().invalidate(gdid);
                }
            }
            // Emitted on failure too, with the outcome's message.
            Q_EMIT deleteFinished(outcome.ok, outcome.message);
        });
}

QString GradeBatchesController::cardTitle(const GradeBatch &batch)
{
    return DisplayText::rightToLeft(DisplayText::isolated(batch.darsName) + QStringLiteral(" - ") + DisplayText::isolated(batch.className));
}

QString GradeBatchesController::metaLine(const GradeBatch &batch)
{
    QStringList parts;
    // Date and time appear only together and only when there is a date; with no date and no
    // category the line holds just the count.
    if (!batch.createdAt.isEmpty())
        parts << DisplayText::isolatedLtr(batch.createdAt + QLatin1Char(' ') + batch.createdTime);
    if (!batch.catName.isEmpty())
        parts << DisplayText::isolated(batch.catName);
    parts << DisplayText::isolated(QString::number(batch.count)) + QStringLiteral(" نمره");
    return DisplayText::rightToLeft(parts.join(QStringLiteral(" • ")));
}

QString GradeBatchesController::deleteQuestion(const GradeBatch &batch)
{
    return QStringLiteral("همه ") + QString::number(batch.count) + QStringLiteral(" نمره ثبت\u200cشده در «") + DisplayText::isolated(batch.darsName)
        + QStringLiteral(" - ") + DisplayText::isolated(batch.className) + QStringLiteral("» حذف می\u200cشود. این کار قابل بازگشت نیست.");
}

} // namespace velk
