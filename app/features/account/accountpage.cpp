/*
 * Drives the account tab: it turns the session, the saved accounts and the profile read into the
 * header, card and menu texts, and it runs the actions that leave the page. setState wires
 * everything together. It follows the session provider's changes, watches the sign-in state only
 * for the number of saved accounts, and attaches the profile read, whose changes reach
 * takeProfile. The static helpers are pure, and the getters and takeProfile are built from them.
 * Opening the web application and signing out run as coroutines that hold guarded pointers, so the
 * page or the controller may go away while they wait.
 */
#include "accountpage.h"

#include "core/brand/brandconfig.h"
#include "core/navigation/pageregistry.h"
#include "core/services/appinfo.h"
#include "core/services/websessionhost.h"
#include "core/utils/displaytext.h"
#include "core/utils/externallinks.h"
#include "providers/authcontroller.h"
#include "providers/sessionprovider.h"
#include "statecontainer.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>

namespace velk
{

const QString AccountPageController::noBrowserText = QStringLiteral("مرورگری برای باز کردن لینک یافت نشد");
const QString AccountPageController::supportChatPath = QStringLiteral("chatroom.php?contactid=-4");
const QString AccountPageController::webAppPage = QStringLiteral("menuapp.php");

namespace
{

// Matched anywhere in a link's title by isSupportLink, so a link whose title holds this word
// counts as support even without the support key or icon.
const QString supportWord = QStringLiteral("پشتیبانی");

/// What the account page hands to the browser: web addresses only, and an
/// address that is no such address is dropped without a message.
ExternalLinkRule browserRule()
{
    // Only the http and https schemes are listed. The empty text is what a refused scheme reports,
    // so openExternal shows no toast for it. noBrowserText is what a missing browser reports.
    return ExternalLinkRule { { QStringLiteral("http"), QStringLiteral("https") }, QString(), AccountPageController::noBrowserText };
}

// Asks the controller for a one-time address of the web app's page. With no controller, or when
// the ticket gives no address, it falls back to the brand's web base index page. The page is
// checked after the await because it may be destroyed while the ticket is fetched.
QCoro::Task<> openWebAppFor(QPointer<AccountPageController> self, QPointer<AuthController> auth)
{
    std::optional<QString> address;
    if (auth)
        address = co_await auth->webTicket(AccountPageController::webAppPage);
    if (!self)
        co_return;
    self->openExternal(address.value_or(BrandRegistry::active().webBase + QStringLiteral("index.php")));
}

// Awaits the controller's logout, then calls done only if the page still exists, because done
// touches the page's members. With no controller it goes straight to that check.
QCoro::Task<> signOut(QPointer<AccountPageController> self, QPointer<AuthController> auth, std::function<void()> done)
{
    if (auth)
        co_await auth->logout();
    if (self)
        done();
}

} // namespace

AccountPageController::AccountPageController(QObject *parent)
    : QObject(parent)
{
    // Each change of the profile read rebuilds the card lines and the menu links in takeProfile.
    connect(&m_profile, &ScreenRead::changed, this, &AccountPageController::takeProfile);
}

QString AccountPageController::fullNameFor(bool hasSession, const QString &fullname, const QString &brandName)
{
    if (!hasSession)
        return QStringLiteral("کاربر ") + brandName;
    return fullname;
}

QList<HeaderChip> AccountPageController::chipsFor(const QString &roleLabel, const QString &className, const QString &schoolName)
{
    QList<HeaderChip> chips;
    if (!roleLabel.isEmpty())
        chips.append({ roleLabel, QStringLiteral("badge") });
    if (!className.isEmpty())
        chips.append({ className, QStringLiteral("class") });
    if (!schoolName.isEmpty())
        chips.append({ schoolName, QStringLiteral("school") });
    return chips;
}

QStringList AccountPageController::splitPhones(const QString &value)
{
    // Static, so the pattern is compiled once. For example, " 0912 - 0935_" gives "0912" and
    // "0935", and the trailing empty piece is dropped.
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QStringList out;
    for (const QString &piece : value.split(separators)) {
        const QString number = piece.trimmed();
        if (!number.isEmpty())
            out.append(number);
    }
    return out;
}

QList<InfoLine> AccountPageController::infoLinesFor(const ProfileData &profile)
{
    QList<InfoLine> lines;
    // Adds a line only when the trimmed value is non-empty, and stores the trimmed value, so blank
    // fields leave no row.
    auto add = [&](const QString &label, const QString &icon, const QString &value) {
        const QString shown = value.trimmed();
        if (!shown.isEmpty())
            lines.append({ label, icon, { shown } });
    };
    // The card's order is the order of these calls: username, mobile, role, class, school.
    add(QStringLiteral("نام کاربری"), QStringLiteral("person"), profile.melicode);
    const QString mobile = profile.mobile.trimmed();
    if (!mobile.isEmpty()) {
        // "-0912-" leaves one number and shows as "0912". "0912-0935" keeps both numbers, so
        // InfoLine::stacked is true.
        const QStringList numbers = splitPhones(mobile);
        // A value of separators alone leaves no number: it shows as it came.
        lines.append({ QStringLiteral("شماره موبایل"), QStringLiteral("phone"),
            numbers.size() > 1 ? numbers : QStringList { numbers.isEmpty() ? mobile : numbers.first() } });
    }
    add(QStringLiteral("نوع کاربر"), QStringLiteral("badge"), profile.roleLabel);
    add(QStringLiteral("کلاس"), QStringLiteral("class"), profile.className);
    add(QStringLiteral("مدرسه"), QStringLiteral("school"), profile.schoolName);
    return lines;
}

QString AccountPageController::accountsSubtitleFor(int count)
{
    // Counts of 0 and 1 both get the invitation, so a single saved account shows no count.
    if (count > 1)
        return QString::number(count) + QStringLiteral(" حساب ثبت شده");
    return QStringLiteral("افزودن و جابجایی بین حساب\u200cها");
}

QString AccountPageController::versionText(const QString &versionName, const QString &buildNumber)
{
    // An empty name means the version is unknown. The build number is then not shown alone, and
    // aboutSubtitleFor falls back to the tagline.
    if (versionName.isEmpty())
        return QString();
    return versionName + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
}

QString AccountPageController::aboutSubtitleFor(const QString &versionText, const QString &tagline)
{
    if (versionText.isEmpty())
        return tagline;
    // The version is a Latin run inside the Persian line.
    return QStringLiteral("نسخه ") + DisplayText::isolatedLtr(versionText);
}

QString AccountPageController::siteSubtitleFor(const QString &address)
{
    // Strict parsing keeps a malformed address from yielding a partial host. An address without a
    // host is shown whole.
    const QUrl url(address, QUrl::StrictMode);
    const QString host = url.isValid() ? url.host() : QString();
    return host.isEmpty() ? address : host;
}

bool AccountPageController::isSupportLink(const MenuLink &link)
{
    // Any one of the three marks is enough. The same test drops the link in menuLinksFor and sends
    // it to the support chat in linkAction.
    return link.key == QLatin1String("support") || link.icon == QLatin1String("support") || link.title.contains(supportWord);
}

QList<MenuLink> AccountPageController::menuLinksFor(const QList<MenuLink> &menu)
{
    QList<MenuLink> out;
    for (const MenuLink &link : menu) {
        if (!isSupportLink(link))
            out.append(link);
    }
    return out;
}

QString AccountPageController::menuIcon(const QString &icon)
{
    if (icon == QLatin1String("support"))
        return QStringLiteral("support_agent");
    if (icon == QLatin1String("guide"))
        return QStringLiteral("book");
    if (icon == QLatin1String("video"))
        return QStringLiteral("play_circle");
    if (icon == QLatin1String("shop"))
        return QStringLiteral("shopping_bag");
    if (icon == QLatin1String("phone"))
        return QStringLiteral("call");
    // Unknown or empty icons fall back to the generic link icon.
    return QStringLiteral("link");
}

int AccountPageController::linkAction(const MenuLink &link)
{
    // Support and phone links open the support chat even when they carry an address. Only after
    // that does an empty address mean a tap does nothing. Any open value other than webview goes
    // to the browser.
    if (isSupportLink(link) || link.icon == QLatin1String("phone"))
        return MenuLinkAction::SupportChat;
    if (link.url.isEmpty())
        return MenuLinkAction::Nothing;
    if (link.open == QLatin1String("webview"))
        return MenuLinkAction::WebView;
    return MenuLinkAction::Browser;
}

void AccountPageController::setState(StateContainer *state)
{
    // Setting the same container again does nothing, so no signals are emitted again.
    if (state == m_state)
        return;
    if (m_state) {
        // Drops every connection from the old session provider to this page, and the stored auth
        // connection, before the new container is wired. Without this, the old providers would
        // keep updating the page.
        disconnect(m_state->sessionProvider(), nullptr, this, nullptr);
        disconnect(m_authConnection);
    }
    m_state = state;
    if (m_state) {
        connect(m_state->sessionProvider(), &SessionProvider::sessionChanged, this, &AccountPageController::sessionChanged);
        // Only the number of saved accounts matters here, not every change of the sign-in state.
        m_authConnection = connect(m_state->authProvider(), &AuthController::stateChanged, this, [this] {
            // m_state is a guarded pointer and may have cleared by the time the signal arrives. A
            // cleared state counts as zero accounts.
            const int count = m_state ? int(m_state->authProvider()->state().accounts.size()) : 0;
            if (count != m_accountCount) {
                m_accountCount = count;
                Q_EMIT accountsChanged();
            }
        });
        // The count is set here without a signal, because accountsChanged is emitted once at the
        // end in every case.
        m_accountCount = int(m_state->authProvider()->state().accounts.size());
        // The profile read follows the new container's profile provider under its single key. With
        // no container, the read is released instead.
        m_profile.attach(m_state->dataProviders().profileProvider());
        m_profile.watch(NoKey {});
    } else {
        m_profile.release();
    }
    // All three signals are emitted on every container change, so each bound text is read again
    // from the new state.
    Q_EMIT stateChanged();
    Q_EMIT sessionChanged();
    Q_EMIT accountsChanged();
}

void AccountPageController::takeProfile()
{
    const ProfileData *data = m_profile.value();
    // Without profile data, both lists become empty.
    QList<InfoLine> lines = data ? infoLinesFor(*data) : QList<InfoLine> {};
    QList<MenuLink> links = data ? menuLinksFor(data->menu) : QList<MenuLink> {};
    // Comparing first keeps profileChanged from firing when a read change leaves the card and the
    // menu as they were.
    if (lines == m_infoLines && links == m_menuLinks)
        return;
    m_infoLines = std::move(lines);
    m_menuLinks = std::move(links);
    Q_EMIT profileChanged();
}

QString AccountPageController::fullName() const
{
    const SessionProvider *session = m_state ? m_state->sessionProvider() : nullptr;
    // The session's name is read only while a session exists. Otherwise fullNameFor gets an empty
    // name and uses the brand text.
    const bool has = session && session->hasSession();
    return fullNameFor(has, has ? session->sessionValue().user.fullname : QString(), BrandRegistry::active().displayName);
}

QList<HeaderChip> AccountPageController::chips() const
{
    const SessionProvider *session = m_state ? m_state->sessionProvider() : nullptr;
    if (!session || !session->hasSession())
        return {};
    const AppSession s = session->sessionValue();
    return chipsFor(s.user.roleLabel, s.user.className, s.school.name);
}

QString AccountPageController::accountsSubtitle() const
{
    // m_accountCount starts at -1 before any state is set. Clamping turns that into 0, which gives
    // the invitation text.
    return accountsSubtitleFor(std::max(0, m_accountCount));
}

QString AccountPageController::aboutSubtitle() const
{
    // AppInfo is built on each call. The property is declared CONSTANT, so no change is ever
    // announced.
    const AppInfo info;
    return aboutSubtitleFor(versionText(info.versionName, info.buildNumber), BrandRegistry::active().tagline);
}

QString AccountPageController::siteTitle() const
{
    return QStringLiteral("سایت ") + BrandRegistry::active().displayName;
}

QString AccountPageController::siteSubtitle() const
{
    return siteSubtitleFor(BrandRegistry::active().siteUrl);
}

QString AccountPageController::supportTitle() const
{
    return QStringLiteral("پشتیبانی ") + BrandRegistry::active().displayName;
}

QUrl AccountPageController::webPage() const
{
    return shortcutWebPage();
}

QVariantMap AccountPageController::supportChatPage() const
{
    return {
        { QStringLiteral("path"), supportChatPath },
        { QStringLiteral("showHeader"), true },
        { QStringLiteral("title"), supportTitle() },
        { QStringLiteral("desktopMode"), false },
    };
}

QVariantMap AccountPageController::menuLinkPage(const MenuLink &link)
{
    return {
        { QStringLiteral("path"), webAppPage },
        { QStringLiteral("url"), link.url },
        { QStringLiteral("showHeader"), true },
        { QStringLiteral("title"), link.title },
        { QStringLiteral("desktopMode"), false },
    };
}

void AccountPageController::openExternal(const QString &address)
{
    // Without a web session host for this object's engine there is no opener, and the
    // missing-browser text is used. Otherwise openExternalUrl returns the failure text, which is
    // empty when there is nothing to show.
    WebSessionHost *host = WebSessionHost::of(qmlEngine(this));
    const QString failure = host ? openExternalUrl(host->opener(), address, browserRule()) : noBrowserText;
    // The toast needs the container's snack provider, so without a state the failure is not shown.
    if (!failure.isEmpty() && m_state)
        m_state->snackProvider().show(failure, true);
}

void AccountPageController::openSite()
{
    openExternal(BrandRegistry::active().siteUrl);
}

void AccountPageController::openWebApp()
{
    // The coroutine is started and not awaited. It checks its own guarded pointers after the
    // ticket request.
    openWebAppFor(this, m_state ? m_state->authProvider() : nullptr);
}

void AccountPageController::refreshSession()
{
    if (m_state)
        m_state->authProvider()->refreshProfile();
}

void AccountPageController::logout()
{
    // A second call while signing out, or a call before a state is set, returns at once. This is
    // what makes sign-out run once.
    if (m_signingOut || !m_state)
        return;
    m_signingOut = true;
    Q_EMIT signingOutChanged();
    // The callback clears the flag after logout ends. signOut calls it only if the page still
    // exists.
    signOut(this, m_state->authProvider(), [this] {
        m_signingOut = false;
        Q_EMIT signingOutChanged();
    });
}

} // namespace velk
