/*
 * Decides what the app's web views may load and do. Plain rule functions sort addresses by scheme
 * and by the brand's allowed hosts into load here, hand to the system or refuse, and they
 * recognise sign-in, logged-out home and menu addresses. WebPreparation turns a view's path or
 * direct URL into the address it shows. Each run bumps a run counter so that only the newest run's
 * ticket is applied, and a success bumps the generation behind viewKey. LoggedOutHomeReloads
 * bounds how many fresh tickets are fetched when the site keeps landing on its signed-out home.
 * WebPermissionPolicy keeps per-origin answers for camera, microphone and location, and
 * WebPermissions drives it for QML, asking open permissions one at a time.
 */
#include "webrules.h"

#include "core/config/appconfig.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

namespace velk
{

Q_LOGGING_CATEGORY(lcWeb, "velk.web")

namespace
{

// Compares exactly, so every caller in this file passes a scheme already lower-cased with
// toLower().
bool isWebScheme(const QString &scheme)
{
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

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

QString desktopUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Safari/537.36");
}

QString mobileUserAgent()
{
    return QStringLiteral("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/135.0.0.0 Mobile Safari/537.36");
}

// Desktop mode turns on both desktopContent and scrollBars with the desktop agent; mobile mode
// turns both off with the mobile agent.
WebViewMode webViewMode(bool desktopMode)
{
    if (desktopMode)
        return { desktopUserAgent(), true, true };
    return { mobileUserAgent(), false, false };
}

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

// A value outside the three enumerators falls through the switch to an empty title.
QString WebTexts::permissionTitle(WebPermission permission)
{
    switch (permission) {
    case WebPermission::Camera:
        return QStringLiteral("دسترسی به دوربین");
    case WebPermission::Microphone:
        return QStringLiteral("دسترسی به میکروفون");
    case WebPermission::Location:
        return QStringLiteral("دسترسی به موقعیت مکانی");
    }
    return {};
}

QString WebTexts::permissionQuestion(WebPermission permission, const QString &host)
{
    QString what;
    switch (permission) {
    case WebPermission::Camera:
        what = QStringLiteral("دوربین");
        break;
    case WebPermission::Microphone:
        what = QStringLiteral("میکروفون");
        break;
    case WebPermission::Location:
        what = QStringLiteral("موقعیت مکانی");
        break;
    }
    // %1 takes the host and %2 the permission's name; for a value outside the enum the name stays
    // empty.
    return QStringLiteral("صفحه‌ی %1 می‌خواهد از %2 شما استفاده کند. اجازه می‌دهید؟").arg(host, what);
}

QString WebTexts::permissionAllow()
{
    return QStringLiteral("اجازه می‌دهم");
}

QString WebTexts::permissionDeny()
{
    return QStringLiteral("اجازه نمی‌دهم");
}

// The listener is added in the capture phase (third argument true), so it sees the click before
// the page's own handlers. A text node is lifted to its parent element before closest('a'). Empty,
// fragment-only and javascript: hrefs are left alone. A "_blank" or "_new" target is replaced by
// assigning link.href, the resolved absolute address, to window.location, so the navigation rule
// then judges it as a main-frame load. The window flag keeps a second injection into the same page
// from adding a second listener.
QString linkScriptSource()
{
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

// Built once on the first call; callers compare lower-cased schemes against it, so its entries are
// lower case.
const QStringList &systemLinkSchemes()
{
    static const QStringList schemes { QStringLiteral("tel"), QStringLiteral("mailto"), QStringLiteral("sms"), QStringLiteral("whatsapp"),
        QStringLiteral("intent") };
    return schemes;
}

// The checks run in order and the first match wins. For example, an https address on a foreign
// host loads inside a sub-frame, but in the main frame it reaches the last line and goes to the
// system. An empty URL loads, so the view's own blank start is never cancelled.
NavigationAction decideNavigation(const QUrl &url, bool mainFrame, const BrandConfig &brand)
{
    if (url.isEmpty())
        return NavigationAction::Load;
    const QString scheme = url.scheme().toLower();
    if (!mainFrame) {
        // Frames inside the page stay in it, but may not reach the desktop
        // through a scheme the engine would hand over.
        return isWebScheme(scheme) || isInPageScheme(scheme) ? NavigationAction::Load : NavigationAction::Refuse;
    }
    // System schemes are tested before the in-page and web tests, so a main-frame tel: or mailto:
    // link opens externally instead of being refused.
    if (systemLinkSchemes().contains(scheme))
        return NavigationAction::OpenExternally;
    if (isInPageScheme(scheme))
        return NavigationAction::Load;
    if (!isWebScheme(scheme))
        return NavigationAction::Refuse;
    // An http(s) address with no host loads here; only a host outside the brand's sends the
    // address out.
    if (url.host().isEmpty() || brand.isAllowedUrl(url))
        return NavigationAction::Load;
    return NavigationAction::OpenExternally;
}

// Unlike decideNavigation, an http(s) address with an empty host is handed to the system rather
// than loaded, because isAllowedWebHost rejects empty hosts.
NewWindowAction decideNewWindow(const QUrl &url, const BrandConfig &brand)
{
    if (url.isEmpty())
        return NewWindowAction::Ignore;
    const QString scheme = url.scheme().toLower();
    if (isWebScheme(scheme))
        return isAllowedWebHost(url, brand) ? NewWindowAction::LoadHere : NewWindowAction::HandToSystem;
    if (systemLinkSchemes().contains(scheme))
        return NewWindowAction::HandToSystem;
    // about:blank and its kind: a window to write into, which we never make.
    if (isInPageScheme(scheme))
        return NewWindowAction::Ignore;
    return NewWindowAction::Refuse;
}

// Needs a valid http(s) URL with a host; data:, blob: and every other scheme return false.
bool handDownloadToSystem(const QUrl &url)
{
    return url.isValid() && isWebScheme(url.scheme().toLower()) && !url.host().isEmpty();
}

// Substring match over the whole lower-cased text, query and fragment included, so "AutoLogin"
// anywhere in the path or query counts as much as a "ticket=" parameter.
bool isLoginOrTicketUrl(const QString &address)
{
    const QString lower = address.toLower();
    return lower.contains(QStringLiteral("token=")) || lower.contains(QStringLiteral("autologin")) || lower.contains(QStringLiteral("ticket="))
        || lower.contains(QStringLiteral("weblogin"));
}

// For example, a path ending in "/index.php" with no query is the logged-out home, but adding any
// query item rules it out. A bare host with an empty path is not one, while the same host with a
// trailing "/" is. A URL that strict parsing rejects is never one.
bool looksLikeLoggedOutHome(const QString &address)
{
    if (isLoginOrTicketUrl(address))
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString path = url.path().toLower();
    if (!path.endsWith(QStringLiteral("/index.php")) && !path.endsWith(QLatin1Char('/')))
        return false;
    return QUrlQuery(url).queryItems().isEmpty();
}

// Leans toward yes: sign-in addresses and addresses that strict parsing rejects both count as the
// menu page.
bool isMenuAppUrl(const QString &address)
{
    if (isLoginOrTicketUrl(address))
        return true;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return true;
    const QString path = url.path().toLower();
    return path.contains(QStringLiteral("menuapp.php")) || path.endsWith(QStringLiteral("/menuapp"));
}

// Control characters are rejected on the raw text before parsing. StrictMode then rejects text it
// cannot parse cleanly, and only a valid http(s) URL with a host passes.
bool isLoadableAddress(const QString &address)
{
    for (const QChar c : address) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && isWebScheme(url.scheme().toLower()) && !url.host().isEmpty();
}

bool isOnMenuApp(const std::optional<QString> &currentUrl)
{
    if (!currentUrl || currentUrl->isEmpty())
        return true;
    return isMenuAppUrl(*currentUrl);
}

// Example with limit 3: three logged-out-home stops in a row return FetchNewTicket as the count
// goes 1, 2, 3, and the fourth returns GiveUp with the count left at 3. A ticket address between
// those stops keeps the count; any other page resets it. An empty address or direct-URL mode
// changes nothing.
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

// The source is held by reference, so it has to outlive this object.
WebPreparation::WebPreparation(WebTicketSource &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
}

// After the first call, a call with the same three values does nothing, so rebinding the same
// properties never restarts a preparation. Here desktopMode is only stored and compared.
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

// Starts a Fresh run without awaiting it, so QML callers get no completion or result.
void WebPreparation::reloadSession()
{
    prepare();
}

QString guestScope()
{
    return QStringLiteral("guest");
}

// Example: after a first notification of "a", a notification of "b" does nothing when the last run
// already read "b" from sessionScope(), and reloads when that run read "a". A repeat of the
// current scope never reloads.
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
    // m_preparedScope was read from the source when the last run began, and the source can already
    // know a session that the notifications are only now reporting.
    if (m_preparedScope && *m_preparedScope == scope)
        return;
    reloadSession();
}

// Every call takes a new run id, and any later run, guest notification or give-up that bumps m_run
// makes this run's awaited ticket stale. A Fresh run clears the logged-out count, while a
// LoggedOut run keeps it so that the limit counts across refetches.
QCoro::Task<> WebPreparation::run(Reason reason)
{
    const quint64 runId = ++m_run;
    if (reason == Reason::Fresh)
        m_reloads.reset();
    m_preparing = true;
    m_error.clear();
    // Read before any await, so that a scope notification arriving during the fetch compares
    // against the session this run asked for.
    m_preparedScope = m_source.sessionScope();
    Q_EMIT changed();

    // Direct-URL mode never awaits: the address is rewritten, checked and applied before the first
    // co_return.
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
        // Bumping the generation changes viewKey even when the same address is set again.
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

    // The QPointer detects this object's destruction during the await. The source and page are
    // copied to locals so that the call reads no members after the object might be gone.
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
    // A missing ticket, or one that is not an http(s) address with a host, shows the ticket error.
    // The log line never includes the address.
    if (!address || !isLoadableAddress(*address)) {
        if (address && !address->isEmpty())
            qCInfo(lcWeb) << "refused a ticket that is no web address";
        m_error = WebTexts::ticketFailed();
        Q_EMIT changed();
        co_return;
    }
    m_resolved = *address;
    ++m_generation;
    Q_EMIT changed();
}

// Emits only on a real change, so repeated main-frame failures for the same page notify once.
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

// Runs synchronously up to the await in run, so the verdict and the count update happen before the
// caller continues.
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
        // The dropped run never reaches its own m_preparing = false, so without this line the
        // loading display would stay over the error.
        m_preparing = false;
        setError(WebTexts::ticketFailed());
        co_return;
    }
}

// Entry point for QML that does not wait for the task; on a FetchNewTicket verdict the started run
// finishes later.
void WebPreparation::loadStoppedAt(const QString &address)
{
    loadStopped(address);
}

WebPermissionPolicy::WebPermissionPolicy(BrandConfig brand)
    : m_brand(std::move(brand))
{
}

QList<WebPermission> WebPermissionPolicy::devicePermissions(bool camera, bool microphone)
{
    QList<WebPermission> list;
    if (camera)
        list.append(WebPermission::Camera);
    if (microphone)
        list.append(WebPermission::Microphone);
    return list;
}

QString WebPermissionPolicy::originKey(const QUrl &origin)
{
    const QString scheme = origin.scheme().toLower();
    const QString host = origin.host().toLower();
    if (!origin.isValid() || !isWebScheme(scheme) || host.isEmpty())
        return {};
    QString key = scheme + QStringLiteral("://") + host;
    const int port = origin.port();
    if (port != -1 && port != (scheme == QStringLiteral("https") ? 443 : 80))
        key += QLatin1Char(':') + QString::number(port);
    return key;
}

// Sub-frames, non-http(s) origins and hosts outside the brand are never asked, so decide denies
// them without looking at stored answers.
bool WebPermissionPolicy::mayRequest(const QUrl &origin, bool mainFrame) const
{
    return mainFrame && !originKey(origin).isEmpty() && m_brand.isAllowedUrl(origin);
}

namespace
{

// The key is the origin key, "|", then the enumerator's number; Camera's answer for an origin is
// stored under that origin's key followed by "|0".
QString answerKey(const QString &origin, WebPermission permission)
{
    return origin + QLatin1Char('|') + QString::number(int(permission));
}

} // namespace

// Example: camera agreed and microphone unanswered gives Ask. A refused camera gives Deny at once,
// whatever follows it. An empty list is always Deny.
WebPermissionPolicy::Decision WebPermissionPolicy::decide(const QUrl &origin, bool mainFrame, const QList<WebPermission> &permissions) const
{
    if (permissions.isEmpty() || !mayRequest(origin, mainFrame))
        return Decision::Deny;
    const QString key = originKey(origin);
    bool allAgreed = true;
    for (WebPermission permission : permissions) {
        const auto it = m_answers.constFind(answerKey(key, permission));
        if (it == m_answers.constEnd())
            allAgreed = false;
        else if (!it.value())
            return Decision::Deny;
    }
    return allAgreed ? Decision::Grant : Decision::Ask;
}

// Keeps the request's order, so a combined device request asks about the camera before the
// microphone.
QList<WebPermission> WebPermissionPolicy::unanswered(const QUrl &origin, const QList<WebPermission> &permissions) const
{
    QList<WebPermission> open;
    const QString key = originKey(origin);
    if (key.isEmpty())
        return open;
    for (WebPermission permission : permissions) {
        if (!m_answers.contains(answerKey(key, permission)))
            open.append(permission);
    }
    return open;
}

// Checked as a main frame, so an answer for an origin outside the brand or not http(s) is dropped.
// A later answer for the same key overwrites the earlier one.
void WebPermissionPolicy::remember(const QUrl &origin, WebPermission permission, bool agreed)
{
    if (!mayRequest(origin, true))
        return;
    m_answers.insert(answerKey(originKey(origin), permission), agreed);
}

WebRules::WebRules(QObject *parent)
    : QObject(parent)
{
}

WebPermissions::WebPermissions(QObject *parent)
    : QObject(parent)
{
}

// Replacing the whole policy drops every stored answer along with the old brand.
void WebPermissions::setBrand(BrandConfig brand)
{
    m_policy = WebPermissionPolicy(std::move(brand));
}

// origin and permissions are taken by value so that they live in the coroutine frame across the
// awaits. Each pass asks about the first open permission, stores the answer and decides again. A
// refusal turns into Deny on the next pass, and once every permission is agreed the result is
// Grant. Each stored answer removes one open permission, so there is at most one question per
// permission.
QCoro::Task<bool> WebPermissions::request(QUrl origin, bool mainFrame, QList<WebPermission> permissions, Asker ask)
{
    const QPointer<WebPermissions> self(this);
    for (;;) {
        const WebPermissionPolicy::Decision decision = m_policy.decide(origin, mainFrame, permissions);
        if (decision != WebPermissionPolicy::Decision::Ask)
            co_return decision == WebPermissionPolicy::Decision::Grant;
        const QList<WebPermission> open = m_policy.unanswered(origin, permissions);
        if (open.isEmpty())
            co_return false;
        const WebPermission permission = open.first();
        const std::optional<bool> answer = co_await ask(permission);
        // self is checked before m_policy is touched, because the object may have been destroyed
        // while the question was open.
        if (!self || !answer)
            co_return false;
        m_policy.remember(origin, permission, *answer);
    }
}

// Names are compared byte for byte. An unknown feature gives an empty list, which decide turns
// into Deny.
QList<WebPermission> WebPermissions::ofFeature(QByteArrayView feature)
{
    if (feature == "MediaAudioCapture")
        return { WebPermission::Microphone };
    if (feature == "MediaVideoCapture")
        return { WebPermission::Camera };
    if (feature == "MediaAudioVideoCapture")
        return WebPermissionPolicy::devicePermissions(true, true);
    if (feature == "Geolocation")
        return { WebPermission::Location };
    return {};
}

// Resolving ".." against the API base goes up one level, so an API base whose path is "/api/"
// gives the site root. An invalid or hostless result keeps the registry's web base.
BrandConfig brandServedFrom(const QUrl &apiBase)
{
    BrandConfig brand = BrandRegistry::active();
    const QUrl webBase = apiBase.resolved(QUrl(QStringLiteral("..")));
    if (webBase.isValid() && !webBase.host().isEmpty())
        brand.webBase = webBase.toString();
    return brand;
}

QList<WebPermission> WebPermissions::collect(bool camera, bool microphone, bool location)
{
    QList<WebPermission> list = WebPermissionPolicy::devicePermissions(camera, microphone);
    if (location)
        list.append(WebPermission::Location);
    return list;
}

// The Decision is returned as an int whose values match the QML Decision enum.
int WebPermissions::decide(const QUrl &origin, bool mainFrame, bool camera, bool microphone, bool location) const
{
    return int(m_policy.decide(origin, mainFrame, collect(camera, microphone, location)));
}

// Returns -1 when nothing is open or the origin has no key; otherwise it returns the enumerator's
// number.
int WebPermissions::nextQuestion(const QUrl &origin, bool camera, bool microphone, bool location) const
{
    const QList<WebPermission> open = m_policy.unanswered(origin, collect(camera, microphone, location));
    return open.isEmpty() ? -1 : int(open.first());
}

void WebPermissions::remember(const QUrl &origin, int permission, bool agreed)
{
    // Integers from QML are checked against the enum's range before the cast.
    if (permission < int(WebPermission::Camera) || permission > int(WebPermission::Location))
        return;
    m_policy.remember(origin, WebPermission(permission), agreed);
}

} // namespace velk
