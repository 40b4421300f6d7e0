#pragma once

#include "gradelinesmodel.h"
#include "models/grades.h"
#include "providers/repositories.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velk
{

/// The grade-entry form: one row per input line, the lines of each student
/// together and the students in the group's order. A student always has at
/// least one line; line 0 adds lines, the others remove themselves. The
/// lines live here, not in the delegates, so scrolling and reloads of the
/// same group never lose what was typed. `holdsValues`: a line holds a
/// value, a choice or a note that no save took.
class GradeEntryModel : public velk::GradeLinesModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The grade-entry page's controller owns the form")
public:
    enum Role {
        StudentIdRole = FirstOwnRole,
        /// The student's position from 1 (shown on line 0 only).
        RowNumberRole,
        /// The line's position within the student's lines, from 0.
        LineRole,
        FullnameRole,
        FatherNameRole,
        /// "نمره 2" on the second line, "" on line 0.
        LineLabelRole,
        /// The note dialog's title: "نظر برای " and the student's name, isolated.
        NoteTitleRole,
    };
    Q_ENUM(Role)

    explicit GradeEntryModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The group's students. Lines of students already here are kept.
    void setStudents(const QList<StudentRow> &students);
    /// Every student back to one empty line without a note.
    Q_INVOKABLE void clear();

    /// Adds an empty line after the last line of the student of `row`.
    Q_INVOKABLE void addLine(int row);
    /// Removes the line at `row` unless it is its student's only line.
    Q_INVOKABLE bool removeLine(int row);
    /// The save's entries: per student in order, the non-empty values of
    /// its lines in order (the descriptive choice, else the typed text
    /// trimmed) with their notes; students without a value are left out.
    QList<GradeEntry> entries() const;
    /// After a save: the lines it took and that were not changed since are
    /// cleared (a student left without lines gets one empty line), except
    /// those whose value the server refused, which keep it and are marked;
    /// lines added or changed meanwhile stay for the next save. Rows change
    /// in place, never by a reset, so a field being typed in keeps its focus.
    void clearSaved(const Snapshot &taken, const QList<SkippedGrade> &skipped = {});

    int studentCount() const { return int(m_students.size()); }

protected:
    using GradeLinesModel::lineAt;
    const GradeLine *lineAt(int row) const override;
    bool rowHoldsValue(int row) const override;

private:
    using Line = GradeLine;
    struct Student {
        StudentRow row;
        QList<Line> lines;
    };
    struct Position {
        int student = 0;
        int line = 0;
    };

    void reindex();
    /// Removes (or, for a student's last line, empties in place) every line `cleared` names.
    void clearLines(const std::function<bool(const Line &)> &cleared);
    QList<Student> m_students;
    QList<Position> m_rows;
};

} // namespace velk
