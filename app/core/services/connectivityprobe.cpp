#include "core/services/connectivityprobe.h"

#include "core/brand/brandconfig.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QPointer>

Q_LOGGING_CATEGORY(lcConnectivity, "velk.connectivity")

namespace velk
{

namespace
{

/// One round of probes; decided by the first success or the last failure.
class ProbeRace : public QObject
{
    Q_OBJECT
public:
    int remaining = 0;
    int open = 0;
    bool decided = false;
    bool result = false;

    void settle(bool value)
    {
        if (decided)
            return;
        decided = true;
        result = value;
        Q_EMIT finished(value);
    }

Q_SIGNALS:
    void finished(bool online);
};

bool answered(QNetworkReply *reply)
{
    // Any HTTP answer below 500 counts, whatever Qt thinks of it: a captive
    // portal's redirect or a 404 still shows the network is there.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() > 0 && status.toInt() < 500;
}

} // namespace

const QByteArray ConnectivityProbe::userAgent
    = QByteArrayLiteral("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Mobile Safari/537.36");

ConnectivityProbe::ConnectivityProbe(ProbeOptions options, QObject *parent)
    : QObject(parent)
    , m_http(new QNetworkAccessManager(this))
    , m_options(std::move(options))
{
    if (m_options.endpoints.isEmpty())
        m_options.endpoints = defaultEndpoints();
    m_http->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ConnectivityProbe::~ConnectivityProbe() = default;

QList<QUrl> ConnectivityProbe::defaultEndpoints()
{
    const QUrl webBase(BrandRegistry::active().webBase);
    if (!qEnvironmentVariable("VELK_WEB_BASE").isEmpty())
        return { webBase };
    return {
        QUrl(QStringLiteral("https://connectivitycheck.gstatic.com/generate_204")),
        QUrl(QStringLiteral("https://clients3.google.com/generate_204")),
        QUrl(QStringLiteral("https://www.time.ir/")),
        webBase,
    };
}

QCoro::Task<bool> ConnectivityProbe::hasInternet()
{
    if (m_options.endpoints.isEmpty())
        co_return false;
    auto *race = new ProbeRace;
    race->setParent(this);
    race->remaining = static_cast<int>(m_options.endpoints.size());
    race->open = race->remaining;
    for (const QUrl &url : m_options.endpoints) {
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", userAgent);
        request.setRawHeader("Accept", "*/*");
        request.setTransferTimeout(static_cast<int>(m_options.perProbe.count()));
        QNetworkReply *reply = m_http->get(request);
        connect(reply, &QNetworkReply::finished, race, [race, reply] {
            const bool ok = answered(reply);
            reply->deleteLater();
            if (ok)
                race->settle(true);
            else if (--race->remaining == 0)
                race->settle(false);
            // Later probes are not cancelled; the race goes when the last is done.
            if (--race->open == 0)
                race->deleteLater();
        });
    }
    const std::optional<bool> outcome = co_await qCoro(race, &ProbeRace::finished, m_options.overall);
    if (!outcome)
        qCInfo(lcConnectivity) << "no probe answered within" << m_options.overall.count() << "ms";
    co_return outcome.value_or(false);
}

SystemLinkMonitor::SystemLinkMonitor(QObject *parent)
    : LinkMonitor(parent)
{
    m_backend = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()
        && QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability);
    if (m_backend)
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this, &LinkMonitor::linksChanged);
    else
        qCInfo(lcConnectivity) << "no network information backend: links count as present";
}

bool SystemLinkMonitor::hasLinks() const
{
    if (!m_backend)
        return true;
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace velk

#include "connectivityprobe.moc"
