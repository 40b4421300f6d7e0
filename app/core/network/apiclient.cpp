#include "core/network/apiclient.h"

#include "core/brand/brandconfig.h"

#include <QNetworkAccessManager>

// The transport is being written; this keeps the skeleton linking.
namespace velk {

struct CancelToken::State {
    bool cancelled = false;
    std::function<void()> listener;
};

CancelToken::CancelToken()
    : m_state(std::make_shared<State>())
{
}
void CancelToken::cancel() const
{
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    if (auto listener = std::move(m_state->listener))
        listener();
}
bool CancelToken::isCancelled() const { return m_state->cancelled; }
void CancelToken::onCancel(std::function<void()> callback) const
{
    if (m_state->cancelled) {
        if (callback)
            callback();
        return;
    }
    m_state->listener = std::move(callback);
}

ApiClient::ApiClient(QObject *parent, QUrl apiBase, ApiTimeouts timeouts)
    : QObject(parent)
    , m_http(new QNetworkAccessManager(this))
    , m_apiBase(apiBase.isEmpty() ? QUrl(BrandRegistry::byId().apiBase()) : std::move(apiBase))
    , m_timeouts(timeouts)
{
}

ApiClient::~ApiClient() = default;

void ApiClient::configure(UnauthorizedHook onUnauthorized, TokenSource tokenSource)
{
    m_onUnauthorized = std::move(onUnauthorized);
    m_tokenSource = std::move(tokenSource);
}

QCoro::Task<Json> ApiClient::call(QString, QString, CallOptions)
{
    throw ApiException(ApiTexts::generic);
    co_return Json::object();
}

QCoro::Task<Json> ApiClient::upload(std::vector<std::pair<QString, QString>>, QString, QString, CancelToken, Progress)
{
    throw ApiException(ApiTexts::generic);
    co_return Json::object();
}

} // namespace velk
