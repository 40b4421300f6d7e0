#include "webpreparation.h"

#include "core/config/appconfig.h"
#include "webnavigation.h"

#include <QLoggingCategory>
#include <QPointer>

namespace velk
{

Q_LOGGING_CATEGORY(lcWeb, "velk.web")

QString WebTexts::loading()
{
    return QStringLiteral("در حال ورود به سامانه...");
}
QString WebTexts::ticketFailed()
{
    return QStringLiteral("اتصال به سامانه برقرار نشد. اینترنت خود را بررسی کنید");
}
QString WebTexts::pageFailed()
{
    return QStringLiteral("صفحه بارگذاری نشد. اتصال اینترنت را بررسی کنید");
}

LoggedOutHomeReloads::Verdict LoggedOutHomeReloads::loadStopped(const QString &address, bool ticketMode)
{
    if (address.isEmpty() || !ticketMode)
        return Verdict::Nothing;
    if (looksLikeLoggedOutHome(address)) {
        if (m_count >= limit)
            return Verdict::GiveUp;
        ++m_count;
        return Verdict::FetchNewTicket;
    }
    // The ticket address itself is only the way in; a real page ends the run.
    if (!isLoginOrTicketUrl(address))
        m_count = 0;
    return Verdict::Nothing;
}

WebPreparation::WebPreparation(WebTicketSource &source, QUrl webBase, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_webBase(std::move(webBase))
{
}

QCoro::Task<> WebPreparation::configure(const QString &path, const QString &url, bool desktopMode)
{
    if (m_configured && path == m_path && url == m_url && desktopMode == m_desktopMode)
        co_return;
    m_configured = true;
    m_path = path;
    m_url = url;
    m_desktopMode = desktopMode;
    co_await run(Reason::Fresh);
}

QCoro::Task<> WebPreparation::prepare()
{
    return run(Reason::Fresh);
}

void WebPreparation::reloadSession()
{
    prepare();
}

QString guestScope()
{
    return QStringLiteral("guest");
}

void WebPreparation::scopeNotified(const QString &scope)
{
    const std::optional<QString> previous = m_scope;
    m_scope = scope;
    if (!previous || *previous == scope)
        return;
    if (scope == guestScope()) {
        // The session ended: its views are on their way out and must not
        // ask for anything with a token that no longer counts. A ticket
        // still on its way belongs to the ended session.
        if (m_preparing)
            ++m_run;
        m_preparedScope = scope;
        return;
    }
    if (m_preparedScope && *m_preparedScope == scope)
        return;
    reloadSession();
}

QCoro::Task<> WebPreparation::run(Reason reason)
{
    const quint64 runId = ++m_run;
    if (reason == Reason::Fresh)
        m_reloads.reset();
    m_preparing = true;
    m_error.clear();
    m_preparedScope = m_source.sessionScope();
    Q_EMIT changed();

    if (!m_url.isEmpty()) {
        const QString address = AppConfig::rewriteToBrandWeb(m_url);
        m_preparing = false;
        if (!isLoadableAddress(address)) {
            qCInfo(lcWeb) << "refused to open an address that is no web page";
            m_error = WebTexts::pageFailed();
            Q_EMIT changed();
            co_return;
        }
        m_resolved = address;
        ++m_generation;
        Q_EMIT changed();
        co_return;
    }

    if (m_preparedScope == guestScope()) {
        // No session signs a ticket: asking would only be refused. A later
        // session's scope prepares again.
        qCDebug(lcWeb) << "no session to ask a ticket for";
        co_return;
    }

    QPointer<WebPreparation> self(this);
    WebTicketSource &source = m_source;
    const QString page = m_path;
    std::optional<QString> address;
    try {
        address = co_await source.webTicket(page);
    } catch (const std::exception &e) {
        qCDebug(lcWeb) << "ticket request failed:" << e.what();
        address.reset();
    }
    if (!self)
        co_return;
    if (runId != m_run) {
        // A newer preparation (an account switch, a retry) started while this
        // ticket was on its way: its session is not the one on screen.
        qCDebug(lcWeb) << "dropping the ticket of an older preparation";
        co_return;
    }
    m_preparing = false;
    if (!address || !isTicketAddressFor(*address, m_webBase)) {
        // Never the address itself: it holds the one-time sign-in.
        if (address && isLoadableAddress(*address))
            qCWarning(lcWeb) << "refused a ticket for another host than the web base's";
        else if (address && !address->isEmpty())
            qCInfo(lcWeb) << "refused a ticket that is no web address";
        m_error = WebTexts::ticketFailed();
        Q_EMIT changed();
        co_return;
    }
    m_resolved = *address;
    ++m_generation;
    Q_EMIT changed();
}

void WebPreparation::setError(const QString &text)
{
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT changed();
}

void WebPreparation::loadStarted()
{
    // A new load replaces a page that failed; a failed sign-in waits for the
    // retry, whatever the hidden page below it still does.
    if (m_error == WebTexts::pageFailed())
        setError(QString());
}

void WebPreparation::loadFailed(bool mainFrame)
{
    if (mainFrame)
        setError(WebTexts::pageFailed());
}

QCoro::Task<> WebPreparation::loadStopped(const QString &address)
{
    switch (m_reloads.loadStopped(address, isTicketMode())) {
    case LoggedOutHomeReloads::Verdict::Nothing:
        co_return;
    case LoggedOutHomeReloads::Verdict::FetchNewTicket:
        co_await run(Reason::LoggedOut);
        co_return;
    case LoggedOutHomeReloads::Verdict::GiveUp:
        qCDebug(lcWeb) << "the site keeps showing its signed-out home; giving up until a retry";
        ++m_run; // a ticket still on its way must not replace the error
        m_preparing = false;
        setError(WebTexts::ticketFailed());
        co_return;
    }
}

void WebPreparation::loadStoppedAt(const QString &address)
{
    loadStopped(address);
}

} // namespace velk
