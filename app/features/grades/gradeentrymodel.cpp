#include "gradeentrymodel.h"

#include "core/utils/displaytext.h"

#include <algorithm>

namespace velk
{

GradeEntryModel::GradeEntryModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Every change of the lines passes one of these, whoever made it.
    connect(this, &QAbstractItemModel::dataChanged, this, &GradeEntryModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::modelReset, this, &GradeEntryModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::rowsInserted, this, &GradeEntryModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &GradeEntryModel::updateHoldsValues);
}

void GradeEntryModel::updateHoldsValues()
{
    const bool holds = std::any_of(m_students.cbegin(), m_students.cend(), [](const Student &student) {
        return std::any_of(student.lines.cbegin(), student.lines.cend(),
            [](const Line &line) { return !line.value.trimmed().isEmpty() || !line.choice.isEmpty() || !line.note.isEmpty(); });
    });
    if (holds == m_holdsValues)
        return;
    m_holdsValues = holds;
    Q_EMIT holdsValuesChanged();
}

GradeEntryModel::Line GradeEntryModel::newLine()
{
    Line line;
    line.id = m_nextId++;
    line.revision = m_nextRevision++;
    return line;
}

void GradeEntryModel::reindex()
{
    m_rows.clear();
    for (int s = 0; s < m_students.size(); ++s)
        for (int l = 0; l < m_students.at(s).lines.size(); ++l)
            m_rows.append({ s, l });
}

const GradeEntryModel::Line *GradeEntryModel::lineAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const Position p = m_rows.at(row);
    return &m_students.at(p.student).lines.at(p.line);
}

GradeEntryModel::Line *GradeEntryModel::lineAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const Position p = m_rows.at(row);
    return &m_students[p.student].lines[p.line];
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
    const Line &line = student.lines.at(p.line);
    switch (role) {
    case StudentIdRole:
        return student.row.id;
    case RowNumberRole:
        return p.student + 1;
    case LineRole:
        return p.line;
    case Qt::DisplayRole:
    case FullnameRole:
        return student.row.fullname;
    case FatherNameRole:
        return student.row.fatherName;
    case ValueRole:
        return line.value;
    case ChoiceRole:
        return line.choice;
    case NoteRole:
        return line.note;
    case LineLabelRole:
        return p.line == 0 ? QString() : QStringLiteral("نمره %1").arg(p.line + 1);
    case NoteTitleRole:
        return QStringLiteral("نظر برای ") + DisplayText::isolated(student.row.fullname);
    default:
        return {};
    }
}

QHash<int, QByteArray> GradeEntryModel::roleNames() const
{
    return { { StudentIdRole, "studentId" }, { RowNumberRole, "rowNumber" }, { LineRole, "line" }, { FullnameRole, "fullname" },
        { FatherNameRole, "fatherName" }, { ValueRole, "value" }, { ChoiceRole, "choice" }, { NoteRole, "note" }, { LineLabelRole, "lineLabel" },
        { NoteTitleRole, "noteTitle" } };
}

void GradeEntryModel::setStudents(const QList<StudentRow> &students)
{
    QHash<qint64, QList<Line>> kept;
    for (const Student &s : std::as_const(m_students))
        kept.insert(s.row.id, s.lines);
    beginResetModel();
    m_students.clear();
    for (const StudentRow &row : students) {
        QList<Line> lines = kept.take(row.id);
        if (lines.isEmpty())
            lines.append(newLine());
        m_students.append({ row, lines });
    }
    reindex();
    endResetModel();
}

void GradeEntryModel::clear()
{
    beginResetModel();
    for (Student &s : m_students)
        s.lines = { newLine() };
    reindex();
    endResetModel();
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

void GradeEntryModel::touch(int row, Line &line, const QList<int> &roles)
{
    line.revision = m_nextRevision++;
    Q_EMIT dataChanged(index(row), index(row), roles);
}

TextEdit GradeEntryModel::setValue(int row, const QString &text, int cursor)
{
    TextEdit kept = TextRules::gradeValue(text, cursor);
    if (Line *line = lineAt(row); line && line->value != kept.text) {
        line->value = kept.text;
        touch(row, *line, { ValueRole });
    }
    return kept;
}

void GradeEntryModel::setChoice(int row, const QString &value)
{
    if (Line *line = lineAt(row); line && line->choice != value) {
        line->choice = value;
        touch(row, *line, { ChoiceRole });
    }
}

void GradeEntryModel::setNote(int row, const QString &note)
{
    if (Line *line = lineAt(row); line && line->note != note) {
        line->note = note;
        touch(row, *line, { NoteRole });
    }
}

QList<GradeEntry> GradeEntryModel::entries() const
{
    QList<GradeEntry> out;
    for (const Student &s : m_students) {
        GradeEntry entry { s.row.id, {} };
        for (const Line &line : s.lines) {
            const QString value = line.choice.isEmpty() ? line.value.trimmed() : line.choice;
            if (!value.isEmpty())
                entry.values.append({ value, line.note });
        }
        if (!entry.values.isEmpty())
            out.append(entry);
    }
    return out;
}

GradeEntryModel::Snapshot GradeEntryModel::snapshot() const
{
    Snapshot out;
    for (const Student &s : m_students)
        for (const Line &line : s.lines)
            out.insert(line.id, line.revision);
    return out;
}

void GradeEntryModel::clearSaved(const Snapshot &taken)
{
    bool any = false;
    for (const Student &s : std::as_const(m_students))
        for (const Line &line : s.lines)
            any = any || taken.value(line.id) == line.revision;
    if (!any)
        return;
    beginResetModel();
    for (Student &s : m_students) {
        s.lines.removeIf([&](const Line &line) { return taken.contains(line.id) && taken.value(line.id) == line.revision; });
        if (s.lines.isEmpty())
            s.lines.append(newLine());
    }
    reindex();
    endResetModel();
}

} // namespace velk
