#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class QQmlEngine;

namespace velk
{
class StateContainer;
namespace school
{
class SchoolServer;
}
} // namespace velk

namespace velk::test
{

/// Called for every QML test file's engine before the file loads: the place
/// where tests register the services and fakes their screens need.
void installTestServices(QQmlEngine *engine);

/// The client's state against the demo school, served in-process on
/// 127.0.0.1, for one test file's engine (the context property
/// `testBackend`). The network probe asks this server too, so a test can
/// take the network away.
class TestBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString apiBase READ apiBase CONSTANT)

public:
    explicit TestBackend(QQmlEngine &engine);
    ~TestBackend() override;

    QString apiBase() const;

    /// Builds a fresh state container and hands it to the engine. Call it
    /// before anything in the file touches `AppState`. Options:
    /// `savedAccount` (a demo user name whose sign-in is stored first, as
    /// on a machine that signed in before), `update` ("optional" or
    /// "forced"), `offline` (true: the network probe fails), `refuseSignIn`
    /// (set after the saved account was stored).
    Q_INVOKABLE bool prepare(const QVariantMap &options);
    /// From now on the server refuses every sign-in (token and password).
    Q_INVOKABLE void setRefuseSignIn(bool refuse);
    /// The network probe fails while set.
    Q_INVOKABLE void setOffline(bool offline);
    /// "", "optional" or "forced" (with an empty update address).
    Q_INVOKABLE void setUpdate(const QString &kind);
    /// How many requests of that script and action the server received.
    Q_INVOKABLE int requestCount(const QString &script, const QString &action) const;

private:
    QQmlEngine &m_engine;
    std::unique_ptr<school::SchoolServer> m_server;
    bool m_offline = false;
};

} // namespace velk::test
