/*
 * An editable list with one row per grade line: every student holds one or more lines, and m_rows
 * flattens them into (student, line) positions that views index by row. reindex rebuilds that map
 * after each change to the lines, and every change sits inside the model's reset, insert or remove
 * calls so views keep their delegates. The lines themselves come from GradeLinesModel through
 * newLine, sentValue and unchangedSince. entries() gathers what a save sends, and clearSaved uses
 * the snapshot taken for that save and the refused values to mark refusals and clear the lines
 * that went through.
 */
#include "gradeentrymodel.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

GradeEntryModel::GradeEntryModel(QObject *parent)
    : GradeLinesModel(parent)
{
}

bool GradeEntryModel::rowHoldsValue(int row) const
{
    // A row out of range gives a null line and so holds nothing.
    const Line *line = lineAt(row);
    return line && (!line->value.trimmed().isEmpty() || !line->choice.isEmpty() || !line->note.isEmpty());
}

void GradeEntryModel::reindex()
{
    // Students in order, each with its lines in order: for students with 2 and 1 lines, m_rows
    // becomes (0,0), (0,1), (1,0).
    m_rows.clear();
    for (int s = 0; s < m_students.size(); ++s)
        for (int l = 0; l < m_students.at(s).lines.size(); ++l)
            m_rows.append({ s, l });
}

const GradeLine *GradeEntryModel::lineAt(int row) const
{
    // Callers must handle the null returned for a row out of range.
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const Position p = m_rows.at(row);
    return &m_students.at(p.student).lines.at(p.line);
}

int GradeEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GradeEntryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Position p = m_rows.at(index.row());
    const Student &student = m_students.at(p.student);
    switch (role) {
    case StudentIdRole:
        return student.row.id;
    case RowNumberRole:
        // The number counts students from 1, so all lines of one student share it.
        return p.student + 1;
    case LineRole:
        return p.line;
    case Qt::DisplayRole:
    case FullnameRole:
        return student.row.fullname;
    case FatherNameRole:
        return student.row.fatherName;
    case LineLabelRole:
        // The first line has no label; the second shows 2, the third 3.
        return p.line == 0 ? QString() : QStringLiteral("نمره %1").arg(p.line + 1);
    case NoteTitleRole:
        return QStringLiteral("نظر برای ") + DisplayText::isolated(student.row.fullname);
    default:
        return GradeLinesModel::data(index, role);
    }
}

QHash<int, QByteArray> GradeEntryModel::roleNames() const
{
    QHash<int, QByteArray> names = GradeLinesModel::roleNames();
    names.insert({ { StudentIdRole, "studentId" }, { RowNumberRole, "rowNumber" }, { LineRole, "line" }, { FullnameRole, "fullname" },
        { FatherNameRole, "fatherName" }, { LineLabelRole, "lineLabel" }, { NoteTitleRole, "noteTitle" } });
    return names;
}

void GradeEntryModel::setStudents(const QList<StudentRow> &students)
{
    // The same students in the same order (a refresh of the group): their
    // names change in place, so no row is made again under the user's hands.
    const bool same = students.size() == m_students.size()
        && std::equal(students.begin(), students.end(), m_students.begin(), [](const StudentRow &a, const Student &b) { return a.id == b.row.id; });
    if (same) {
        for (int s = 0; s < students.size(); ++s)
            m_students[s].row = students.at(s);
        // With no rows there is no range to signal, and index(-1) would be invalid.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { Qt::DisplayRole, FullnameRole, FatherNameRole, NoteTitleRole });
        return;
    }
    // Typed lines are kept by student id, so a student who stays keeps them even when the order
    // changes; take hands them out once, so an id listed twice gets them only the first time.
    QHash<qint64, QList<Line>> kept;
    for (const Student &s : std::as_const(m_students))
        kept.insert(s.row.id, s.lines);
    beginResetModel();
    m_students.clear();
    for (const StudentRow &row : students) {
        QList<Line> lines = kept.take(row.id);
        // Every student has at least one line.
        if (lines.isEmpty())
            lines.append(newLine());
        m_students.append({ row, lines });
    }
    reindex();
    endResetModel();
}

void GradeEntryModel::clear()
{
    clearLines([](const Line &) { return true; });
}

void GradeEntryModel::clearLines(const std::function<bool(const Line &)> &cleared)
{
    int first = 0;
    for (Student &student : m_students) {
        bool moved = false;
        // From the last line back, so the rows still to look at keep their places.
        for (int l = int(student.lines.size()) - 1; l >= 0; --l) {
            if (!cleared(student.lines.at(l)))
                continue;
            if (student.lines.size() == 1) {
                // The student's one row stays the same row, emptied.
                student.lines[0] = newLine();
                Q_EMIT dataChanged(index(first), index(first), { ValueRole, ChoiceRole, NoteRole, RejectedRole, SentRole });
                continue;
            }
            // Line l of this student sits at row first + l; reindex runs before endRemoveRows so
            // the model is consistent when views query it.
            beginRemoveRows({}, first + l, first + l);
            student.lines.removeAt(l);
            reindex();
            endRemoveRows();
            moved = true;
        }
        const int count = int(student.lines.size());
        // The lines left moved up: their positions and labels changed.
        if (moved)
            Q_EMIT dataChanged(index(first), index(first + count - 1), { LineRole, LineLabelRole });
        first += count;
    }
}

void GradeEntryModel::addLine(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const int student = m_rows.at(row).student;
    int first = 0;
    while (m_rows.at(first).student != student)
        ++first;
    const int at = first + int(m_students.at(student).lines.size());
    beginInsertRows({}, at, at);
    m_students[student].lines.append(newLine());
    reindex();
    endInsertRows();
    // The labels of the student's lines do not move, but line 0 may show a new count elsewhere.
}

bool GradeEntryModel::removeLine(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Position p = m_rows.at(row);
    // A student's only line is never removed; the call reports false instead.
    if (m_students.at(p.student).lines.size() <= 1)
        return false;
    beginRemoveRows({}, row, row);
    m_students[p.student].lines.removeAt(p.line);
    reindex();
    endRemoveRows();
    // The lines after it moved up: their labels changed.
    const int last = row + int(m_students.at(p.student).lines.size()) - p.line - 1;
    if (last >= row)
        Q_EMIT dataChanged(index(row), index(last), { LineRole, LineLabelRole });
    return true;
}

QList<GradeEntry> GradeEntryModel::entries() const
{
    QList<GradeEntry> out;
    for (const Student &s : m_students) {
        GradeEntry entry { s.row.id, {} };
        for (const Line &line : s.lines) {
            // Lines with an empty sent value are skipped, and students with none are left out.
            const QString value = sentValue(line);
            if (!value.isEmpty())
                entry.values.append({ value, line.note });
        }
        if (!entry.values.isEmpty())
            out.append(entry);
    }
    return out;
}

void GradeEntryModel::clearSaved(const Snapshot &taken, const QList<SkippedGrade> &skipped)
{
    const auto unchanged = [&](const Line &line) { return unchangedSince(taken, line); };
    // Each refused value names one line: the first unchanged line of its
    // student that sent that value and is not named yet. Marking is not an
    // edit: the line keeps its revision, as it is still the line sent.
    QList<SkippedGrade> refused = skipped;
    // row advances in step with m_rows, which lists the lines in this same order.
    int row = 0;
    for (Student &s : m_students)
        for (Line &line : s.lines) {
            if (unchanged(line)) {
                const QString value = sentValue(line);
                const auto named
                    = std::find_if(refused.begin(), refused.end(), [&](const SkippedGrade &g) { return g.studentId == s.row.id && g.value == value; });
                // Each refusal is consumed once: one refusal of a value two lines sent marks only
                // the first. An empty value is never marked.
                const bool rejected = !value.isEmpty() && named != refused.end();
                if (rejected)
                    refused.erase(named);
                if (rejected != line.rejected) {
                    line.rejected = rejected;
                    Q_EMIT dataChanged(index(row), index(row), { RejectedRole });
                }
            }
            ++row;
        }
    // Unchanged lines that went through are cleared; refused lines and lines edited since the
    // snapshot stay for the user.
    clearLines([&](const Line &line) { return unchanged(line) && !line.rejected; });
}

} // namespace velk
