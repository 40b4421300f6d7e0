#include "demo/demo.h"

// dashboard.php of the demo school: the home page of the signed-in account
// with news, school messages and notifications.
namespace velk::school::demo
{

void registerDashboard(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    const QString script = QStringLiteral("dashboard.php");
    server.setHandler(script, QStringLiteral("index"), [state](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        const Json user = account ? account->user : Json::object();
        const bool teacher = user.value("is_teacher", false);
        Json news
            = Json::array({ { { "title", "برگزاری جشن آغاز سال تحصیلی" },
                                { "text", "جشن آغاز سال تحصیلی روز شنبه در سالن اجتماعات برگزار می‌شود." },
                                { "image", "" }, { "link", "" }, { "date", "1403/07/01" }, { "ago", "۳ روز پیش" } },
                { { "title", "اردوی علمی موزه" }, { "text", "ثبت‌نام اردوی علمی تا پایان هفته ادامه دارد." },
                    { "image", "" }, { "link", "" }, { "date", "1403/07/10" }, { "ago", "دیروز" } } });
        Json messages = Json::array(
            { { { "title", "جلسه اولیا و مربیان" }, { "text", "جلسه اولیا و مربیان پنجشنبه ساعت ۱۰ برگزار می‌شود." },
                { "link", "" }, { "media", "" }, { "tone", "info" }, { "date", "1403/07/12" } } });
        Json stats = teacher
            ? Json::array({ { { "label", "کلاس‌ها" }, { "value", "2" } }, { { "label", "دانش‌آموزان" }, { "value", "56" } } })
            : Json::array({ { { "label", "معدل" }, { "value", "17.6" } }, { { "label", "غیبت" }, { "value", "2" } } });
        return Reply::ok({ { "user", user }, { "greeting", "روز بخیر" }, { "fullname", user.value("fullname", "") }, { "school_name", "دبستان دخترانه نمونه" },
            { "slider", Json::array() }, { "news", news }, { "messages", messages }, { "shortcuts", Json::array() }, { "stats", stats },
            { "unread_notifications", 2 } });
    });
    server.setHandler(script, QStringLiteral("notifications"), [](const RecordedRequest &) {
        return Reply::ok({ { "items",
            Json::array({ { { "title", "نمره جدید" }, { "text", "نمره میان‌ترم ریاضی ثبت شد." }, { "kind", "grade" },
                              { "date", "1403/09/10" }, { "ago", "۲ ساعت پیش" } },
                { { "title", "غیبت" }, { "text", "غیبت شما در درس علوم ثبت شد." }, { "kind", "attendance" }, { "date", "1403/09/02" },
                    { "ago", "۸ روز پیش" } } }) } });
    });
}

} // namespace velk::school::demo
