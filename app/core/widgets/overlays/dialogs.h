#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velk
{

class Route;

/// The shared dialogs, opened on the navigation stack like the pickers:
/// each call returns the dialog's route, which closes with the answer or
/// without a result (`.then(o => o.hasResult ...)`, or `waitForClose` in C++).
class Dialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Dialogs(QQmlEngine *engine, QObject *parent = nullptr);
    static Dialogs *create(QQmlEngine *engine, QJSEngine *);

    /// A yes/no question (`ConfirmDialog`): closes with true from the confirm
    /// button (in danger red when `destructive`), false from "انصراف", and
    /// without a result on a tap outside.
    Q_INVOKABLE velk::Route *confirm(const QString &title, const QString &text, const QString &confirmLabel, bool destructive);
    /// A note (`NoteDialog`) prefilled with `note`, at most `maxLength`
    /// characters (0: no limit): closes with the text trimmed at both ends,
    /// also an empty one, or without a result.
    Q_INVOKABLE velk::Route *askNote(const QString &title, const QString &hint, const QString &note, int maxLength);

    /// A text to read (`MessageDialog`) with one button, `closeLabel`, that
    /// closes it; it closes without a result.
    Q_INVOKABLE velk::Route *inform(const QString &title, const QString &text, const QString &closeLabel);

private:
    Route *open(const char *file, const QVariantMap &properties);

    QPointer<QQmlEngine> m_engine;
};

} // namespace velk
