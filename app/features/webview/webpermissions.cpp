/*
 * Turns a page's camera, microphone and location requests into grants, refusals or questions to
 * the user, and supplies the question's texts. WebPermissionPolicy stores each answer under the
 * normalised origin and permission, and denies anything outside a main-frame http(s) page on a
 * brand host. WebPermissions wraps one policy in a coroutine loop that asks about one unanswered
 * permission at a time, records the answer and decides again. setBrand replaces the whole policy,
 * so every earlier answer is lost.
 */
#include "webpermissions.h"

#include "webnavigation.h"

#include <QPointer>

namespace velk
{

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
    // Reached only for a value outside the enum, which gets an empty title.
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
    // %1 takes the host and %2 the permission's name; a value outside the enum leaves the name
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

bool WebPermissionPolicy::mayRequest(const QUrl &origin, bool mainFrame) const
{
    return mainFrame && !originKey(origin).isEmpty() && m_brand.isAllowedUrl(origin);
}

namespace
{

QString answerKey(const QString &origin, WebPermission permission)
{
    return origin + QLatin1Char('|') + QString::number(int(permission));
}

} // namespace

WebPermissionPolicy::Decision WebPermissionPolicy::decide(const QUrl &origin, bool mainFrame, const QList<WebPermission> &permissions) const
{
    // An empty list is denied outright, so a request that names nothing is never granted.
    if (permissions.isEmpty() || !mayRequest(origin, mainFrame))
        return Decision::Deny;
    const QString key = originKey(origin);
    bool allAgreed = true;
    // One stored refusal denies at once, even with others unanswered; otherwise any missing answer
    // makes the result Ask. Example: camera agreed and microphone unanswered gives Ask; camera
    // refused gives Deny.
    for (WebPermission permission : permissions) {
        const auto it = m_answers.constFind(answerKey(key, permission));
        if (it == m_answers.constEnd())
            allAgreed = false;
        else if (!it.value())
            return Decision::Deny;
    }
    return allAgreed ? Decision::Grant : Decision::Ask;
}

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

void WebPermissionPolicy::remember(const QUrl &origin, WebPermission permission, bool agreed)
{
    if (!mayRequest(origin, true))
        return;
    m_answers.insert(answerKey(originKey(origin), permission), agreed);
}

WebPermissions::WebPermissions(QObject *parent)
    : QObject(parent)
{
}

void WebPermissions::setBrand(BrandConfig brand)
{
    m_policy = WebPermissionPolicy(std::move(brand));
}

QCoro::Task<bool> WebPermissions::request(QUrl origin, bool mainFrame, QList<WebPermission> permissions, Asker ask)
{
    // After each suspension the guard tells whether this object still exists, since m_policy must
    // not be touched once it is destroyed.
    const QPointer<WebPermissions> self(this);
    // Each pass stores one answer, and with it one permission leaves the unanswered list or a
    // refusal makes decide return Deny, so the loop ends.
    for (;;) {
        const WebPermissionPolicy::Decision decision = m_policy.decide(origin, mainFrame, permissions);
        if (decision != WebPermissionPolicy::Decision::Ask)
            co_return decision == WebPermissionPolicy::Decision::Grant;
        const QList<WebPermission> open = m_policy.unanswered(origin, permissions);
        if (open.isEmpty())
            co_return false;
        const WebPermission permission = open.first();
        const std::optional<bool> answer = co_await ask(permission);
        // A dismissed question stores nothing, so the next request asks again.
        if (!self || !answer)
            co_return false;
        m_policy.remember(origin, permission, *answer);
    }
}

// Names are compared byte for byte; MediaAudioVideoCapture yields camera then microphone, the
// order the loop asks in.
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

} // namespace velk
