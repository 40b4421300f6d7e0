/*
 * Keeps the open pages, sheets and dialogs as Route objects in RouteStack's list, in opening
 * order, with the last one on top. Closing any route first closes every route above it without a
 * result. It then delivers the outcome through the finished signal, the script callbacks given to
 * then(), and waitForClose. An item finds its route by walking up to a frame set with attach();
 * finish, dismiss and BackHandler all rely on this. back() lets the top route's enabled
 * BackHandler take the request before anything closes.
 */
#include "core/navigation/routestack.h"

#include "core/navigation/keyfocus.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <QCoroSignal>

Q_LOGGING_CATEGORY(lcNav, "velk.navigation")

namespace velk
{

Route::Route(int id, Kind kind, QVariant content, QJSValue properties, bool dismissible, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_kind(kind)
    , m_content(std::move(content))
    , m_properties(std::move(properties))
    , m_dismissible(dismissible)
{
}

Route::~Route()
{
    // A stack torn down with routes still open (the engine going away) ends
    // them without a result, so that nothing waits for them forever. No
    // script runs here: the script engine may be going too.
    if (m_open) {
        m_open = false;
        Q_EMIT finished(false, QVariant());
    }
}

bool Route::interceptsBack() const
{
    return activeBackHandler() != nullptr;
}

// Walks from the newest entry, skipping entries that are null or disabled.
BackHandler *Route::activeBackHandler() const
{
    // The handler declared last (the innermost, usually) wins.
    // Backwards: a reversed range-for needs <ranges>, which clang-tidy 14 cannot read in libstdc++ 12.
    for (auto it = m_backHandlers.crbegin(); it != m_backHandlers.crend(); ++it) { // NOLINT(modernize-loop-convert)
        if (*it && (*it)->isEnabled())
            return *it;
    }
    return nullptr;
}

// A duplicate is ignored, but the change signal is sent either way.
void Route::addBackHandler(BackHandler *handler)
{
    if (!m_backHandlers.contains(handler))
        m_backHandlers.append(handler);
    Q_EMIT interceptsBackChanged();
}

void Route::removeBackHandler(BackHandler *handler)
{
    m_backHandlers.removeAll(handler);
    // Also drops entries that have become null.
    m_backHandlers.removeAll(nullptr);
    Q_EMIT interceptsBackChanged();
}

// Before close, the callback is queued. After close, it runs at once with the stored outcome, so a
// late then() still sees the result.
void Route::then(const QJSValue &callback)
{
    if (!callback.isCallable()) {
        qCWarning(lcNav) << "Route.then needs a function";
        return;
    }
    if (m_open)
        m_callbacks.append(callback);
    else
        callBack(callback);
}

void Route::callBack(const QJSValue &callback) const
{
    // The engine comes from the route or from its parent stack; with neither, the callback is
    // skipped. The script receives an object with hasResult and value, where value is undefined
    // when there is no result. A thrown error is logged, not passed on.
    QJSEngine *engine = qjsEngine(this);
    if (!engine && parent())
        engine = qjsEngine(parent());
    if (!engine)
        return;
    QJSValue outcome = engine->newObject();
    outcome.setProperty(QStringLiteral("hasResult"), m_outcome.hasResult);
    outcome.setProperty(QStringLiteral("value"), m_outcome.hasResult ? engine->toScriptValue(m_outcome.value) : QJSValue());
    const QJSValue answer = callback.call({ outcome });
    if (answer.isError())
        qCWarning(lcNav) << "a route's result handler failed:" << answer.toString();
}

void Route::close(RouteOutcome outcome)
{
    // A second close is ignored, so the first outcome sticks.
    if (!m_open)
        return;
    m_open = false;
    m_outcome = std::move(outcome);
    Q_EMIT finished(m_outcome.hasResult, m_outcome.value);
    // The list is emptied before any callback runs, so each callback runs once, after finished has
    // been emitted.
    const QList<QJSValue> callbacks = std::exchange(m_callbacks, {});
    for (const QJSValue &callback : callbacks)
        callBack(callback);
}

RouteStack::RouteStack(QObject *parent)
    : QObject(parent)
{
}

RouteStack *RouteStack::of(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // The id is negative when Velk.Core 1.0 registers no Navigation type, and the result is then
    // null.
    const int type = qmlTypeId("Velk.Core", 1, 0, "Navigation");
    return type >= 0 ? engine->singletonInstance<RouteStack *>(type) : nullptr;
}

Route *RouteStack::route(int routeId) const
{
    for (Route *r : m_routes) {
        if (r->routeId() == routeId)
            return r;
    }
    return nullptr;
}

Route *RouteStack::open(Route::Kind kind, const QVariant &content, const QJSValue &properties, bool dismissible)
{
    // Ids come from a counter and are not reused within a stack. countChanged is sent before
    // opened.
    auto *route = new Route(m_nextId++, kind, content, properties, dismissible, this);
    m_routes.append(route);
    Q_EMIT countChanged();
    Q_EMIT opened(route);
    return route;
}

Route *RouteStack::push(const QVariant &content, const QJSValue &properties)
{
    return open(Route::Page, content, properties, false);
}

Route *RouteStack::showSheet(const QVariant &content, const QJSValue &properties, const QVariantMap &options)
{
    // A sheet or dialog is dismissible unless options holds dismissible: false; push always passes
    // false.
    return open(Route::Sheet, content, properties, options.value(QStringLiteral("dismissible"), true).toBool());
}

Route *RouteStack::showDialog(const QVariant &content, const QJSValue &properties, const QVariantMap &options)
{
    return open(Route::Dialog, content, properties, options.value(QStringLiteral("dismissible"), true).toBool());
}

bool RouteStack::closeFrom(int index, RouteOutcome outcome)
{
    if (index < 0 || index >= m_routes.size())
        return false;
    // Routes above the one closing go first, newest first, without a result:
    // a sheet opened by a page cannot outlive that page.
    while (m_routes.size() > index) {
        Route *route = m_routes.takeLast();
        const bool target = m_routes.size() == index;
        // Moved once: the target is the last route taken.
        route->close(target ? std::move(outcome) : RouteOutcome {}); // NOLINT(bugprone-use-after-move)
        Q_EMIT countChanged();
        Q_EMIT closed(route);
        // Deletion is deferred, so code reached from finished or closed can still use the route
        // until control returns to the event loop.
        route->deleteLater();
    }
    return true;
}

bool RouteStack::moveFocusWithin(QQuickItem *frame, bool forward) const
{
    return KeyFocus::moveWithin(frame, forward);
}

int RouteStack::back()
{
    Route *current = top();
    if (!current)
        return Refused;
    // A back handler takes precedence even on the base route; without one, the base route refuses
    // to close.
    if (BackHandler *handler = current->activeBackHandler()) {
        Q_EMIT handler->activated();
        return Intercepted;
    }
    if (m_routes.size() < 2)
        return Refused;
    closeFrom(int(m_routes.size()) - 1, {});
    return Closed;
}

bool RouteStack::pop()
{
    if (m_routes.size() < 2)
        return false;
    return closeFrom(int(m_routes.size()) - 1, {});
}

bool RouteStack::finish(QObject *item, const QVariant &value)
{
    Route *route = routeOf(item);
    return route && finishRoute(route->routeId(), value);
}

bool RouteStack::dismiss(QObject *item)
{
    Route *route = routeOf(item);
    return route && dismissRoute(route->routeId());
}

bool RouteStack::finishRoute(int routeId, const QVariant &value)
{
    Route *route = this->route(routeId);
    // The value goes to this route alone; any routes above it close without a result.
    return route && closeFrom(int(m_routes.indexOf(route)), { true, value });
}

bool RouteStack::dismissRoute(int routeId)
{
    Route *route = this->route(routeId);
    return route && closeFrom(int(m_routes.indexOf(route)), {});
}

void RouteStack::closeAllAboveFirst()
{
    if (m_routes.size() > 1)
        closeFrom(1, {});
}

void RouteStack::closeAll()
{
    if (!m_routes.isEmpty())
        closeFrom(0, {});
}

void RouteStack::attach(Route *route, QObject *frame)
{
    if (route)
        route->m_frame = frame;
}

Route *RouteStack::routeOf(QObject *item) const
{
    // Climbs by the visual parent where there is one, otherwise by the object parent. The first
    // frame met, which is the innermost, decides.
    for (QObject *at = item; at;) {
        for (Route *r : m_routes) {
            if (r->frame() == at)
                return r;
        }
        auto *quickItem = qobject_cast<QQuickItem *>(at);
        at = quickItem && quickItem->parentItem() ? quickItem->parentItem() : at->parent();
    }
    return nullptr;
}

BackHandler::BackHandler(QObject *parent)
    : QObject(parent)
{
}

BackHandler::~BackHandler()
{
    if (m_route)
        m_route->removeBackHandler(this);
}

// The route is notified too, because interceptsBack depends on this state.
void BackHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    if (m_route)
        Q_EMIT m_route->interceptsBackChanged();
}

void BackHandler::attachTo(Route *route)
{
    if (route == m_route)
        return;
    if (m_route)
        m_route->removeBackHandler(this);
    m_route = route;
    if (route)
        route->addBackHandler(this);
    Q_EMIT routeChanged();
}

void BackHandler::componentComplete()
{
    // Runs once the QML object is built and its parents are set, so routeOf can find the route. A
    // handler with no engine or no stack stays detached.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    const int typeId = qmlTypeId("Velk.Core", 1, 0, "Navigation");
    auto *stack = typeId >= 0 ? engine->singletonInstance<RouteStack *>(typeId) : nullptr;
    if (!stack)
        return;
    if (Route *route = stack->routeOf(this))
        attachTo(route);
    else
        qCWarning(lcNav) << "a BackHandler outside any route takes no back requests";
}

QCoro::Task<RouteOutcome> waitForClose(QPointer<Route> route)
{
    if (!route)
        co_return RouteOutcome {};
    // A route that is already closed returns its stored outcome, and a null route returns no
    // result.
    if (!route->isOpen())
        co_return route->outcome();
    // Waits without a timeout; an empty answer yields an outcome with no result.
    const auto answer = co_await qCoro(route.data(), &Route::finished, std::chrono::milliseconds(-1));
    if (!answer)
        co_return RouteOutcome {};
    co_return RouteOutcome { std::get<0>(*answer), std::get<1>(*answer) };
}

} // namespace velk
