#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "models/grades.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The saved grade lists of one group (gdid 0: of every group of the
/// teacher): the read, the cards' texts and the deletion of a whole list.
/// One deletion runs at a time, so a double click sends once.
class GradeBatchesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(qint64 gdid READ gdid WRITE setGdid NOTIFY gdidChanged REQUIRED)
    /// The lists; empty when the server has none.
    Q_PROPERTY(velk::ScreenRead *batches READ batches CONSTANT)
    Q_PROPERTY(QList<velk::GradeBatch> items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    using BatchesRead = TypedRead<DataProviders::Family<qint64>, QList<GradeBatch>>;

    explicit GradeBatchesController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    qint64 gdid() const { return m_gdid; }
    void setGdid(qint64 gdid);
    BatchesRead *batches() { return &m_batches; }
    QList<GradeBatch> items() const { return m_batches.value() ? *m_batches.value() : QList<GradeBatch>(); }
    bool deleting() const { return m_delete.busy(); }

    /// Deletes the whole list (the page has asked first); the lists and the
    /// latest grades of its group are read again.
    Q_INVOKABLE void deleteBatch(const velk::GradeBatch &batch);
    /// The lists again: the editor the page opened has closed.
    Q_INVOKABLE void reload();

    /// The card's title: the course, " - " and the class.
    Q_INVOKABLE static QString cardTitle(const velk::GradeBatch &batch);
    /// The card's muted line: the date and time (when there is a date), the
    /// category (when named) and always the count, joined by " • ".
    Q_INVOKABLE static QString metaLine(const velk::GradeBatch &batch);
    /// The confirmation's text, with the count and the list's names.
    Q_INVOKABLE static QString deleteQuestion(const velk::GradeBatch &batch);

Q_SIGNALS:
    void stateChanged();
    void gdidChanged();
    void itemsChanged();
    void deletingChanged();
    /// A deletion ended; `ok` false when it failed.
    void deleteFinished(bool ok, const QString &message);

private:
    void rewatch();

    QPointer<StateContainer> m_state;
    qint64 m_gdid = 0;
    bool m_gdidSet = false;
    BatchesRead m_batches;
    ScreenWrite m_delete;
};

} // namespace velk
