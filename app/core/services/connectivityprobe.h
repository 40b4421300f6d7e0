#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace velk
{

struct ProbeOptions {
    /// Empty: the default addresses (see ConnectivityProbe::defaultEndpoints).
    QList<QUrl> endpoints;
    /// Each of a probe's connect, send and receive limits.
    std::chrono::milliseconds perProbe { 2500 };
    std::chrono::milliseconds overall { 4000 };
};

/// Tells whether anything at all can be reached by racing small GET
/// requests. Has its own HTTP client, apart from the server client.
class ConnectivityProbe : public QObject
{
    Q_OBJECT
public:
    static const QByteArray userAgent;

    explicit ConnectivityProbe(ProbeOptions options = {}, QObject *parent = nullptr);
    ~ConnectivityProbe() override;

    /// Two public connectivity checks, a public Iranian time site and the
    /// brand's web base. When the development web base (VELK_WEB_BASE) is
    /// set, only that base: a development or test run never probes public hosts.
    static QList<QUrl> defaultEndpoints();

    /// True once any address answers with a status below 500; false when all
    /// fail or nothing answered within the overall limit. Probes still
    /// running after the race is decided are left to finish on their own.
    QCoro::Task<bool> hasInternet();

    const QList<QUrl> &endpoints() const { return m_options.endpoints; }

private:
    QNetworkAccessManager *m_http;
    ProbeOptions m_options;
};

/// What the operating system says about network links.
class LinkMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    /// False only when the system knows of no usable link at all.
    virtual bool hasLinks() const = 0;
Q_SIGNALS:
    void linksChanged();
};

/// Links as QNetworkInformation reports them. Without a backend (a headless
/// machine) links count as present, so that the probes decide.
class SystemLinkMonitor final : public LinkMonitor
{
    Q_OBJECT
public:
    explicit SystemLinkMonitor(QObject *parent = nullptr);
    bool hasLinks() const override;

private:
    bool m_backend = false;
};

} // namespace velk
