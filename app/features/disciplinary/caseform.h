#pragma once

#include "core/state/screenread.h"
#include "core/state/screenwrite.h"
#include "models/disciplinary.h"
#include "models/shared.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The case form of the bottom sheet, one per sheet: a new case of the
/// class (the student to start with, or none), or an edit of `editing`
/// (its student fixed, its cause and description to change). It reads the
/// class's students and the school's causes, checks the choices when sent
/// (student, then cause) and sends the case once at a time. `saved` tells
/// the sheet to close; once the sheet is gone an answer changes nothing.
///
///     CaseForm { state: AppState; classId: sheet.classId; editing: sheet.editing
///                startStudent: sheet.startStudent; description: field.text }
class CaseForm : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(qint64 classId READ classId WRITE setClassId NOTIFY classIdChanged)
    /// The case to edit (a disciplinaryItem), or nothing to record a new one.
    Q_PROPERTY(QVariant editing READ editingValue WRITE setEditing NOTIFY editingChanged)
    /// The student chosen at the start of a new case; 0 for none.
    Q_PROPERTY(qint64 startStudent READ startStudent WRITE setStartStudent NOTIFY startStudentChanged)
    /// The description as typed; sent trimmed.
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(velk::ScreenRead *students READ students CONSTANT)
    Q_PROPERTY(velk::ScreenRead *causes READ causes CONSTANT)
    Q_PROPERTY(QList<velk::StudentOption> studentOptions READ studentOptions NOTIFY optionsChanged)
    Q_PROPERTY(QList<velk::CauseOption> causeOptions READ causeOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    /// The description the field starts with: the edited case's.
    Q_PROPERTY(QString startDescription READ startDescription NOTIFY choicesChanged)
    Q_PROPERTY(qint64 studentId READ studentId NOTIFY choicesChanged)
    Q_PROPERTY(qint64 causeId READ causeId NOTIFY choicesChanged)
    Q_PROPERTY(bool sendSms READ sendSms WRITE setSendSms NOTIFY choicesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString title READ title NOTIFY editingChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY editingChanged)

public:
    using StudentsRead = TypedRead<DataProviders::Family<qint64>, QList<StudentOption>>;
    using CausesRead = TypedRead<DataProviders::Family<NoKey>, QList<CauseOption>>;

    static const QString noStudentText;
    static const QString noCauseText;

    explicit CaseForm(QObject *parent = nullptr);

    StateContainer *state() const { return m_state; }
    void setState(StateContainer *state);
    qint64 classId() const { return m_classId; }
    void setClassId(qint64 classId);
    QVariant editingValue() const { return m_editing ? QVariant::fromValue(*m_editing) : QVariant(); }
    void setEditing(const QVariant &editing);
    qint64 startStudent() const { return m_startStudent; }
    void setStartStudent(qint64 studentId);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    StudentsRead *students() { return &m_students; }
    CausesRead *causes() { return &m_causes; }
    QList<StudentOption> studentOptions() const { return m_students.value() ? *m_students.value() : QList<StudentOption>(); }
    QList<CauseOption> causeOptions() const { return m_causes.value() ? *m_causes.value() : QList<CauseOption>(); }
    bool isEditing() const { return m_editing.has_value(); }
    QString startDescription() const { return m_startDescription; }
    qint64 studentId() const { return m_studentId; }
    qint64 causeId() const { return m_causeId; }
    bool sendSms() const { return m_sendSms; }
    void setSendSms(bool send);
    bool busy() const { return m_save.busy(); }
    QString title() const;
    QString submitLabel() const;

    /// Takes the start values: the edited case's student, cause and
    /// description, or the student to start with. QML runs it once its
    /// properties are set.
    void begin();
    /// A student picked in the drop-down; an edit keeps its student.
    Q_INVOKABLE void chooseStudent(qint64 studentId);
    Q_INVOKABLE void chooseCause(qint64 causeId);
    /// Checks the choices and sends the case (at most one at a time).
    Q_INVOKABLE void submit();

    /// The first missing choice's message, "" when the form may go.
    static QString check(qint64 studentId, qint64 causeId);

    void classBegin() override { }
    void componentComplete() override { begin(); }

Q_SIGNALS:
    void stateChanged();
    void classIdChanged();
    void editingChanged();
    void startStudentChanged();
    void descriptionChanged();
    void optionsChanged();
    void choicesChanged();
    void busyChanged();
    /// The case was recorded: the sheet closes with the result true.
    void saved();

private:
    QPointer<StateContainer> m_state;
    qint64 m_classId = 0;
    std::optional<DisciplinaryItem> m_editing;
    qint64 m_startStudent = 0;
    QString m_description;
    QString m_startDescription;
    qint64 m_studentId = 0;
    qint64 m_causeId = 0;
    bool m_sendSms = false;
    StudentsRead m_students;
    CausesRead m_causes;
    ScreenWrite m_save;
};

} // namespace velk
