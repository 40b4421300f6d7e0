#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace velk
{

/// The application's one toast. `show` replaces whatever toast is on screen
/// at once; each toast stays its full time (3 s, 4 s for errors) from the
/// moment it was shown. SnackOverlay in the root window draws it above every
/// page, sheet and dialog. QML calls `Snack.show(message, error)`; C++ is
/// handed the state container's (`snackProvider()`), which is also the
/// engine's `Snack`.
class SnackController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Snack)
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool error READ isError NOTIFY changed)
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    /// Grows by one with every toast shown, so that the overlay can replay
    /// its entrance for a toast that replaces an identical one.
    Q_PROPERTY(int serial READ serial NOTIFY changed)
    Q_PROPERTY(int normalDuration READ normalDuration WRITE setNormalDuration NOTIFY durationsChanged)
    Q_PROPERTY(int errorDuration READ errorDuration WRITE setErrorDuration NOTIFY durationsChanged)

public:
    // No default constructor: QML would make a toast of its own from it
    // instead of asking create() for the state container's.
    explicit SnackController(QObject *parent);

    QString message() const { return m_message; }
    bool isError() const { return m_error; }
    bool isActive() const { return m_active; }
    int serial() const { return m_serial; }
    int normalDuration() const { return m_normalDuration; }
    int errorDuration() const { return m_errorDuration; }
    void setNormalDuration(int ms);
    void setErrorDuration(int ms);

    /// Shows `message` (at most DisplayText::shownLimit of it); while an on-screen keyboard is shown it first takes
    /// the keyboard focus away from any text field so that the keyboard does not cover the toast. Without one the
    /// field keeps its focus, so typing goes on when a write's answer shows.
    Q_INVOKABLE void show(const QString &message, bool error = false);
    /// Removes the toast on screen, if any.
    Q_INVOKABLE void hide();

    /// Makes `snack` the `Snack` singleton of `engine`; call before the
    /// engine loads any QML. The engine never takes ownership.
    static void serveIn(QQmlEngine &engine, SnackController &snack);
    /// The QML singleton factory: the toast served in `engine`, or one of
    /// the engine's own where none is (an engine without a state container).
    static SnackController *create(QQmlEngine *engine, QJSEngine *);

Q_SIGNALS:
    void changed();
    void durationsChanged();

private:
    static void releaseTextFocus();
    void expire();

    QString m_message;
    bool m_error = false;
    bool m_active = false;
    int m_serial = 0;
    int m_normalDuration = 3000;
    int m_errorDuration = 4000;
    QTimer m_timer;
};

} // namespace velk
