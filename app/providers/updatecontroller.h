#pragma once

#include "core/network/json.h"
#include "core/services/appinfo.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

class ApiClient;

/// The server's answer to the update check.
struct AppUpdateInfo {
    Q_GADGET
    QML_VALUE_TYPE(appUpdateInfo)
    Q_PROPERTY(bool hasUpdate MEMBER hasUpdate)
    Q_PROPERTY(bool forceUpdate MEMBER forceUpdate)
    Q_PROPERTY(QString updateUrl MEMBER updateUrl)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
public:
    bool hasUpdate = false;
    bool forceUpdate = false;
    QString updateUrl;
    QString title = QStringLiteral("نسخه جدید منتشر شد");
    QString message = QStringLiteral("نسخه جدیدی از برنامه منتشر شده است. لطفا برنامه را بروزرسانی کنید.");

    static AppUpdateInfo fromJson(const Json &json);
    bool operator==(const AppUpdateInfo &) const = default;
};

struct UpdateState {
    Q_GADGET
    QML_VALUE_TYPE(updateState)
    Q_PROPERTY(bool hasInfo READ hasInfo)
    Q_PROPERTY(velk::AppUpdateInfo info READ infoOrDefault)
    Q_PROPERTY(bool dismissed MEMBER dismissed)
    Q_PROPERTY(bool showOptional READ showOptional)
    Q_PROPERTY(bool showForced READ showForced)
public:
    /// Present only when the last answered check reported an update.
    std::optional<AppUpdateInfo> info;
    bool dismissed = false;

    bool hasInfo() const { return info.has_value(); }
    AppUpdateInfo infoOrDefault() const { return info.value_or(AppUpdateInfo {}); }
    bool showOptional() const { return !dismissed && info && info->hasUpdate && !info->forceUpdate; }
    /// A forced update blocks use whatever `dismissed` says.
    bool showForced() const { return info && info->forceUpdate; }
    bool operator==(const UpdateState &) const = default;
};

/// Asks the server whether a newer client exists and publishes the answer.
class UpdateController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the state container")
    Q_PROPERTY(velk::UpdateState state READ state NOTIFY stateChanged)
public:
    UpdateController(ApiClient &api, AppInfo appInfo = {}, QObject *parent = nullptr);

    const UpdateState &state() const { return m_state; }
    bool isRunning() const { return m_running; }

    /// Never fails; a call while a check runs returns at once. Any failure
    /// keeps the last known state.
    QCoro::Task<void> check();
    /// Closes the optional-update offer; a forced update stays.
    Q_INVOKABLE void dismiss();
    /// For QML: starts a check without waiting for it.
    Q_INVOKABLE void startCheck();

Q_SIGNALS:
    void stateChanged();

private:
    void publish(UpdateState state);

    ApiClient &m_api;
    AppInfo m_appInfo;
    UpdateState m_state;
    bool m_running = false;
};

} // namespace velk
