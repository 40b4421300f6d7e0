#pragma once

#include "core/state/screenread.h"
#include "models/grades.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The class sheet's screen: one group's students with their averages and
/// grade chips, read by the group's gdid. A group without students shows
/// as empty (the header card too is left out).
///
///     ClassSheetController { state: AppState; gdid: page.gdid }
class ClassSheetController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(qint64 gdid READ gdid WRITE setGdid NOTIFY gdidChanged REQUIRED)
    /// The sheet: loading, failed with its text, empty (no student) or ready.
    Q_PROPERTY(velk::ScreenRead *sheet READ sheet CONSTANT)
    Q_PROPERTY(QList<velk::SheetStudent> students READ students NOTIFY changed)
    /// The header card's line: the course, " • " and the class.
    Q_PROPERTY(QString groupTitle READ groupTitle NOTIFY changed)
    /// The header card's pill: "<n> نفر".
    Q_PROPERTY(QString countText READ countText NOTIFY changed)

public:
    using SheetRead = TypedRead<DataProviders::Family<qint64>, ClassSheetData>;

    explicit ClassSheetController(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    qint64 gdid() const { return m_gdid; }
    void setGdid(qint64 gdid);
    ScreenRead *sheet() { return &m_read; }
    const SheetRead &sheetRead() const { return m_read; }

    QList<SheetStudent> students() const { return m_read.value() ? m_read.value()->students : QList<SheetStudent>(); }
    QString groupTitle() const;
    QString countText() const;

    /// The server's average as the shortest text that reads back as the same
    /// number, always with a fraction: 18 is "18.0", 17.25 stays "17.25".
    /// Neither rounded nor shortened.
    static QString averageNumber(double average);
    /// The average pill: "معدل " and the number, isolated; "" (no pill) without an average.
    Q_INVOKABLE static QString averageText(const QVariant &average);
    /// The link by a row's chips: the total in it when the server sent fewer chips than the student has grades.
    Q_INVOKABLE static QString gradesLinkText(qint64 total, qint64 shown);
    /// Only a chip with a note opens it.
    Q_INVOKABLE static bool chipOpensNote(const velk::SheetGrade &grade) { return !grade.note.isEmpty(); }

Q_SIGNALS:
    void stateChanged();
    void gdidChanged();
    void changed();

private:
    void rewatch();

    QPointer<StateContainer> m_state;
    qint64 m_gdid = 0;
    bool m_gdidSet = false;
    SheetRead m_read;
};

} // namespace velk
