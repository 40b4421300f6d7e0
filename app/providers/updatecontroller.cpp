/*
 * Runs the update check. It posts the client's version, platform and brand without auth, parses
 * the reply into AppUpdateInfo and publishes an UpdateState that QML reads through stateChanged.
 * publish emits only on a real change, and m_running allows one check at a time.
 */
#include "providers/updatecontroller.h"

#include "core/config/appconfig.h"
#include "core/network/apiclient.h"
#include "core/utils/displaytext.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcUpdate, "velk.update")

namespace velk
{

AppUpdateInfo AppUpdateInfo::fromJson(const Json &json)
{
    AppUpdateInfo info;
    info.hasUpdate = J::toBool(J::at(json, "has_update"));
    info.forceUpdate = J::toBool(J::at(json, "force_update"));
    info.updateUrl = J::str(J::at(json, "update_url"));
    // The built-in title and message are passed as fallbacks before the server text goes through
    // DisplayText.
    info.title = DisplayText::fromServer(J::str(J::at(json, "title"), info.title));
    info.message = DisplayText::fromServer(J::str(J::at(json, "message"), info.message));
    return info;
}

UpdateController::UpdateController(ApiClient &api, AppInfo appInfo, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_appInfo(std::move(appInfo))
{
}

void UpdateController::publish(UpdateState state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QCoro::Task<void> UpdateController::check()
{
    if (m_running)
        co_return;
    m_running = true;
    // The controller may be destroyed while the call is awaited. The QPointer lets the code after
    // the await avoid touching members in that case.
    QPointer<UpdateController> self(this);
    try {
        Json body = Json::object();
        body["version_code"] = m_appInfo.versionCode();
        body["app_version"] = toStd(m_appInfo.versionName);
        body["platform"] = "windows";
        body["brand"] = toStd(AppConfig::updateBrandKey());
        // Built apart: a braced temporary inside co_await is miscompiled by GCC 12.
        CallOptions options { .auth = false, .body = std::move(body), .retryOn401 = false };
        const Json data = co_await m_api.call(QStringLiteral("settings.php"), QStringLiteral("app_update"), std::move(options));
        // The controller was destroyed during the call, so the method returns at once.
        if (!self)
            co_return;
        const AppUpdateInfo info = AppUpdateInfo::fromJson(data);
        // The dismissed flag is carried over, so a repeated check does not reopen a closed offer.
        // A reply without an update resets the whole state, dismissed included.
        if (info.hasUpdate)
            publish(UpdateState { info, m_state.dismissed });
        else
            publish(UpdateState {});
    } catch (const std::exception &error) {
        qCInfo(lcUpdate) << "update check failed:" << error.what();
    } catch (...) {
        qCInfo(lcUpdate) << "update check failed";
    }
    // Both the success path and the failure paths reach this line, because the catch blocks do not
    // return. The flag is cleared only while the object still exists.
    if (self)
        m_running = false;
}

void UpdateController::dismiss()
{
    // A forced update cannot be dismissed, so the state is left unchanged.
    if (m_state.info && m_state.info->forceUpdate)
        return;
    publish(UpdateState { m_state.info, true });
}

void UpdateController::startCheck()
{
    check();
}

} // namespace velk
