#include "core/services/connectivityprobe.h"

#include "core/brand/brandconfig.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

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

/// One probe's limits, one per phase: connecting (until the TLS handshake
/// is done, or for plain http until the request is out), sending (until the
/// request is written) and receiving (until the status line and headers are
/// in). A phase that runs out aborts the probe, so a host that accepts the
/// connection and then trickles its answer cannot keep a probe alive.
class ProbeWatch : public QObject
{
public:
    ProbeWatch(QNetworkReply *reply, std::chrono::milliseconds limit)
        : QObject(reply)
        , m_limit(limit)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, reply, &QNetworkReply::abort);
        connect(reply, &QNetworkReply::encrypted, this, [this] { next(Phase::Send); });
        connect(reply, &QNetworkReply::requestSent, this, [this] { next(Phase::Receive); });
        // A redirect starts the next request's phases afresh.
        connect(reply, &QNetworkReply::redirected, this, [this] {
            m_phase = Phase::Connect;
            m_timer.start(m_limit);
        });
        connect(reply, &QNetworkReply::finished, this, [this] { m_timer.stop(); });
        m_timer.start(m_limit);
    }

    /// The answer's status is in: no limit applies any more.
    void stop() { m_timer.stop(); }

private:
    enum class Phase { Connect, Send, Receive };

    void next(Phase phase)
    {
        if (phase <= m_phase)
            return;
        m_phase = phase;
        m_timer.start(m_limit);
    }

    std::chrono::milliseconds m_limit;
    QTimer m_timer;
    Phase m_phase = Phase::Connect;
};

/// The status of a final answer (not a redirect Qt is about to follow), or 0.
int finalStatus(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return 0;
    const int code = status.toInt();
    const bool followed = code >= 300 && code < 400 && reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
    return followed ? 0 : code;
}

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
        // The probe keeps its own per-phase limits; Qt's single transfer
        // time-out restarts on every byte.
        request.setTransferTimeout(0);
        QNetworkReply *reply = m_http->get(request);
        auto *watch = new ProbeWatch(reply, m_options.perProbe);
        auto counted = std::make_shared<bool>(false);
        auto judge = [race, reply, counted](bool ok) {
            if (*counted)
                return;
            *counted = true;
            if (ok)
                race->settle(true);
            else if (--race->remaining == 0)
                race->settle(false);
        };
        // The status decides as soon as it is in; the body is not needed.
        connect(reply, &QNetworkReply::metaDataChanged, race, [reply, watch, judge] {
            const int status = finalStatus(reply);
            if (status <= 0)
                return;
            watch->stop();
            judge(status < 500);
            // Dropped once Qt is done with this signal; a short answer has
            // finished by then.
            QTimer::singleShot(0, reply, [reply] {
                if (!reply->isFinished())
                    reply->abort();
            });
        });
        connect(reply, &QNetworkReply::finished, race, [race, reply, judge] {
            judge(answered(reply));
            reply->deleteLater();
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
    if (m_backend) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this, &LinkMonitor::linksChanged);
        // Wired to wireless with the same reachability is a new network too:
        // the server may be reachable on one and not on the other.
        connect(QNetworkInformation::instance(), &QNetworkInformation::transportMediumChanged, this, &LinkMonitor::linksChanged);
    } else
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
