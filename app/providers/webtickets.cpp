/*
 * Asks the server's auth.php web_ticket action for a one-time address for a page. The address is
 * moved onto the brand's web host with AppConfig::rewriteToBrandWeb, and it is returned only if
 * isUsableAddress() accepts it. Empty addresses, addresses that are not header-safe, and any
 * exception yield nullopt.
 */
#include "providers/webtickets.h"

#include "core/config/appconfig.h"
#include "core/network/apiclient.h"
#include "core/network/json.h"
#include "models/session.h"

#include <QLoggingCategory>
#include <QUrl>

// The session controller's category: tickets are part of the sign-in.
Q_LOGGING_CATEGORY(lcTickets, "velk.auth")

namespace velk
{

WebTickets::WebTickets(ApiClient &api)
    : m_api(api)
{
}

bool WebTickets::isUsableAddress(const QString &address)
{
    if (address.isEmpty() || !isHeaderSafeText(address))
        return false;
    // StrictMode makes QUrl treat stray characters as invalid instead of correcting them, so
    // isValid() fails on such text.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !url.host().isEmpty();
}

QCoro::Task<std::optional<QString>> WebTickets::issue(QString page)
{
    try {
        Json body = Json::object();
        body["page"] = toStd(page);
        CallOptions options { .body = std::move(body) };
        const Json data = co_await m_api.call(QStringLiteral("auth.php"), QStringLiteral("web_ticket"), std::move(options));
        const QString url = J::str(J::at(data, "url"));
        // The text is checked before the rewrite as well as after it, so a bad reply is refused
        // before AppConfig sees it.
        if (url.isEmpty() || !isHeaderSafeText(url))
            co_return std::nullopt;
        const QString address = AppConfig::rewriteToBrandWeb(url);
        if (!isUsableAddress(address)) {
            qCInfo(lcTickets) << "refused a web ticket that is no http(s) address";
            co_return std::nullopt;
        }
        co_return address;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace velk
