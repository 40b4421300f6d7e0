/*
 * A BackHandler that, on activation, asks the leave question through a confirm dialog and keeps
 * its route in `m_question`. When that route finishes, the guard clears it and dismisses the
 * page's own route only on a true result.
 */
#include "core/widgets/overlays/unsavedguard.h"

#include "core/widgets/overlays/dialogs.h"

#include <QQmlEngine>

namespace velk
{

const QString UnsavedGuard::defaultTitle = QStringLiteral("خروج بدون ذخیره");
const QString UnsavedGuard::defaultText
    = QStringLiteral("مقادیر واردشده ذخیره نشده‌اند. بدون ذخیره از این صفحه خارج می‌شوید؟");
const QString UnsavedGuard::leaveLabel = QStringLiteral("خروج");

UnsavedGuard::UnsavedGuard(QObject *parent)
    : BackHandler(parent)
{
    // It starts disabled, so back closes the page until the page enables the guard.
    setEnabled(false);
    connect(this, &BackHandler::activated, this, &UnsavedGuard::ask);
}

void UnsavedGuard::ask()
{
    QQmlEngine *engine = qmlEngine(this);
    RouteStack *navigation = RouteStack::of(engine);
    // The first route never closes by back: there is nothing to ask.
    if (m_question || !navigation || !route() || navigation->routes().value(0) == route())
        return;
    // Dialogs holds only the engine, so a short-lived local instance is enough to open the route.
    Dialogs dialogs(engine);
    m_question = dialogs.confirm(m_title, m_text, leaveLabel, true);
    // Null when there is no navigation stack; nothing is tracked.
    if (!m_question)
        return;
    connect(m_question, &Route::finished, this, &UnsavedGuard::answered);
    Q_EMIT askingChanged();
}

void UnsavedGuard::answered(bool hasResult, const QVariant &value)
{
    // Cleared before dismissal, so `asking` is already false when the page closes.
    m_question = nullptr;
    Q_EMIT askingChanged();
    // Only "خروج" leaves; the page's route closes without a result.
    if (!hasResult || !value.toBool())
        return;
    // The route is checked again, since the page may have lost it while the dialog was open.
    if (RouteStack *navigation = RouteStack::of(qmlEngine(this)); navigation && route())
        navigation->dismissRoute(route()->routeId());
}

} // namespace velk
