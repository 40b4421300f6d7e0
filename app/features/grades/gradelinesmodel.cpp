/*
 * Implements the base of the grade forms. The setters reach a line through the derived lineAt,
 * give it a new revision in touch and emit dataChanged. The constructor sends every dataChanged,
 * reset, insert and removal to updateHoldsValues, which rescans the rows with the derived
 * rowHoldsValue. Ids and revisions come from two counters that only grow, so a snapshot of id to
 * revision lets unchangedSince tell the lines a save took from lines edited after it.
 */
#include "gradelinesmodel.h"

namespace velk
{

GradeLinesModel::GradeLinesModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Every change of the lines passes one of these, whoever made it.
    connect(this, &QAbstractItemModel::dataChanged, this, &GradeLinesModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::modelReset, this, &GradeLinesModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::rowsInserted, this, &GradeLinesModel::updateHoldsValues);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &GradeLinesModel::updateHoldsValues);
}

void GradeLinesModel::updateHoldsValues()
{
    bool holds = false;
    // Stops at the first row that holds a value; an empty model gives false.
    for (int row = 0; row < rowCount() && !holds; ++row)
        holds = rowHoldsValue(row);
    // Emits only when the answer flips, so further edits of a form that already holds a value send
    // no signal.
    if (holds == m_holdsValues)
        return;
    m_holdsValues = holds;
    Q_EMIT holdsValuesChanged();
}

QVariant GradeLinesModel::data(const QModelIndex &index, int role) const
{
    // Child indexes and rows the derived lineAt does not map give an invalid QVariant for every
    // role.
    const GradeLine *line = index.isValid() && !index.parent().isValid() ? lineAt(index.row()) : nullptr;
    if (!line)
        return {};
    switch (role) {
    case ValueRole:
        return line->value;
    case ChoiceRole:
        return line->choice;
    case NoteRole:
        return line->note;
    case RejectedRole:
        return line->rejected;
    case SentRole:
        return sentValue(*line);
    default:
        return {};
    }
}

QHash<int, QByteArray> GradeLinesModel::roleNames() const
{
    return { { ValueRole, "value" }, { ChoiceRole, "choice" }, { NoteRole, "note" }, { RejectedRole, "rejected" }, { SentRole, "sent" } };
}

GradeLine GradeLinesModel::newLine()
{
    GradeLine line;
    // Ids and revisions come from separate counters that start at 1 and only increase, so a new
    // line never reuses an id or matches an older snapshot entry.
    line.id = m_nextId++;
    line.revision = m_nextRevision++;
    return line;
}

void GradeLinesModel::touch(int row, GradeLine &line, const QList<int> &roles)
{
    // The fresh revision makes unchangedSince false for every snapshot taken before this edit, so
    // a later clearSaved keeps the line.
    line.revision = m_nextRevision++;
    Q_EMIT dataChanged(index(row), index(row), roles);
}

TextEdit GradeLinesModel::setValue(int row, const QString &text, int cursor)
{
    // The filtered text is returned even when nothing is stored, so the field can show it; an
    // unknown row or an unchanged value emits nothing.
    TextEdit kept = TextRules::gradeValue(text, cursor);
    if (GradeLine *line = lineAt(row); line && line->value != kept.text) {
        line->value = kept.text;
        // A new value drops the server's refusal mark, and SentRole is listed because the sent
        // value derives from the value.
        line->rejected = false;
        touch(row, *line, { ValueRole, RejectedRole, SentRole });
    }
    return kept;
}

void GradeLinesModel::setChoice(int row, const QString &value)
{
    if (GradeLine *line = lineAt(row); line && line->choice != value) {
        line->choice = value;
        line->rejected = false;
        touch(row, *line, { ChoiceRole, RejectedRole, SentRole });
    }
}

void GradeLinesModel::edit(int row, bool descriptive, const QString &text)
{
    if (!descriptive) {
        // Typed text puts the cursor at its end.
        setValue(row, text, static_cast<int>(text.size()));
        return;
    }
    // Choosing nothing on the scale also empties the typed value, so sentValue gives "" and the
    // save sends no value.
    if (text.isEmpty())
        setValue(row, {}, 0);
    setChoice(row, text);
}

void GradeLinesModel::setNote(int row, const QString &note)
{
    if (GradeLine *line = lineAt(row); line && line->note != note) {
        line->note = note;
        touch(row, *line, { NoteRole });
    }
}

GradeLinesModel::Snapshot GradeLinesModel::snapshot() const
{
    Snapshot out;
    for (int row = 0; row < rowCount(); ++row)
        if (const GradeLine *line = lineAt(row))
            out.insert(line->id, line->revision);
    return out;
}

QString GradeLinesModel::sentValue(const GradeLine &line)
{
    // Example: choice "" and value " 18 " send "18"; any non-empty choice wins over the typed
    // text.
    return line.choice.isEmpty() ? line.value.trimmed() : line.choice;
}

} // namespace velk
