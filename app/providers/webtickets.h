#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velk
{

class ApiClient;

/// One-time signed-in addresses of the school's web pages for the embedded
/// web views: asked of the server for the current session, moved onto the
/// brand's web host, and refused unless they are http(s) addresses.
class WebTickets
{
public:
    explicit WebTickets(ApiClient &api);

    /// The one-time address moved onto the brand's web host, or nothing.
    QCoro::Task<std::optional<QString>> issue(QString page);

    /// A ticket address the web view may load: an http or https address
    /// with a host and nothing a header or an address has no place for.
    static bool isUsableAddress(const QString &address);

private:
    ApiClient &m_api;
};

} // namespace velk
