/*
 * Keeps a roll call's rows as a Qt list model. The students and statuses come from setRoster.
 * Marks and notes live in hashes keyed by student id, apart from the rows, so a roster refresh
 * keeps them, and a student without a mark reads as present. markSaved copies a sent entry list
 * into a saved baseline. updateHoldsUnsaved is hooked to the model's change signals and compares
 * the current marks and notes against that baseline to drive holdsUnsaved.
 */
#include "rollcallmodel.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

RollCallModel::RollCallModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Every change of marks, notes or students passes one of these.
    connect(this, &QAbstractItemModel::dataChanged, this, &RollCallModel::updateHoldsUnsaved);
    // modelReset covers setRoster when the students differ.
    connect(this, &QAbstractItemModel::modelReset, this, &RollCallModel::updateHoldsUnsaved);
    connect(this, &QAbstractItemModel::rowsInserted, this, &RollCallModel::updateHoldsUnsaved);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RollCallModel::updateHoldsUnsaved);
    connect(this, &RollCallModel::countsChanged, this, &RollCallModel::updateHoldsUnsaved);
}

void RollCallModel::markSaved(const QList<AttendanceEntry> &taken)
{
    // The baseline is replaced, not merged: a student missing from `taken` compares as present
    // with an empty note.
    m_savedMarks.clear();
    m_savedNotes.clear();
    for (const AttendanceEntry &entry : taken) {
        m_savedMarks.insert(entry.studentId, entry.status);
        m_savedNotes.insert(entry.studentId, entry.description);
    }
    updateHoldsUnsaved();
}

void RollCallModel::updateHoldsUnsaved()
{
    const bool holds = std::any_of(m_students.cbegin(), m_students.cend(), [this](const StudentRow &student) {
        // Both sides use the same defaults, so an unmarked student with no note matches an empty
        // baseline. After markSaved({}), marking a student absent (2) makes holds true, and
        // setting them back to 1 makes it false again.
        return statusOf(student.id) != m_savedMarks.value(student.id, present) || m_notes.value(student.id) != m_savedNotes.value(student.id);
    });
    if (holds == m_holdsUnsaved)
        return;
    m_holdsUnsaved = holds;
    Q_EMIT holdsUnsavedChanged();
}

int RollCallModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_students.size());
}

QVariant RollCallModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StudentRow &s = m_students.at(index.row());
    switch (role) {
    case StudentIdRole:
        return s.id;
    case RowNumberRole:
        // Rows are numbered from 1: row 0 shows 1.
        return index.row() + 1;
    case Qt::DisplayRole:
    case FullnameRole:
        return s.fullname;
    case StatusRole:
        return statusOf(s.id);
    case NoteRole:
        return m_notes.value(s.id);
    case NoteShownRole:
        // Any status other than present shows the note control, late included.
        return statusOf(s.id) != present;
    case NoteTitleRole:
        return QStringLiteral("توضیح برای ") + DisplayText::isolated(s.fullname);
    default:
        return {};
    }
}

QHash<int, QByteArray> RollCallModel::roleNames() const
{
    return { { StudentIdRole, "studentId" }, { RowNumberRole, "rowNumber" }, { FullnameRole, "fullname" }, { StatusRole, "status" }, { NoteRole, "note" },
        { NoteShownRole, "noteShown" }, { NoteTitleRole, "noteTitle" } };
}

void RollCallModel::setRoster(const QList<StudentRow> &students, const QList<StatusInfo> &statuses)
{
    // The same students in the same order (a refresh of the roll): the rows
    // change in place, so no row is made again under the user's hands.
    const bool same = students.size() == m_students.size()
        && std::equal(students.begin(), students.end(), m_students.begin(), [](const StudentRow &a, const StudentRow &b) { return a.id == b.id; });
    const bool newStatuses = statuses != m_statuses;
    // For a refresh of the same students, only the roles derived from the name are announced;
    // marks and notes are untouched.
    if (same) {
        m_students = students;
        m_statuses = statuses;
        if (!m_students.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_students.size()) - 1), { Qt::DisplayRole, FullnameRole, NoteTitleRole });
    } else {
        // Otherwise the whole model resets. The marks stay in the hashes, so a student who returns
        // gets their mark back.
        beginResetModel();
        m_students = students;
        m_statuses = statuses;
        endResetModel();
    }
    if (newStatuses)
        Q_EMIT statusesChanged();
    // Emitted on every call because the counts depend on which students are in the rows.
    Q_EMIT countsChanged();
}

void RollCallModel::setMarks(const QHash<qint64, qint64> &marks, const QHash<qint64, QString> &notes)
{
    // Replaces all marks and notes, dropping any made on the page.
    m_marks = marks;
    m_notes = notes;
    if (!m_students.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_students.size()) - 1), { StatusRole, NoteRole, NoteShownRole });
    Q_EMIT countsChanged();
}

void RollCallModel::rowChanged(int row, const QList<int> &roles)
{
    Q_EMIT dataChanged(index(row), index(row), roles);
}

void RollCallModel::setStatus(int row, qint64 value)
{
    if (row < 0 || row >= m_students.size())
        return;
    const qint64 id = m_students.at(row).id;
    // Setting the status already shown does nothing. Setting 1 on an unmarked student stores
    // nothing; any other value stores an explicit mark.
    if (statusOf(id) == value)
        return;
    m_marks.insert(id, value);
    rowChanged(row, { StatusRole, NoteShownRole });
    Q_EMIT countsChanged();
}

void RollCallModel::setNote(int row, const QString &note)
{
    if (row < 0 || row >= m_students.size())
        return;
    const qint64 id = m_students.at(row).id;
    // No countsChanged here, since notes do not affect the counts; holdsUnsaved still updates
    // through dataChanged.
    if (m_notes.value(id) == note)
        return;
    m_notes.insert(id, note);
    rowChanged(row, { NoteRole });
}

void RollCallModel::markAllPresent()
{
    // Present is written for every student and the notes are kept, so a note written while a
    // student was absent is still sent.
    for (const StudentRow &s : std::as_const(m_students))
        m_marks.insert(s.id, present);
    if (!m_students.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_students.size()) - 1), { StatusRole, NoteShownRole });
    Q_EMIT countsChanged();
}

void RollCallModel::clearMarks()
{
    m_marks.clear();
    m_notes.clear();
    if (!m_students.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_students.size()) - 1), { StatusRole, NoteRole, NoteShownRole });
    Q_EMIT countsChanged();
}

int RollCallModel::absentCount() const
{
    // Only current students are counted; marks for ids outside the roster are ignored.
    return int(std::count_if(m_students.begin(), m_students.end(), [&](const StudentRow &s) { return statusOf(s.id) == absent; }));
}

int RollCallModel::lateCount() const
{
    return int(std::count_if(m_students.begin(), m_students.end(), [&](const StudentRow &s) { return statusOf(s.id) == late; }));
}

QList<AttendanceEntry> RollCallModel::entries() const
{
    QList<AttendanceEntry> out;
    // A student without a note gets "" from QHash's default value.
    for (const StudentRow &s : m_students)
        out.append({ s.id, statusOf(s.id), m_notes.value(s.id) });
    return out;
}

} // namespace velk
