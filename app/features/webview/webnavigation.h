#pragma once

#include "core/brand/brandconfig.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The active brand as the web views see it: its web base is where the
/// client's server actually is (the API base's parent), so that the
/// development web base, and a test's local server, decide which loopback
/// address counts as the brand's own.
BrandConfig brandServedFrom(const QUrl &apiBase);

// ---- Settings of the native view ------------------------------------------

/// How the native view presents itself: the agent it sends and whether it
/// asks for desktop pages.
struct WebViewMode {
    QString userAgent;
    bool desktopContent = false;
    bool scrollBars = false;
};

QString desktopUserAgent();
QString mobileUserAgent();
WebViewMode webViewMode(bool desktopMode);

// ---- Where an address goes -------------------------------------------------

/// "http" or "https" (`scheme` lower-cased).
bool isWebScheme(const QString &scheme);

/// The schemes of messaging and telephone links, always handed to the
/// system: "tel", "mailto", "sms", "whatsapp", "intent".
const QStringList &systemLinkSchemes();

enum class NavigationAction {
    /// Let the view load it.
    Load,
    /// Cancel it in the view; open it in the system's default application
    /// when the opener can.
    OpenExternally,
    /// Cancel it; nothing opens it.
    Refuse,
};

/// The rule for every navigation the page starts. Addresses of the brand's
/// hosts stay in the view, foreign http(s) main-frame addresses and the
/// system link schemes go to the system. Schemes the view has no business
/// with (file:, qrc:, custom protocol handlers) are refused rather than left
/// to the engine, which would hand unknown schemes to the desktop itself.
NavigationAction decideNavigation(const QUrl &url, bool mainFrame, const BrandConfig &brand = BrandRegistry::active());

enum class NewWindowAction {
    /// Nothing to do (no address).
    Ignore,
    /// Load it in this same view.
    LoadHere,
    /// Hand it to the system's default application without asking first.
    HandToSystem,
    /// Drop it.
    Refuse,
};

/// The rule for a page's request for a new window. No new window is ever
/// created.
NewWindowAction decideNewWindow(const QUrl &url, const BrandConfig &brand = BrandRegistry::active());

/// Whether a download's address goes to the system's default application
/// (when the opener can open it). Nothing is downloaded inside the view;
/// only http(s) addresses leave it.
bool handDownloadToSystem(const QUrl &url);

// ---- The link script ------------------------------------------------------

/// Runs on every page: links meant for a new window ("_blank", "_new") open
/// in the same view instead, where the navigation rule decides where they go.
/// It installs itself once per page.
QString linkScriptSource();

// ---- Address tests ---------------------------------------------------------

/// A sign-in or ticket address: the lower-cased text holds "token=",
/// "autologin", "ticket=" or "weblogin".
bool isLoginOrTicketUrl(const QString &address);

/// The site's logged-out home: not a sign-in or ticket address, a path
/// ending in "/index.php" or "/", and no query parameters.
bool looksLikeLoggedOutHome(const QString &address);

/// The systems menu page: a sign-in or ticket address, an address that
/// cannot be parsed, or a path holding "menuapp.php" or ending in "/menuapp".
bool isMenuAppUrl(const QString &address);

/// Whether the view may start on `address`: an http or https address with a
/// host and no control characters. A script, file or other address would
/// run or open in the view's empty page before any navigation rule sees it.
bool isLoadableAddress(const QString &address);

/// Whether a ticket may start the view: a loadable address on the web
/// base's own origin (same scheme, host and port). A ticket for any other
/// host would carry the one-time sign-in there.
bool isTicketAddressFor(const QString &address, const QUrl &webBase);

/// Whether a load that the engine reports failed with `errorDomain` (a
/// QWebEngineLoadingInfo::ErrorDomain) is a real failure. An HTTP error
/// status is not: the server's own page for it shows, as any page does.
bool isRealLoadFailure(int errorDomain);

/// Whether a view showing `currentUrl` is on the menu page (no address or an
/// empty one counts as yes).
bool isOnMenuApp(const std::optional<QString> &currentUrl);

// ---- For QML ---------------------------------------------------------------

/// The address tests the web view's QML asks.
class WebNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WebNavigation(QObject *parent = nullptr);

    Q_INVOKABLE static bool menuAppUrl(const QString &address) { return isMenuAppUrl(address); }
    /// Whether a view showing `currentUrl` ("" before it shows any) is on the menu page.
    Q_INVOKABLE static bool onMenuApp(const QString &currentUrl) { return isOnMenuApp(currentUrl); }
};

} // namespace velk
