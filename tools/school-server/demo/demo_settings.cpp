#include "demo/demo.h"

// settings.php of the demo school. `app_update` answers "no update" unless
// the environment variable VELK_DEMO_UPDATE is "optional" or "forced"; it is
// read at every request, so a test can switch it while the server runs.
namespace velk::school::demo
{

void registerSettings(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    server.setHandler(QStringLiteral("settings.php"), QStringLiteral("app_update"), [&server](const RecordedRequest &request) {
        Json data = Json::object();
        const QString mode = qEnvironmentVariable("VELK_DEMO_UPDATE");
        const bool optional = mode == QStringLiteral("optional");
        const bool forced = mode == QStringLiteral("forced");
        const qint64 current = request.json ? request.json->value("version_code", 0LL) : 0;
        data["version_code"] = (optional || forced) ? current + 1 : current;
        data["version_name"] = (optional || forced) ? "9.3.0" : request.field("app_version").toStdString();
        data["current_version_code"] = current;
        data["has_update"] = optional || forced;
        data["force_update"] = forced;
        data["update_url"] = (optional || forced) ? utf8(server.baseUrl().toString() + QStringLiteral("download.php")) : std::string();
        if (forced) {
            data["title"] = "به‌روزرسانی ضروری";
            data["message"] = "این نسخه دیگر پشتیبانی نمی‌شود. برای ادامه، برنامه را به‌روز کنید.";
        }
        return Reply::ok(data);
    });
}

} // namespace velk::school::demo
