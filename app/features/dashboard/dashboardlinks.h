#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// Hands the server-given addresses of the dashboard (message links, news
/// links, the social pages) to the system. Only what `openExternalUrl`
/// allows leaves the client: http and https with a host, mailto, tel and
/// sms; an address is trimmed first. The addresses go to the opener of the
/// engine's `WebSessionHost`, the one the embedded web views use too.
///
/// QML: `DashboardLinks.open(address)` → "" when handed over, else the
/// failure text (the dashboard shows none).
class DashboardLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString open(const QString &address) const;
};

} // namespace velk
