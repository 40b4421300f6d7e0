#pragma once

#include "webnavigation.h"
#include "webpermissions.h"
#include "webpreparation.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWebEngineProfile>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

class AuthController;
class SessionScopeProvider;
class WebSession;

/// The session controller's web ticket as the preparation's source.
class AuthTicketSource : public WebTicketSource
{
public:
    explicit AuthTicketSource(AuthController *auth)
        : m_auth(auth)
    {
    }
    QCoro::Task<std::optional<QString>> webTicket(const QString &page) override;
    QString sessionScope() const override;

private:
    QPointer<AuthController> m_auth;
};

/// What one embedded view knows apart from its native page: the parameters,
/// the preparation (ticket or direct address, loading and error displays,
/// the generation that names the native view), the reload on a new session,
/// and where addresses and permissions go. The view's QML forwards the
/// native page's events here and shows what this says.
class VelkWebViewState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY configurationChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY configurationChanged)
    Q_PROPERTY(bool desktopMode READ desktopMode WRITE setDesktopMode NOTIFY configurationChanged)
    Q_PROPERTY(bool preparing READ isPreparing NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The address and the native view's name notify only when they really
    // change: the view loads an address and replaces its native view on
    // these, never on a mere change of the loading or error display.
    Q_PROPERTY(QString resolvedUrl READ resolvedUrl NOTIFY resolvedUrlChanged)
    Q_PROPERTY(int generation READ generation NOTIFY viewKeyChanged)
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY viewKeyChanged)
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile NOTIFY configurationChanged)
    /// What the loading display says while the ticket is fetched.
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT)
    /// Shows a permission question: called with {title, text, cancelLabel,
    /// confirmLabel}, answers the dialog's route (Navigation.showDialog).
    Q_PROPERTY(QJSValue askUser READ askUser WRITE setAskUser NOTIFY askUserChanged)

public:
    explicit VelkWebViewState(QObject *parent = nullptr);
    ~VelkWebViewState() override;

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool desktopMode() const { return m_desktopMode; }
    void setDesktopMode(bool desktopMode);

    bool isPreparing() const;
    QString errorText() const;
    QString resolvedUrl() const;
    int generation() const;
    QString viewKey() const;
    QQuickWebEngineProfile *profile() const;
    static QString loadingText() { return WebTexts::loading(); }
    WebPreparation *preparation() const { return m_preparation.get(); }

    /// Prepares again: a new ticket (or the direct address) and a fresh
    /// native view. The error display's retry does the same.
    Q_INVOKABLE void reloadSession();

    // The native page's events.
    Q_INVOKABLE void loadStarted();
    /// The main frame's load ended in a failure of `errorDomain`. A real
    /// failure gives the error display (false); an HTTP error status is the
    /// server's own page and changes nothing (true: the page ends its load
    /// like any other, with `loadStopped`).
    Q_INVOKABLE bool loadFailed(int errorDomain);
    Q_INVOKABLE void loadStopped(const QString &address);

    /// The navigation rule: true when the view loads `url`; otherwise the
    /// navigation is cancelled and the address went to the system if it may.
    Q_INVOKABLE bool navigationRequested(const QUrl &url, bool mainFrame);
    /// The new-window rule: true when `url` is to be loaded in this view. No
    /// window is ever created.
    Q_INVOKABLE bool newWindowRequested(const QUrl &url);

    QJSValue askUser() const { return m_askUser; }
    void setAskUser(const QJSValue &askUser);

    /// A native view's request for `feature` (its Feature enum) of `origin`.
    /// Only camera, microphone and location may be granted, and only as the
    /// permission answers say; `grant(granted)` is called with the verdict
    /// while `web` is still the view's current native view.
    Q_INVOKABLE void permissionRequested(QObject *web, const QUrl &origin, int feature, const QJSValue &grant);

    /// Whether a permission request of `origin` comes from the page the view
    /// shows (`pageUrl`) rather than from a frame of another origin in it.
    static bool isPageOrigin(const QUrl &origin, const QUrl &pageUrl);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void resolvedUrlChanged();
    void viewKeyChanged();
    void configurationChanged();
    void askUserChanged();

private:
    void preparationChanged();
    void configure();
    void scopeChanged();
    QCoro::Task<> answerPermission(QPointer<QObject> web, QUrl origin, QList<WebPermission> permissions, QJSValue grant);
    QCoro::Task<std::optional<bool>> ask(WebPermission permission, QUrl origin);

    QString m_path;
    QString m_url;
    bool m_desktopMode = false;
    bool m_complete = false;
    std::unique_ptr<AuthTicketSource> m_source;
    std::unique_ptr<WebPreparation> m_preparation;
    QPointer<SessionScopeProvider> m_scope;
    QPointer<WebSession> m_session;
    WebPermissions m_permissions;
    BrandConfig m_brand = BrandRegistry::active();
    QString m_shownUrl;
    QString m_shownKey;
    QJSValue m_askUser;
};

} // namespace velk
