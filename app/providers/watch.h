#pragma once

#include "core/state/screenread.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A page's watch of one data provider by its QML name:
///     Watch { id: grades; provider: "recentGradesProvider"; key: root.gdid }
/// It watches while it exists; changing `provider` or `key` moves the watch,
/// and destroying the element releases it. A screen read (status, retry,
/// refresh) that pages name themselves; screen controllers hold typed reads
/// instead (see core/state/screenread.h).
class Watch : public velk::ScreenRead, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
public:
    explicit Watch(QObject *parent = nullptr);

    const QString &provider() const { return m_name; }
    void setProvider(const QString &name);
    const QVariant &key() const { return m_key; }
    void setKey(const QVariant &key);
    QVariant value() const { return rawValue(); }
    bool hasError() const { return failed(); }

    Q_INVOKABLE void invalidate() { retry(); }

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    // Also overrides ScreenRead's hook of the same name (moc writes the
    // body), so it is emitted on every new result as well.
    void providerChanged(); // NOLINT(modernize-use-override): a signal, which moc defines
    void keyChanged();

private:
    void rewatch();

    QString m_name;
    QVariant m_key;
    bool m_complete = false;
};

} // namespace velk
