#pragma once

#include "core/widgets/basics/textrules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace velk
{

/// One line of a grade form being edited: what the field shows, the chosen
/// descriptive value, the note, and whether the server refused it. `id`
/// names the line for as long as it exists; `revision` moves on every edit,
/// so a save can tell the lines it took from those changed since.
struct GradeLine {
    quint64 id = 0;
    quint64 revision = 0;
    QString value;
    QString choice;
    QString note;
    bool rejected = false;
};

/// What the grade forms share: the line setters their rows write through
/// (the typed value filtered as a grade, the descriptive choice, the note),
/// the revisions a save compares, and whether any line holds what no save
/// took. The grade entry and the saved-list editor derive their row models
/// from it; each row is one line.
class GradeLinesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A grade screen's controller owns its form")
    /// Whether a line holds what no save took: leaving the page may ask first.
    Q_PROPERTY(bool holdsValues READ holdsValues NOTIFY holdsValuesChanged)
public:
    enum LineDataRole {
        /// The typed value as the field shows it.
        ValueRole = Qt::UserRole + 1,
        /// The chosen descriptive value ("" when none).
        ChoiceRole,
        NoteRole,
        /// The server refused the line's value at the last save; cleared by an edit.
        RejectedRole,
        /// The value a save sends: the choice, else the typed text trimmed; the descriptive drop-down shows it.
        SentRole,
        /// The first role a derived model may use.
        FirstOwnRole = Qt::UserRole + 16,
    };
    Q_ENUM(LineDataRole)

    /// What a save took: each line by its identity, with its revision then.
    using Snapshot = QHash<quint64, quint64>;

    explicit GradeLinesModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Stores a typed value with what may not stand in a grade dropped;
    /// the field shows the answer.
    Q_INVOKABLE velk::TextEdit setValue(int row, const QString &text, int cursor);
    Q_INVOKABLE void setChoice(int row, const QString &value);
    /// What a line's value input handed back: a choice on the scale, else
    /// typed text. Choosing nothing on the scale empties the line, so that
    /// its save sends no value (which deletes a saved grade).
    Q_INVOKABLE void edit(int row, bool descriptive, const QString &text);
    Q_INVOKABLE void setNote(int row, const QString &note);

    Snapshot snapshot() const;
    bool holdsValues() const { return m_holdsValues; }

    /// The value a save sends for the line: the descriptive choice, else the typed text trimmed ("" when none).
    static QString sentValue(const GradeLine &line);
    /// Whether the line is the one `taken` holds, unchanged.
    static bool unchangedSince(const Snapshot &taken, const GradeLine &line) { return taken.contains(line.id) && taken.value(line.id) == line.revision; }

Q_SIGNALS:
    void holdsValuesChanged();

protected:
    virtual const GradeLine *lineAt(int row) const = 0;
    GradeLine *lineAt(int row) { return const_cast<GradeLine *>(std::as_const(*this).lineAt(row)); }
    /// Whether the line of `row` holds what no save took.
    virtual bool rowHoldsValue(int row) const = 0;

    /// A fresh line with its own identity.
    GradeLine newLine();
    /// An edit of the line of `row`: a new revision, and the roles changed.
    void touch(int row, GradeLine &line, const QList<int> &roles);
    void updateHoldsValues();

private:
    bool m_holdsValues = false;
    quint64 m_nextId = 1;
    quint64 m_nextRevision = 1;
};

} // namespace velk
