/*
 * Holds the stateless rules the web views apply to each event: whether a navigation, new-window
 * request or download stays in the view, goes to the system or is refused, which addresses count
 * as sign-in, menu or logged-out pages, and how the view presents itself. decideNavigation and
 * decideNewWindow sort schemes into the same three groups (web, in-page and system link) but treat
 * them differently. brandServedFrom builds the brand whose host test these rules consult, and
 * WebNavigation exposes two of the address tests to QML.
 */
#include "webnavigation.h"

#include <QWebEngineLoadingInfo>

#include <QUrlQuery>

namespace velk
{

namespace
{

// Schemes the engine handles itself without leaving the view; everything a
// page builds in memory uses them.
bool isInPageScheme(const QString &scheme)
{
    return scheme == QStringLiteral("about") || scheme == QStringLiteral("data") || scheme == QStringLiteral("blob");
}

bool isAllowedWebHost(const QUrl &url, const BrandConfig &brand)
{
    // An empty host counts as the brand's own in the host test; an http(s)
    // address always has one, so this only guards odd input.
    return !url.host().isEmpty() && brand.isAllowedUrl(url);
}

} // namespace

bool isWebScheme(const QString &scheme)
{
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

QString desktopUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Safari/537.36");
}

QString mobileUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Mobile Safari/537.36");
}

WebViewMode webViewMode(bool desktopMode)
{
    // Desktop mode turns on both desktop content and scroll bars; mobile mode turns both off.
    if (desktopMode)
        return { desktopUserAgent(), true, true };
    return { mobileUserAgent(), false, false };
}

QString linkScriptSource()
{
    // The listener is registered in the capture phase, so it sees the click before the page's own
    // handlers can stop it. Empty, fragment-only and javascript: links are left to the page, and
    // the window flag keeps a second injection from adding another listener.
    return QStringLiteral(R"JS((function () {
    if (window.__velkNavFixed)
        return;
    window.__velkNavFixed = true;
    document.addEventListener('click', function (event) {
        var start = event.target;
        if (start && start.nodeType !== 1)
            start = start.parentElement;
        var link = start && start.closest ? start.closest('a') : null;
        if (!link || !link.href)
            return;
        var written = link.getAttribute('href') || '';
        if (written === '' || written.charAt(0) === '#' || written.toLowerCase().indexOf('javascript:') === 0)
            return;
        var target = (link.getAttribute('target') || '').toLowerCase();
        if (target === '_blank' || target === '_new') {
            event.preventDefault();
            event.stopPropagation();
            window.location.href = link.href;
        }
    }, true);
})();)JS");
}

const QStringList &systemLinkSchemes()
{
    static const QStringList schemes { QStringLiteral("tel"), QStringLiteral("mailto"), QStringLiteral("sms"), QStringLiteral("whatsapp"),
        QStringLiteral("intent") };
    return schemes;
}

NavigationAction decideNavigation(const QUrl &url, bool mainFrame, const BrandConfig &brand)
{
    // An empty address is loaded here, while decideNewWindow ignores it.
    if (url.isEmpty())
        return NavigationAction::Load;
    const QString scheme = url.scheme().toLower();
    if (!mainFrame) {
        // Frames inside the page stay in it, but may not reach the desktop
        // through a scheme the engine would hand over.
        return isWebScheme(scheme) || isInPageScheme(scheme) ? NavigationAction::Load : NavigationAction::Refuse;
    }
    // System link schemes are tested first, so a mailto: link in the main frame opens externally,
    // while the same link from a sub-frame was refused above.
    if (systemLinkSchemes().contains(scheme))
        return NavigationAction::OpenExternally;
    if (isInPageScheme(scheme))
        return NavigationAction::Load;
    if (!isWebScheme(scheme))
        return NavigationAction::Refuse;
    // Example: an https address on a host outside the brand opens externally; an http(s) address
    // with no host is loaded.
    if (url.host().isEmpty() || brand.isAllowedUrl(url))
        return NavigationAction::Load;
    return NavigationAction::OpenExternally;
}

NewWindowAction decideNewWindow(const QUrl &url, const BrandConfig &brand)
{
    if (url.isEmpty())
        return NewWindowAction::Ignore;
    const QString scheme = url.scheme().toLower();
    // Unlike decideNavigation, an http(s) address with an empty host goes to the system here
    // rather than loading.
    if (isWebScheme(scheme))
        return isAllowedWebHost(url, brand) ? NewWindowAction::LoadHere : NewWindowAction::HandToSystem;
    if (systemLinkSchemes().contains(scheme))
        return NewWindowAction::HandToSystem;
    // about:blank and its kind: a window to write into, which we never make.
    if (isInPageScheme(scheme))
        return NewWindowAction::Ignore;
    return NewWindowAction::Refuse;
}

bool handDownloadToSystem(const QUrl &url)
{
    return url.isValid() && isWebScheme(url.scheme().toLower()) && !url.host().isEmpty();
}

bool isLoginOrTicketUrl(const QString &address)
{
    const QString lower = address.toLower();
    // The words are searched anywhere in the address, in the path as well as the query.
    return lower.contains(QStringLiteral("token=")) || lower.contains(QStringLiteral("autologin")) || lower.contains(QStringLiteral("ticket="))
        || lower.contains(QStringLiteral("weblogin"));
}

bool looksLikeLoggedOutHome(const QString &address)
{
    if (isLoginOrTicketUrl(address))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString path = url.path().toLower();
    // Example: paths /index.php and / pass, and then a query such as ?x=1 fails the next test;
    // /page.php fails here, and an address with no path at all fails too.
    if (!path.endsWith(QStringLiteral("/index.php")) && !path.endsWith(QLatin1Char('/')))
        return false;
    return QUrlQuery(url).queryItems().isEmpty();
}

bool isMenuAppUrl(const QString &address)
{
    // Sign-in and unparsable addresses count as the menu.
    if (isLoginOrTicketUrl(address))
        return true;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return true;
    const QString path = url.path().toLower();
    return path.contains(QStringLiteral("menuapp.php")) || path.endsWith(QStringLiteral("/menuapp"));
}

bool isLoadableAddress(const QString &address)
{
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && isWebScheme(url.scheme().toLower()) && !url.host().isEmpty();
}

bool isTicketAddressFor(const QString &address, const QUrl &webBase)
{
    if (!isLoadableAddress(address) || !webBase.isValid())
        return false;
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == webBase.scheme().toLower() && url.host().toLower() == webBase.host().toLower() && url.port(defaultPort) == webBase.port(defaultPort);
}

bool isRealLoadFailure(int errorDomain)
{
    // Every other error domain counts as a real failure.
    return errorDomain != QWebEngineLoadingInfo::HttpStatusCodeDomain;
}

bool isOnMenuApp(const std::optional<QString> &currentUrl)
{
    if (!currentUrl || currentUrl->isEmpty())
        return true;
    return isMenuAppUrl(*currentUrl);
}

BrandConfig brandServedFrom(const QUrl &apiBase)
{
    BrandConfig brand = BrandRegistry::active();
    const QUrl webBase = apiBase.resolved(QUrl(QStringLiteral("..")));
    if (webBase.isValid() && !webBase.host().isEmpty())
        brand.webBase = webBase.toString();
    return brand;
}

WebNavigation::WebNavigation(QObject *parent)
    : QObject(parent)
{
}

} // namespace velk
