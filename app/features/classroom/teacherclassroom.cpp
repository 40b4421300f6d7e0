/*
 * Ties the teacher's group choice, the composer and the chosen group's content read together
 * through signals. A chosen group retargets the composer and the read, and a finished publish
 * invalidates the chosen group's provider entry. Deletions run through m_delete, with their ids
 * kept in m_deleting for the cards. Providers come only from the state given to setState, and each
 * path checks m_state first.
 */
#include "teacherclassroom.h"

#include "core/utils/displaytext.h"
#include "providers/repositories.h"

namespace velk
{

const QString TeacherClassroom::deletedText = QStringLiteral("محتوا حذف شد");

namespace
{

QCoro::Task<QString> removeContent(ClassroomRepository *repository, qint64 contentId)
{
    co_await repository->remove(contentId);
    co_return TeacherClassroom::deletedText;
}

} // namespace

TeacherClassroom::TeacherClassroom(QObject *parent)
    : QObject(parent)
    , m_delete(this, {})
{
    connect(&m_group, &TeacherGroupState::chosen, this, &TeacherClassroom::groupChosen);
    connect(&m_contents, &ScreenRead::changed, this, &TeacherClassroom::itemsChanged);
    connect(&m_composer, &ClassroomComposer::published, this, &TeacherClassroom::published);
}

void TeacherClassroom::setState(StateContainer *state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state) {
        DataProviders &data = state->dataProviders();
        m_contents.attach(data.teacherClassroomProvider());
        m_group.attach(data.classroomGroupsProvider());
    } else {
        m_contents.release();
    }
    m_composer.setState(state);
    m_delete.setNotifier(state ? &state->snackProvider() : nullptr);
    Q_EMIT stateChanged();
}

void TeacherClassroom::groupChosen()
{
    // The composer keeps its text, file and any running upload.
    const qint64 gdid = m_group.gdid();
    m_composer.setGdid(gdid);
    // An id of 0 or less means no group, so the read is released rather than watching an invalid
    // key.
    if (gdid > 0)
        m_contents.watch(gdid);
    else
        m_contents.release();
}

void TeacherClassroom::published()
{
    if (m_state && m_group.gdid() > 0)
        m_state->dataProviders().teacherClassroomProvider().invalidate(m_group.gdid());
}

void TeacherClassroom::deleteContent(const ClassContent &item)
{
    // key() is empty while no group is watched, so a delete never starts without a group to
    // refresh afterwards.
    if (!m_state || !item.canDelete || !m_contents.key())
        return;
    ClassroomRepository *repository = &m_state->classroomRepositoryProvider();
    const qint64 contentId = item.id;
    // The group is captured now, so the refresh after the answer reaches the group the content
    // came from, even if the teacher switched groups meanwhile.
    const qint64 gdid = *m_contents.key();
    // Only a second request for the same content is refused; different contents can be deleted at
    // the same time.
    if (m_delete.busy(contentId))
        return;
    // Marked before sending: an answer may come before runFor returns.
    m_deleting.append(contentId);
    Q_EMIT deletingChanged();
    m_delete.runFor(
        contentId, [=] { return removeContent(repository, contentId); },
        [this, gdid, contentId](const ScreenWrite::Outcome &outcome) {
            m_deleting.removeAll(contentId);
            Q_EMIT deletingChanged();
            // m_state is checked again because the state may have been cleared while the request
            // ran.
            if (outcome.ok && m_state)
                m_state->dataProviders().teacherClassroomProvider().invalidate(gdid);
            Q_EMIT deleteFinished(outcome.ok, outcome.message);
        });
}

QString TeacherClassroom::itemsTitleFor(qsizetype count)
{
    return QStringLiteral("محتواهای منتشر شده (") + DisplayText::isolatedLtr(QString::number(count)) + QLatin1Char(')');
}

} // namespace velk
