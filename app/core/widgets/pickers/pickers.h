#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velk
{

class Route;

/// The shared pickers, each a bottom sheet on the navigation stack whose
/// route closes with the choice or without a result (`.then(o =>
/// o.hasResult ...)`, or `waitForClose` in C++).
class Pickers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Pickers(QQmlEngine *engine, QObject *parent = nullptr);
    static Pickers *create(QQmlEngine *engine, QJSEngine *);

    /// Closes with a jalaliDate. `start`: a jalaliDate, or undefined for today.
    Q_INVOKABLE velk::Route *pickJalaliDate(const QJSValue &start);
    /// Closes with { hour, minute }.
    Q_INVOKABLE velk::Route *pickTime(int hour, int minute);
    /// Closes with the tapped groupOption. `selectedGdid`: the group shown now (0: none).
    Q_INVOKABLE velk::Route *pickGroup(const QJSValue &groups, const QJSValue &classes, qint64 selectedGdid);

private:
    Route *openSheet(const char *file, const QJSValue &properties);

    QPointer<QQmlEngine> m_engine;
};

} // namespace velk
