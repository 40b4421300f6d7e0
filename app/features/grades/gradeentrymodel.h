#pragma once

#include "core/widgets/basics/textrules.h"
#include "models/grades.h"
#include "providers/repositories.h"

#include <QAbstractListModel>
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
/// same group never lose what was typed.
class GradeEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The grade-entry page's controller owns the form")
    /// Whether a line holds a value, a choice or a note that no save took:
    /// leaving the page asks first.
    Q_PROPERTY(bool holdsValues READ holdsValues NOTIFY holdsValuesChanged)
public:
    enum Role {
        StudentIdRole = Qt::UserRole + 1,
        /// The student's position from 1 (shown on line 0 only).
        RowNumberRole,
        /// The line's position within the student's lines, from 0.
        LineRole,
        FullnameRole,
        FatherNameRole,
        /// The typed value as the field shows it.
        ValueRole,
        /// The chosen descriptive value ("" when none).
        ChoiceRole,
        NoteRole,
        /// "نمره 2" on the second line, "" on line 0.
        LineLabelRole,
        /// The note dialog's title: "نظر برای " and the student's name, isolated.
        NoteTitleRole,
        /// The server refused the line's value at the last save; cleared by an edit.
        RejectedRole,
    };
    Q_ENUM(Role)

    /// What a save took: each line by its identity, with its revision then.
    using Snapshot = QHash<quint64, quint64>;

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
    /// Stores a typed value with what may not stand in a grade dropped;
    /// the field shows the answer.
    Q_INVOKABLE velk::TextEdit setValue(int row, const QString &text, int cursor);
    Q_INVOKABLE void setChoice(int row, const QString &value);
    Q_INVOKABLE void setNote(int row, const QString &note);

    /// The save's entries: per student in order, the non-empty values of
    /// its lines in order (the descriptive choice, else the typed text
    /// trimmed) with their notes; students without a value are left out.
    QList<GradeEntry> entries() const;
    Snapshot snapshot() const;
    /// After a save: the lines it took and that were not changed since are
    /// cleared (a student left without lines gets one empty line), except
    /// those whose value the server refused, which keep it and are marked;
    /// lines added or changed meanwhile stay for the next save. Rows change
    /// in place, never by a reset, so a field being typed in keeps its focus.
    void clearSaved(const Snapshot &taken, const QList<SkippedGrade> &skipped = {});

    int studentCount() const { return int(m_students.size()); }
    bool holdsValues() const { return m_holdsValues; }

Q_SIGNALS:
    void holdsValuesChanged();

private:
    struct Line {
        quint64 id = 0;
        quint64 revision = 0;
        QString value;
        QString choice;
        QString note;
        bool rejected = false;
    };
    struct Student {
        StudentRow row;
        QList<Line> lines;
    };
    struct Position {
        int student = 0;
        int line = 0;
    };

    Line newLine();
    void reindex();
    const Line *lineAt(int row) const;
    Line *lineAt(int row);
    void touch(int row, Line &line, const QList<int> &roles);
    /// Removes (or, for a student's last line, empties in place) every line `cleared` names.
    void clearLines(const std::function<bool(const Line &)> &cleared);
    /// The value a save sends for the line ("" when none).
    static QString sentValue(const Line &line);

    void updateHoldsValues();

    QList<Student> m_students;
    QList<Position> m_rows;
    bool m_holdsValues = false;
    quint64 m_nextId = 1;
    quint64 m_nextRevision = 1;
};

} // namespace velk
