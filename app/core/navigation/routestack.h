#pragma once

#include <QCoroTask>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace velk
{

class BackHandler;

/// How a route ended: with a result (even an empty or false one) or without
/// one (dismissed, popped, closed from outside).
struct RouteOutcome {
    bool hasResult = false;
    QVariant value;
};

/// One open page, bottom sheet or dialog on the navigation stack.
class Route : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routes are opened through Navigation")
    Q_PROPERTY(int routeId READ routeId CONSTANT)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QVariant content READ content CONSTANT)
    Q_PROPERTY(QJSValue properties READ properties CONSTANT)
    Q_PROPERTY(bool dismissible READ isDismissible CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY finished)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY finished)
    Q_PROPERTY(QVariant result READ result NOTIFY finished)
    Q_PROPERTY(bool interceptsBack READ interceptsBack NOTIFY interceptsBackChanged)

public:
    enum Kind { Page, Sheet, Dialog };
    Q_ENUM(Kind)

    Route(int id, Kind kind, QVariant content, QJSValue properties, bool dismissible, QObject *parent);
    ~Route() override;

    int routeId() const { return m_id; }
    Kind kind() const { return m_kind; }
    QVariant content() const { return m_content; }
    QJSValue properties() const { return m_properties; }
    /// Whether an outside tap (and, for sheets, a drag down) closes it.
    bool isDismissible() const { return m_dismissible; }
    bool isOpen() const { return m_open; }
    bool hasResult() const { return m_outcome.hasResult; }
    QVariant result() const { return m_outcome.value; }
    RouteOutcome outcome() const { return m_outcome; }
    /// True while an enabled BackHandler inside the route takes back requests.
    bool interceptsBack() const;

    /// The item that presents the route; found again by Navigation.routeOf.
    QObject *frame() const { return m_frame; }

    /// Calls `callback` with {hasResult, value} once the route has closed
    /// (at once when it already has).
    Q_INVOKABLE void then(const QJSValue &callback);

Q_SIGNALS:
    void finished(bool hasResult, const QVariant &result);
    void interceptsBackChanged();

private:
    friend class RouteStack;
    friend class BackHandler;
    void close(RouteOutcome outcome);
    void callBack(const QJSValue &callback) const;
    void addBackHandler(BackHandler *handler);
    void removeBackHandler(BackHandler *handler);
    BackHandler *activeBackHandler() const;

    int m_id;
    Kind m_kind;
    QVariant m_content;
    QJSValue m_properties;
    bool m_dismissible;
    bool m_open = true;
    RouteOutcome m_outcome;
    QPointer<QObject> m_frame;
    QList<QPointer<BackHandler>> m_backHandlers;
    QList<QJSValue> m_callbacks;
};

/// The application's navigation stack: pages, bottom sheets and dialogs in
/// the order they were opened, the first route at the bottom. It keeps the
/// bookkeeping (what is open, what each route returned); NavigationHost
/// presents it. Closing a route first closes every route above it, without
/// a result.
class RouteStack : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigation)
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(velk::Route *top READ top NOTIFY countChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY countChanged)

public:
    enum BackOutcome { Intercepted, Closed, Refused };
    Q_ENUM(BackOutcome)

    explicit RouteStack(QObject *parent = nullptr);

    /// The `Navigation` of `engine` (the kit's pickers and dialogs open on it), or null.
    static RouteStack *of(QQmlEngine *engine);

    int count() const { return int(m_routes.size()); }
    Route *top() const { return m_routes.isEmpty() ? nullptr : m_routes.last(); }
    bool canPop() const { return m_routes.size() > 1; }
    QList<Route *> routes() const { return m_routes; }
    Q_INVOKABLE velk::Route *route(int routeId) const;

    /// Opens a page; `content` is a Component or the address of a QML file,
    /// `properties` its initial properties.
    Q_INVOKABLE velk::Route *push(const QVariant &content, const QJSValue &properties = QJSValue());
    /// Opens a modal bottom sheet. Options: `dismissible` (default true).
    Q_INVOKABLE velk::Route *showSheet(const QVariant &content, const QJSValue &properties = QJSValue(), const QVariantMap &options = {});
    /// Opens a modal dialog. Options: `dismissible` (default true).
    Q_INVOKABLE velk::Route *showDialog(const QVariant &content, const QJSValue &properties = QJSValue(), const QVariantMap &options = {});
    Route *open(Route::Kind kind, const QVariant &content, const QJSValue &properties, bool dismissible);

    /// The back request of the back key and of BrandHeader: the top route's
    /// back handler runs when it has one; otherwise the top route closes
    /// without a result. The first route never closes this way.
    Q_INVOKABLE int back();
    /// Closes the top route without a result (never the first route).
    Q_INVOKABLE bool pop();
    /// Closes the route that holds `item` with `value` as its result.
    Q_INVOKABLE bool finish(QObject *item, const QVariant &value);
    /// Closes the route that holds `item` without a result.
    Q_INVOKABLE bool dismiss(QObject *item);
    Q_INVOKABLE bool finishRoute(int routeId, const QVariant &value);
    Q_INVOKABLE bool dismissRoute(int routeId);
    /// Closes every route above the first: pages, sheets and dialogs alike.
    Q_INVOKABLE void closeAllAboveFirst();
    /// Closes every route, the first too (a new root follows).
    Q_INVOKABLE void closeAll();

    /// Ties a route to the item that presents it.
    Q_INVOKABLE void attach(velk::Route *route, QObject *frame);
    /// The route whose presenting item holds `item` (walking up the item
    /// and object parents), or null.
    Q_INVOKABLE velk::Route *routeOf(QObject *item) const;
    /// Tab and Shift+Tab inside a sheet's or dialog's frame: the next (or
    /// previous) control within it, wrapping (KeyFocus::moveWithin).
    Q_INVOKABLE bool moveFocusWithin(QQuickItem *frame, bool forward) const;

Q_SIGNALS:
    void opened(Route *route);
    /// After the route's outcome is set and it left the stack; the route
    /// object is deleted later.
    void closed(Route *route);
    void countChanged();

private:
    bool closeFrom(int index, RouteOutcome outcome);
    QList<Route *> m_routes;
    int m_nextId = 1;
};

/// Put inside a page (or sheet) to take its back requests: while enabled,
/// the back key and BrandHeader's back control emit `activated` instead of
/// closing the route.
class BackHandler : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(velk::Route *route READ route NOTIFY routeChanged)

public:
    explicit BackHandler(QObject *parent = nullptr);
    ~BackHandler() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Route *route() const { return m_route; }
    /// Joins the route of its parent; QML does this on completion.
    void attachTo(Route *route);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void activated();
    void enabledChanged();
    void routeChanged();

private:
    bool m_enabled = true;
    QPointer<Route> m_route;
};

/// Waits until `route` closes and returns how it ended (no result when the
/// route is already gone).
QCoro::Task<RouteOutcome> waitForClose(QPointer<Route> route);

} // namespace velk
