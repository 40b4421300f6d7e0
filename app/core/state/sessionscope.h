#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The session scope as the data providers see it: a text that changes
/// exactly when who is signed in (or their token) changes, and tells its
/// watchers only then. The session layer derives it from the sign-in state.
class SessionScope : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString scope READ scope NOTIFY scopeChanged)
public:
    using QObject::QObject;
    const QString &scope() const { return m_scope; }
    /// The scope while nobody is signed in.
    static QString guest() { return QStringLiteral("guest"); }
    bool hasSession() const { return m_scope != guest(); }

Q_SIGNALS:
    void scopeChanged();

protected:
    /// Tells the watchers when `scope` differs from the text held.
    void setScope(const QString &scope)
    {
        if (scope == m_scope)
            return;
        m_scope = scope;
        Q_EMIT scopeChanged();
    }

private:
    QString m_scope = guest();
};

} // namespace velk
