#include "demo/demo.h"

// settings.php of the demo school. `app_update` answers "no update" unless
// the environment variable VELK_DEMO_UPDATE is "optional" or "forced"; it is
// read at every request, so a test can switch it while the server runs.
namespace velk::school::demo
{

void registerSettings(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    // The account page's profile: the signed-in user (a student's mobile
    // line names the parents' numbers too, as schools record them), the
    // school and the server-given menu links: pages inside the client,
    // pages for the browser, a support link the page leaves to its own
    // support row, and a telephone entry that leads to the support chat.
    server.setHandler(QStringLiteral("settings.php"), QStringLiteral("profile"), [&server, state](const RecordedRequest &request) {
        const Account *account = state->accountForToken(request.bearerToken());
        if (!account)
            return Reply::fail(QStringLiteral("نشست شما به پایان رسیده است. دوباره وارد شوید"), QStringLiteral("invalid_token"), 401);
        const QString base = server.baseUrl().toString();
        Json user = account->user;
        if (user.value("is_student_side", false))
            user["mobile"] = user.value("mobile", std::string()) + " - 09127654321";
        Json menu = Json::array();
        menu.push_back({ { "key", "systems" }, { "title", "سامانه‌ها" }, { "subtitle", "سامانه‌های تحت وب مدرسه" },
            { "icon", "apps" }, { "url", utf8(base + QStringLiteral("menuapp.php")) }, { "open", "webview" } });
        menu.push_back({ { "key", "guide" }, { "title", "راهنمای سامانه" }, { "subtitle", "آموزش گام‌به‌گام بخش‌های برنامه" },
            { "icon", "guide" }, { "url", utf8(base + QStringLiteral("guide.php")) }, { "open", "webview" } });
        menu.push_back({ { "key", "site" }, { "title", "وب‌سایت مدرسه" }, { "subtitle", "اخبار و اطلاعیه‌ها" },
            { "icon", "language" }, { "url", utf8(base + QStringLiteral("index.php")) }, { "open", "browser" } });
        menu.push_back({ { "key", "videos" }, { "title", "فیلم‌های آموزشی" }, { "subtitle", "کلاس‌های ضبط‌شده" },
            { "icon", "video" }, { "url", utf8(base + QStringLiteral("videos.php")) }, { "open", "browser" } });
        menu.push_back({ { "key", "support" }, { "title", "پشتیبانی مدرسه" }, { "subtitle", "گفتگو با دفتر" }, { "icon", "support" },
            { "url", utf8(base + QStringLiteral("chatroom.php?contactid=-4")) }, { "open", "webview" } });
        menu.push_back({ { "key", "office" }, { "title", "تماس با دفتر مدرسه" }, { "subtitle", "شنبه تا چهارشنبه، ۸ تا ۱۴" }, { "icon", "phone" },
            { "url", "tel:02188776655" }, { "open", "browser" } });
        Json data = Json::object();
        data["user"] = user;
        data["school"] = state->school;
        data["menu"] = menu;
        return Reply::ok(data);
    });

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
