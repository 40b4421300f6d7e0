/*
 * Holds the rows of the saved-list editor on top of GradeLinesModel, which supplies the shared
 * value, choice and note roles through lineAt and rowHoldsValue. Each row pairs its editable line
 * with the last known server value and note. A row counts as edited when the value the line would
 * send, or its note, differs from those. setGrades merges a fresh server list in place with
 * remove, insert and move signals, items builds the save payload, and markSaved advances the
 * server copy for rows a save's snapshot covered.
 */
#include "gradebatchmodel.h"

#include "core/utils/displaytext.h"

#include <QSet>

namespace velk
{

GradeBatchModel::GradeBatchModel(QObject *parent)
    : GradeLinesModel(parent)
{
}

int GradeBatchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

const GradeLine *GradeBatchModel::lineAt(int row) const
{
    // Out-of-range rows give null, which the base class must handle.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row).line : nullptr;
}

bool GradeBatchModel::edited(const Row &row)
{
    // The server value is trimmed before comparing, so surrounding spaces alone never count as an
    // edit.
    return sentValue(row.line) != row.savedValue.trimmed() || row.line.note != row.savedNote;
}

bool GradeBatchModel::rowHoldsValue(int row) const
{
    return row >= 0 && row < m_rows.size() && edited(m_rows.at(row));
}

QVariant GradeBatchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case GradeIdRole:
        return row.gradeId;
    case RowNumberRole:
        // Row numbers start at 1.
        return index.row() + 1;
    case Qt::DisplayRole:
    case StudentNameRole:
        return row.studentName;
    case NoteTitleRole:
        return QStringLiteral("نظر برای ") + DisplayText::isolated(row.studentName);
    default:
        return GradeLinesModel::data(index, role);
    }
}

QHash<int, QByteArray> GradeBatchModel::roleNames() const
{
    QHash<int, QByteArray> names = GradeLinesModel::roleNames();
    names.insert({ { GradeIdRole, "gradeId" }, { RowNumberRole, "rowNumber" }, { StudentNameRole, "studentName" }, { NoteTitleRole, "noteTitle" } });
    return names;
}

GradeBatchModel::Row GradeBatchModel::rowFor(const BatchGrade &grade)
{
    // The line starts equal to the saved copy, so a fresh row is not edited.
    Row row { grade.id, grade.studentName, newLine(), grade.value, grade.note };
    row.line.value = grade.value;
    row.line.note = grade.note;
    return row;
}

void GradeBatchModel::setGrades(const QList<BatchGrade> &grades)
{
    // Rows are matched to grades by id only.
    QSet<qint64> present;
    for (const BatchGrade &g : grades)
        present.insert(g.id);
    // Grades no longer in the list leave, from the last back.
    for (int r = int(m_rows.size()) - 1; r >= 0; --r)
        if (!present.contains(m_rows.at(r).gradeId)) {
            // Removing from the end keeps the indices of rows not yet checked valid.
            beginRemoveRows({}, r, r);
            m_rows.removeAt(r);
            endRemoveRows();
        }
    // After removal every remaining row has a grade, and each step makes row i match grades[i].
    // Rows [A,B] and grades [B,C,A]: B moves to 0, giving [B,A]; C is inserted at 1, giving
    // [B,C,A]; A is already at 2.
    for (int i = 0; i < grades.size(); ++i) {
        const BatchGrade &grade = grades.at(i);
        int at = i;
        // Rows before i are already placed, so the search starts at i.
        while (at < m_rows.size() && m_rows.at(at).gradeId != grade.id)
            ++at;
        if (at == m_rows.size()) {
            // New to the list: its own row, with its own field.
            beginInsertRows({}, i, i);
            m_rows.insert(i, rowFor(grade));
            endInsertRows();
            continue;
        }
        if (at != i) {
            // Here at is always greater than i, so i is a valid destination for an upward move.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        Row &row = m_rows[i];
        // Only untouched rows are refreshed, and a leftover choice on such a row is cleared.
        if (!edited(row) && (row.line.value != grade.value || !row.line.choice.isEmpty() || row.line.note != grade.note)) {
            // Not the teacher's edit: a save on its way must not take it for one it sent.
            row.line.value = grade.value;
            row.line.choice.clear();
            row.line.note = grade.note;
            touch(i, row.line, { ValueRole, ChoiceRole, NoteRole, SentRole });
        }
        // The saved copy always follows the server, which can make an edited row equal to it again
        // and so unedited.
        row.studentName = grade.studentName;
        row.savedValue = grade.value;
        row.savedNote = grade.note;
        Q_EMIT dataChanged(index(i), index(i), { Qt::DisplayRole, StudentNameRole, NoteTitleRole });
    }
    // Positions may have moved.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { RowNumberRole });
}

QList<BatchItem> GradeBatchModel::items() const
{
    QList<BatchItem> out;
    out.reserve(m_rows.size());
    // Every row is sent, changed or not.
    for (const Row &row : m_rows)
        out.append({ row.gradeId, sentValue(row.line), row.line.note });
    return out;
}

void GradeBatchModel::markSaved(const Snapshot &taken)
{
    for (Row &row : m_rows) {
        // Rows edited after the snapshot keep their old saved copy and so stay edited.
        if (!unchangedSince(taken, row.line))
            continue;
        row.savedValue = sentValue(row.line);
        row.savedNote = row.line.note;
    }
    // Lets holdsValues, which the controller checks before closing, reflect the new saved copies.
    updateHoldsValues();
}

} // namespace velk
