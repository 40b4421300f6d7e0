#pragma once

#include "core/brand/brandconfig.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

namespace WebTexts
{
/// While the ticket is fetched.
QString loading();
/// No ticket came back, or the site kept signing the view out.
QString ticketFailed();
/// The main frame's page failed to load.
QString pageFailed();
} // namespace WebTexts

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
    /// Tickets are taken only on `webBase`'s origin (the brand's web base
    /// as the client is served, see brandServedFrom).
    explicit WebPreparation(WebTicketSource &source, QUrl webBase = QUrl(BrandRegistry::active().webBase), QObject *parent = nullptr);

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
    QUrl m_webBase;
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

} // namespace velk
