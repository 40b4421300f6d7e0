#pragma once

#include "composer.h"
#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "models/classroom.h"
#include "models/teachergroupstate.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The teacher's classroom, one per page: the teacher's groups and the
/// chosen one, the composer (which outlives group changes), the chosen
/// group's contents and their deletion. A publish reloads the contents of
/// the group chosen when it ends, whichever group it went to. Answers that
/// arrive after the page is gone are dropped.
class TeacherClassroom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::TeacherGroupState *group READ group CONSTANT)
    Q_PROPERTY(velk::ClassroomComposer *composer READ composer CONSTANT)
    /// The chosen group's contents.
    Q_PROPERTY(velk::ScreenRead *contents READ contents CONSTANT)
    Q_PROPERTY(QList<velk::ClassContent> items READ items NOTIFY itemsChanged)
    /// "محتواهای منتشر شده (n)", the number isolated.
    Q_PROPERTY(QString itemsTitle READ itemsTitle NOTIFY itemsChanged)
    /// The contents whose deletion runs.
    Q_PROPERTY(QList<qint64> deletingIds READ deletingIds NOTIFY deletingChanged)

public:
    using ContentsRead = TypedRead<DataProviders::Family<qint64>, TeacherClassroomData>;

    static const QString deletedText;

    explicit TeacherClassroom(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    TeacherGroupState *group() { return &m_group; }
    ClassroomComposer *composer() { return &m_composer; }
    ContentsRead *contents() { return &m_contents; }
    QList<ClassContent> items() const { return m_contents.value() ? m_contents.value()->items : QList<ClassContent>(); }
    QString itemsTitle() const { return itemsTitleFor(items().size()); }

    /// Deletes a content (after its card asked); one request per content at a time.
    Q_INVOKABLE void deleteContent(const velk::ClassContent &item);
    QList<qint64> deletingIds() const { return m_deleting; }

    static QString itemsTitleFor(qsizetype count);

Q_SIGNALS:
    void stateChanged();
    void itemsChanged();
    void deletingChanged();
    void deleteFinished(bool ok, const QString &message);

private:
    void groupChosen();
    /// A publish ended well: the contents of the group chosen now are read
    /// again, whichever group the publish went to.
    void published();

    QPointer<StateContainer> m_state;
    TeacherGroupState m_group;
    ContentsRead m_contents;
    ClassroomComposer m_composer;
    QList<qint64> m_deleting;
    ScreenWrite m_delete;
};

} // namespace velk
