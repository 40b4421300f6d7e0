#pragma once

#include "core/brand/brandconfig.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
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

enum class WebPermission { Camera, Microphone, Location };

// ---- Texts -----------------------------------------------------------------

namespace WebTexts
{
/// While the ticket is fetched.
QString loading();
/// No ticket came back, or the site kept signing the view out.
QString ticketFailed();
/// The main frame's page failed to load.
QString pageFailed();
/// The question before a page may use the camera, microphone or location.
QString permissionTitle(WebPermission permission);
QString permissionQuestion(WebPermission permission, const QString &host);
QString permissionAllow();
QString permissionDeny();
} // namespace WebTexts

// ---- Where an address goes -------------------------------------------------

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

/// Whether a view showing `currentUrl` is on the menu page (no address or an
/// empty one counts as yes).
bool isOnMenuApp(const std::optional<QString> &currentUrl);

// ---- Ticket preparation ----------------------------------------------------

/// Fetches one-time signed-in addresses: the session controller's web ticket.
class WebTicketSource
{
public:
    virtual ~WebTicketSource() = default;
    /// The signed-in address of `page`, or nothing.
    virtual QCoro::Task<std::optional<QString>> webTicket(const QString &page) = 0;
    /// The session scope a ticket asked for now belongs to: "guest" when no
    /// session would sign it, empty when the source cannot tell. Read from
    /// the session itself, which may be ahead of the scope notifications.
    virtual QString sessionScope() const { return {}; }
};

/// The session scope without a session.
QString guestScope();

/// Counts loads that end on the logged-out home in a row, in ticket mode.
/// A few new tickets are fetched; then the view gives up and shows its error
/// with the retry, so that a site that keeps signing the view out does not
/// loop for ever.
class LoggedOutHomeReloads
{
public:
    static constexpr int limit = 3;
    enum class Verdict { Nothing, FetchNewTicket, GiveUp };

    Verdict loadStopped(const QString &address, bool ticketMode);
    void reset() { m_count = 0; }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

/// The view's preparation: ticket or direct address, the loading and error
/// displays, and the generation that names the native view. Only the newest
/// preparation decides the address: a ticket that arrives after another
/// preparation started is dropped.
class WebPreparation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the web view")
    Q_PROPERTY(bool preparing READ isPreparing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString resolvedUrl READ resolvedUrl NOTIFY changed)
    Q_PROPERTY(int generation READ generation NOTIFY changed)
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY changed)

public:
    explicit WebPreparation(WebTicketSource &source, QObject *parent = nullptr);

    bool isPreparing() const { return m_preparing; }
    QString errorText() const { return m_error; }
    QString resolvedUrl() const { return m_resolved; }
    int generation() const { return m_generation; }
    /// The native view's identity: path, "-", generation.
    QString viewKey() const { return m_path + QLatin1Char('-') + QString::number(m_generation); }
    bool isTicketMode() const { return m_url.isEmpty(); }
    int loggedOutReloads() const { return m_reloads.count(); }

    /// The view's parameters. The first call, and every call that changes
    /// one of them, prepares.
    QCoro::Task<> configure(const QString &path, const QString &url, bool desktopMode);
    /// Prepares again: the session's reload and the error display's retry.
    QCoro::Task<> prepare();
    Q_INVOKABLE void reloadSession();
    Q_INVOKABLE void retry() { reloadSession(); }

    /// A notification of the session scope. The first one only records it.
    /// A change prepares again unless the view already shows, or is already
    /// preparing, a ticket of that very session (the scope may catch up with
    /// a sign-in after the view started); a change to "guest" prepares
    /// nothing and drops a ticket still on its way.
    Q_INVOKABLE void scopeNotified(const QString &scope);
    /// The session the current or running preparation is for.
    std::optional<QString> preparedScope() const { return m_preparedScope; }

    /// A main-frame load started: the error display goes away.
    Q_INVOKABLE void loadStarted();
    /// A load failed; only the main frame's failures count.
    Q_INVOKABLE void loadFailed(bool mainFrame);
    /// A load ended on `address`: a logged-out home fetches a new ticket, a
    /// bounded number of times in a row.
    QCoro::Task<> loadStopped(const QString &address);
    Q_INVOKABLE void loadStoppedAt(const QString &address);

Q_SIGNALS:
    void changed();

private:
    enum class Reason { Fresh, LoggedOut };
    QCoro::Task<> run(Reason reason);
    void setError(const QString &text);

    WebTicketSource &m_source;
    QString m_path;
    QString m_url;
    bool m_desktopMode = false;
    bool m_configured = false;
    bool m_preparing = true;
    QString m_error;
    QString m_resolved;
    int m_generation = 0;
    quint64 m_run = 0;
    LoggedOutHomeReloads m_reloads;
    std::optional<QString> m_scope;
    std::optional<QString> m_preparedScope;
};

// ---- Camera, microphone and location ---------------------------------------

/// Decides a page's request for camera, microphone or location. Only the
/// main frame of an http(s) page on one of the brand's hosts may have them,
/// and only after the user agreed; sub-frames and foreign pages never do.
/// The user's answers are kept per origin and permission for the view's life.
class WebPermissionPolicy
{
public:
    enum class Decision { Grant, Deny, Ask };

    explicit WebPermissionPolicy(BrandConfig brand = BrandRegistry::active());

    /// The permissions behind a device request: camera first, then microphone.
    static QList<WebPermission> devicePermissions(bool camera, bool microphone);
    /// scheme://host[:port], lower-cased; empty for an address that is no origin.
    static QString originKey(const QUrl &origin);

    /// Whether a page of `origin` in that frame may be asked about at all.
    bool mayRequest(const QUrl &origin, bool mainFrame) const;
    /// Grant when every permission was agreed to, Deny when the page may not
    /// have them or one was refused, Ask while one is unanswered.
    Decision decide(const QUrl &origin, bool mainFrame, const QList<WebPermission> &permissions) const;
    /// The permissions still to ask the user about, in order.
    QList<WebPermission> unanswered(const QUrl &origin, const QList<WebPermission> &permissions) const;
    /// The user's answer. Ignored for an origin that may not be asked.
    void remember(const QUrl &origin, WebPermission permission, bool agreed);

private:
    BrandConfig m_brand;
    QHash<QString, bool> m_answers;
};

// ---- For QML ---------------------------------------------------------------

/// The web rules as QML sees them.
class WebRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString desktopUserAgent READ desktopUserAgent CONSTANT)
    Q_PROPERTY(QString mobileUserAgent READ mobileUserAgent CONSTANT)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    Q_PROPERTY(QString ticketFailedText READ ticketFailedText CONSTANT)
    Q_PROPERTY(QString pageFailedText READ pageFailedText CONSTANT)

public:
    enum Navigation { Load = int(NavigationAction::Load), OpenExternally = int(NavigationAction::OpenExternally), Refuse = int(NavigationAction::Refuse) };
    Q_ENUM(Navigation)
    enum NewWindow {
        NewWindowIgnore = int(NewWindowAction::Ignore),
        NewWindowLoadHere = int(NewWindowAction::LoadHere),
        NewWindowHandToSystem = int(NewWindowAction::HandToSystem),
        NewWindowRefuse = int(NewWindowAction::Refuse),
    };
    Q_ENUM(NewWindow)

    explicit WebRules(QObject *parent = nullptr);

    static QString desktopUserAgent() { return velk::desktopUserAgent(); }
    static QString mobileUserAgent() { return velk::mobileUserAgent(); }
    static QString loadingText() { return WebTexts::loading(); }
    static QString ticketFailedText() { return WebTexts::ticketFailed(); }
    static QString pageFailedText() { return WebTexts::pageFailed(); }

    Q_INVOKABLE static QString userAgent(bool desktopMode) { return webViewMode(desktopMode).userAgent; }
    Q_INVOKABLE static int navigation(const QUrl &url, bool mainFrame) { return int(decideNavigation(url, mainFrame)); }
    Q_INVOKABLE static int newWindow(const QUrl &url) { return int(decideNewWindow(url)); }
    Q_INVOKABLE static bool downloadToSystem(const QUrl &url) { return handDownloadToSystem(url); }
    Q_INVOKABLE static bool menuAppUrl(const QString &address) { return isMenuAppUrl(address); }
    /// Whether a view showing `currentUrl` ("" before it shows any) is on the menu page.
    Q_INVOKABLE static bool onMenuApp(const QString &currentUrl) { return isOnMenuApp(currentUrl); }
    Q_INVOKABLE static bool loggedOutHome(const QString &address) { return looksLikeLoggedOutHome(address); }
};

/// The permission answers of one view, for QML: permissions are
/// `Camera`, `Microphone`, `Location`.
class WebPermissions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    enum Permission { Camera = int(WebPermission::Camera), Microphone = int(WebPermission::Microphone), Location = int(WebPermission::Location) };
    Q_ENUM(Permission)
    enum Decision {
        Grant = int(WebPermissionPolicy::Decision::Grant),
        Deny = int(WebPermissionPolicy::Decision::Deny),
        Ask = int(WebPermissionPolicy::Decision::Ask)
    };
    Q_ENUM(Decision)

    explicit WebPermissions(QObject *parent = nullptr);

    /// The brand whose hosts may ask; forgets every answer.
    void setBrand(BrandConfig brand);
    WebPermissionPolicy &policy() { return m_policy; }

    /// Asks the user about one permission for a page: agreed, refused, or
    /// nothing when the question was dismissed.
    using Asker = std::function<QCoro::Task<std::optional<bool>>(WebPermission permission)>;
    /// A page's request for `permissions`: granted when every one was agreed
    /// to, now or earlier. Unanswered ones are asked in order and the
    /// answers kept; a dismissed question refuses only this request, and so
    /// does the end of this object while a question is open.
    QCoro::Task<bool> request(QUrl origin, bool mainFrame, QList<WebPermission> permissions, Asker ask);

    /// The permissions behind a native view's feature request, by the name
    /// of the engine's feature ("MediaAudioCapture", "MediaVideoCapture",
    /// "MediaAudioVideoCapture", "Geolocation"); none for any other feature.
    static QList<WebPermission> ofFeature(QByteArrayView feature);

    /// For a device request (camera and/or microphone) or a location request.
    Q_INVOKABLE int decide(const QUrl &origin, bool mainFrame, bool camera, bool microphone, bool location) const;
    /// The next permission to ask the user about, or -1.
    Q_INVOKABLE int nextQuestion(const QUrl &origin, bool camera, bool microphone, bool location) const;
    Q_INVOKABLE void remember(const QUrl &origin, int permission, bool agreed);

private:
    static QList<WebPermission> collect(bool camera, bool microphone, bool location);
    WebPermissionPolicy m_policy;
};

} // namespace velk
