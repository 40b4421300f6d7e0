#pragma once

#include "core/state/asyncprovider.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

/// A screen's watch of one data provider, declared in QML:
///     Watch { id: grades; provider: "recentGradesProvider"; key: root.gdid }
/// It watches while it exists; changing `provider` or `key` moves the watch,
/// and destroying the element releases it. `refresh()` re-runs the provider
/// and emits `refreshed` once the new result is shown (pull-to-refresh).
class Watch : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
public:
    explicit Watch(QObject *parent = nullptr);
    ~Watch() override;

    const QString &provider() const { return m_name; }
    void setProvider(const QString &name);
    const QVariant &key() const { return m_key; }
    void setKey(const QVariant &key);

    bool loading() const { return m_provider && m_provider->isLoading(); }
    bool refreshing() const { return m_provider && m_provider->isRefreshing(); }
    bool hasError() const { return m_provider && m_provider->hasError(); }
    QString errorText() const { return m_provider ? m_provider->error() : QString(); }
    QVariant value() const { return m_provider ? m_provider->value() : QVariant(); }
    bool hasValue() const { return m_provider && m_provider->value().isValid(); }

    Q_INVOKABLE void invalidate();
    Q_INVOKABLE void refresh();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void providerChanged();
    void keyChanged();
    void changed();
    void refreshed();

private:
    void rewatch();

    QString m_name;
    QVariant m_key;
    bool m_complete = false;
    std::shared_ptr<AsyncProvider> m_provider;
    QMetaObject::Connection m_connection;
};

} // namespace velk
