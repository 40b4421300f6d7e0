#pragma once

#include "core/state/screenread.h"
#include "models/bundles.h"
#include "models/session.h"
#include "providers/dataproviders.h"
#include "statecontainer.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// A chip under the name in the account page's header.
struct HeaderChip {
    Q_GADGET
    QML_VALUE_TYPE(headerChip)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
public:
    QString text;
    QString icon;
    bool operator==(const HeaderChip &) const = default;
};

/// One line of the profile card: label and icon at the start, the value at
/// the end; `values` holds one entry per number when a mobile line names
/// several, else the value alone.
struct InfoLine {
    Q_GADGET
    QML_VALUE_TYPE(infoLine)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QStringList values MEMBER values CONSTANT)
    Q_PROPERTY(bool stacked READ stacked CONSTANT)
public:
    QString label;
    QString icon;
    QStringList values;
    /// Several numbers, one under the other, aligned to the line's top.
    bool stacked() const { return values.size() > 1; }
    bool operator==(const InfoLine &) const = default;
};

namespace MenuLinkActionNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(MenuLinkAction)
/// What a tap on a server's menu link does.
enum Value { SupportChat, Nothing, WebView, Browser };
Q_ENUM_NS(Value)
} // namespace MenuLinkActionNs
using MenuLinkAction = MenuLinkActionNs::Value;

/// The account tab's screen: the header from the session, the profile card
/// and the menu links from the profile read, the counts and texts of the
/// fixed rows, and the actions that leave the page (the web application by
/// ticket, addresses for the browser, sign-out once).
///
///     readonly property AccountPageController controller: AccountPageController { state: AppState }
class AccountPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velk::StateContainer *state READ state WRITE setState NOTIFY stateChanged REQUIRED)
    Q_PROPERTY(velk::ScreenRead *profile READ profile CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY sessionChanged)
    Q_PROPERTY(QList<velk::HeaderChip> chips READ chips NOTIFY sessionChanged)
    Q_PROPERTY(QList<velk::InfoLine> infoLines READ infoLines NOTIFY profileChanged)
    /// The profile's menu links without the support links, in the server's order.
    Q_PROPERTY(QList<velk::MenuLink> menuLinks READ menuLinks NOTIFY profileChanged)
    Q_PROPERTY(QString accountsSubtitle READ accountsSubtitle NOTIFY accountsChanged)
    Q_PROPERTY(QString aboutSubtitle READ aboutSubtitle CONSTANT)
    Q_PROPERTY(QString siteTitle READ siteTitle CONSTANT)
    Q_PROPERTY(QString siteSubtitle READ siteSubtitle CONSTANT)
    Q_PROPERTY(QString supportTitle READ supportTitle CONSTANT)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    /// The page that holds a web view (with `webPageFor`'s properties).
    Q_PROPERTY(QUrl webPage READ webPage CONSTANT)

public:
    using ProfileRead = TypedRead<DataProviders::Family<NoKey>, ProfileData>;

    static const QString noBrowserText;
    static const QString supportChatPath;
    static const QString webAppPage;

    explicit AccountPageController(QObject *parent = nullptr);

    /// The name in the header: the session's, else "کاربر " and the brand's name.
    static QString fullNameFor(bool hasSession, const QString &fullname, const QString &brandName);
    /// The role, class and school chips that have a text, in that order.
    static QList<HeaderChip> chipsFor(const QString &roleLabel, const QString &className, const QString &schoolName);
    /// The profile card's lines whose value, trimmed, is not empty.
    static QList<InfoLine> infoLinesFor(const ProfileData &profile);
    /// A mobile value split at "-" and "_", pieces trimmed, empty pieces dropped.
    Q_INVOKABLE static QStringList splitPhones(const QString &value);
    /// "<n> حساب ثبت شده" for more than one saved account, else the invitation.
    static QString accountsSubtitleFor(int count);
    /// "9.2.2 (210)".
    static QString versionText(const QString &versionName, const QString &buildNumber);
    /// "نسخه " and the version text, or the tagline while the version is unknown.
    static QString aboutSubtitleFor(const QString &versionText, const QString &tagline);
    /// The host of the site's address, or the whole address when it has none.
    static QString siteSubtitleFor(const QString &address);
    /// Key "support", icon "support" or a title naming support.
    Q_INVOKABLE static bool isSupportLink(const velk::MenuLink &link);
    static QList<MenuLink> menuLinksFor(const QList<MenuLink> &menu);
    /// The icon name for a link's `icon`.
    Q_INVOKABLE static QString menuIcon(const QString &icon);
    /// A `MenuLinkAction`.
    Q_INVOKABLE static int linkAction(const velk::MenuLink &link);

    /// The web page's properties for the support chat, in mobile mode with its own header.
    Q_INVOKABLE QVariantMap supportChatPage() const;
    /// The web page's properties for a link that opens inside the client:
    /// the link's address loaded directly (moved onto the brand's web host by the view).
    Q_INVOKABLE static QVariantMap menuLinkPage(const velk::MenuLink &link);

    StateContainer *state() const { return m_state; }
    QUrl webPage() const;
    void setState(StateContainer *state);
    ScreenRead *profile() { return &m_profile; }
    QString fullName() const;
    QList<HeaderChip> chips() const;
    QList<InfoLine> infoLines() const { return m_infoLines; }
    QList<MenuLink> menuLinks() const { return m_menuLinks; }
    QString accountsSubtitle() const;
    QString aboutSubtitle() const;
    QString siteTitle() const;
    QString siteSubtitle() const;
    QString supportTitle() const;
    bool signingOut() const { return m_signingOut; }

    /// Hands an http or https address to the system browser; the error toast when no browser takes it.
    Q_INVOKABLE void openExternal(const QString &address);
    Q_INVOKABLE void openSite();
    /// The web application's menu by a one-time address, else the web base's sign-in page.
    Q_INVOKABLE void openWebApp();
    /// Re-reads the session after a pull (the profile read refreshes itself).
    Q_INVOKABLE void refreshSession();
    /// Signs out once, however often it is called.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void stateChanged();
    void sessionChanged();
    void profileChanged();
    void accountsChanged();
    void signingOutChanged();

private:
    void takeProfile();

    QPointer<StateContainer> m_state;
    ProfileRead m_profile;
    QList<InfoLine> m_infoLines;
    QList<MenuLink> m_menuLinks;
    QMetaObject::Connection m_authConnection;
    int m_accountCount = -1;
    bool m_signingOut = false;
};

} // namespace velk
