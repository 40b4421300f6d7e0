#pragma once

#include "core/state/screenread.h"
#include "models/bundles.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The student's own disciplinary cases, one per page: the read of the
/// cases with their counts (`cases`) and what the page shows of it. The
/// counts are the server's.
///
///     StudentDisciplinary { id: screen; state: AppState }
class StudentDisciplinary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::ScreenRead *cases READ cases CONSTANT)
    Q_PROPERTY(QList<velk::DisciplinaryItem> items READ items NOTIFY changed)
    /// "مجموع موارد" and "ماه اخیر" as the count cards show them.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString lastMonthText READ lastMonthText NOTIFY changed)

public:
    using CasesRead = TypedRead<DataProviders::Family<NoKey>, StudentDisciplinaryData>;

    explicit StudentDisciplinary(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    ScreenRead *cases() { return &m_read; }
    QList<DisciplinaryItem> items() const { return data().items; }
    QString totalText() const { return countText(data().summary.total); }
    QString lastMonthText() const { return countText(data().summary.lastMonth); }

    /// A count as its card shows it: the number as the server sent it.
    static QString countText(qint64 count);

Q_SIGNALS:
    void stateChanged();
    void changed();

private:
    const StudentDisciplinaryData &data() const;

    QPointer<StateContainer> m_state;
    CasesRead m_read;
};

} // namespace velk
