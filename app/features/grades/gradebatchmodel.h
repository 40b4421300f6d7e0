#pragma once

#include "gradelinesmodel.h"
#include "models/grades.h"
#include "providers/repositories.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The saved-list editor's form: one row per grade of the list, in the
/// list's order, each with its value, descriptive choice and note. The
/// first load fills it; a later load changes it in place: a grade the
/// teacher has not touched takes the server's value and note, an edited
/// one keeps the edit, a grade new to the list gets its row like the
/// others and a grade no longer in it leaves. `holdsValues`: a row differs
/// from what the server holds.
class GradeBatchModel : public velk::GradeLinesModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The saved-list editor's controller owns the form")
public:
    enum Role {
        GradeIdRole = FirstOwnRole,
        /// The row's position from 1.
        RowNumberRole,
        StudentNameRole,
        /// The note dialog's title: "نظر برای " and the student's name, isolated.
        NoteTitleRole,
    };
    Q_ENUM(Role)

    explicit GradeBatchModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// A load of the list's grades (see the class).
    void setGrades(const QList<BatchGrade> &grades);
    /// The save's items: every grade in order, changed or not: its id, the
    /// choice or the typed text trimmed ("" when emptied: the server deletes
    /// it) and its note ("" when none).
    QList<BatchItem> items() const;
    /// After a save: the rows it took and that were not changed since now
    /// hold what the server holds; rows edited meanwhile keep their edits.
    void markSaved(const Snapshot &taken);

protected:
    using GradeLinesModel::lineAt;
    const GradeLine *lineAt(int row) const override;
    bool rowHoldsValue(int row) const override;

private:
    struct Row {
        qint64 gradeId = 0;
        QString studentName;
        GradeLine line;
        /// What the server holds, as far as this page knows.
        QString savedValue;
        QString savedNote;
    };

    Row rowFor(const BatchGrade &grade);
    static bool edited(const Row &row);

    QList<Row> m_rows;
};

} // namespace velk
