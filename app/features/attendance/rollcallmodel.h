#pragma once

#include "models/attendance.h"
#include "providers/repositories.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A roll call: one row per student in the loaded order with the status
/// marked for them (present, 1, when none is) and their note. Marks and
/// notes are kept apart: a note written while a student was absent stays
/// when the mark goes back to present, and is sent. The roll call and the
/// session editor both keep their rows here.
class RollCallModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A roll call's controller owns its rows")
    Q_PROPERTY(int absentCount READ absentCount NOTIFY countsChanged)
    Q_PROPERTY(int lateCount READ lateCount NOTIFY countsChanged)
    Q_PROPERTY(QList<velk::StatusInfo> statuses READ statuses NOTIFY statusesChanged)
    /// Whether a student's mark or note differs from what was last saved
    /// (or from the empty roll): leaving the page asks first.
    Q_PROPERTY(bool holdsUnsaved READ holdsUnsaved NOTIFY holdsUnsavedChanged)
public:
    enum Role {
        StudentIdRole = Qt::UserRole + 1,
        /// The student's position from 1.
        RowNumberRole,
        FullnameRole,
        /// The marked status value (1 when none is marked).
        StatusRole,
        NoteRole,
        /// The note control shows only for a student not marked present.
        NoteShownRole,
        /// The note dialog's title: "توضیح برای " and the student's name, isolated.
        NoteTitleRole,
    };
    Q_ENUM(Role)

    static constexpr qint64 present = 1;
    static constexpr qint64 absent = 2;
    static constexpr qint64 late = 3;

    explicit RollCallModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The students and the statuses offered for each, in the server's order.
    /// Marks and notes stay; the same students again change their rows in place.
    void setRoster(const QList<StudentRow> &students, const QList<StatusInfo> &statuses);
    /// Marks and notes as a recorded session holds them (the session editor).
    void setMarks(const QHash<qint64, qint64> &marks, const QHash<qint64, QString> &notes);

    Q_INVOKABLE void setStatus(int row, qint64 value);
    Q_INVOKABLE void setNote(int row, const QString &note);
    /// "همه حاضر": every student present; notes stay.
    Q_INVOKABLE void markAllPresent();
    /// "پاک کردن": marks and notes emptied.
    Q_INVOKABLE void clearMarks();

    int absentCount() const;
    int lateCount() const;
    const QList<StatusInfo> &statuses() const { return m_statuses; }
    const QList<StudentRow> &students() const { return m_students; }
    qint64 statusOf(qint64 studentId) const { return m_marks.value(studentId, present); }

    /// One entry per student in order: id, status (1 when unmarked), note ("" when none).
    QList<AttendanceEntry> entries() const;

    bool holdsUnsaved() const { return m_holdsUnsaved; }
    /// What the server now holds: `taken`, the entries a save sent (none: the empty roll).
    void markSaved(const QList<AttendanceEntry> &taken);

Q_SIGNALS:
    void countsChanged();
    void statusesChanged();
    void holdsUnsavedChanged();

private:
    void rowChanged(int row, const QList<int> &roles);

    QList<StudentRow> m_students;
    QList<StatusInfo> m_statuses;
    void updateHoldsUnsaved();

    QHash<qint64, qint64> m_marks;
    QHash<qint64, QString> m_notes;
    QHash<qint64, qint64> m_savedMarks;
    QHash<qint64, QString> m_savedNotes;
    bool m_holdsUnsaved = false;
};

} // namespace velk
