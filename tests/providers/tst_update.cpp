/*
 * Checks how the update controller asks the settings script for an app update and what state it
 * keeps from the answers. Each test starts a server, and answer() sets the app_update reply.
 * Checks are awaited in order, so each state assertion applies to the latest answer. The tests
 * cover the sent fields, dismissal and forced rules, failure handling, default texts and the
 * single check allowed in flight.
 */
#include "core/network/apiclient.h"
#include "providers/updatecontroller.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;
namespace school = velk::school;

namespace
{

// Builds an app_update reply; with withTexts false, title and message are left out so that the
// defaults get used.
school::Json update(bool has, bool force, bool withTexts = true)
{
    school::Json data = school::Json::object();
    data["has_update"] = has;
    data["force_update"] = force;
    data["update_url"] = "https://example.invalid/get";
    if (withTexts) {
        data["title"] = "عنوان";
        data["message"] = "پیام";
    }
    return data;
}

struct UpdateTest : ::testing::Test {
    school::SchoolServer server;
    std::unique_ptr<ApiClient> api;
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        api = std::make_unique<ApiClient>(nullptr, server.apiBase());
    }
    void answer(const school::Json &data) { server.setReply("settings.php", "app_update", school::Reply::ok(data)); }
};

} // namespace

TEST_F(UpdateTest, SendsVersionAndBrandWithoutToken)
{
    // The client is never given a token, so the request below must go out with no Authorization
    // header.
    UpdateController controller(*api, AppInfo { .versionName = "9.2.2", .buildNumber = "210" });
    answer(update(false, false));
    await(controller.check());
    const auto sent = server.requestsFor("settings.php", "app_update").at(0);
    EXPECT_EQ(sent.json->dump(), R"({"action":"app_update","version_code":210,"app_version":"9.2.2","platform":"windows","brand":"w_velk"})");
    EXPECT_FALSE(sent.hasHeader("Authorization"));

    UpdateController odd(*api, AppInfo { .versionName = "9.2.2", .buildNumber = "dev" });
    await(odd.check());
    // A build number that is not numeric, such as "dev", is sent as version_code 0, while "210"
    // goes out as 210.
    EXPECT_EQ(server.requestsFor("settings.php", "app_update").at(1).json->at("version_code"), 0);
}

TEST_F(UpdateTest, StateRules)
{
    UpdateController controller(*api);
    answer(update(true, false));
    await(controller.check());
    EXPECT_TRUE(controller.state().showOptional());
    controller.dismiss();
    EXPECT_FALSE(controller.state().showOptional());
    // Another report of the same optional update keeps the dismissal.
    await(controller.check()); // still reported: stays dismissed
    EXPECT_TRUE(controller.state().dismissed);

    // A "no update" answer clears both the info and the dismissal, so the next optional update
    // shows again.
    answer(update(false, false)); // no update: cleared, dismissal forgotten
    await(controller.check());
    EXPECT_FALSE(controller.state().hasInfo());
    EXPECT_FALSE(controller.state().dismissed);

    answer(update(true, true));
    await(controller.check());
    controller.dismiss();
    // A forced update ignores dismiss(): it stays unsent-away and shows as forced rather than
    // optional.
    EXPECT_FALSE(controller.state().dismissed);
    EXPECT_FALSE(controller.state().showOptional());
    EXPECT_TRUE(controller.state().showForced());

    server.setReply("settings.php", "app_update", school::Reply::fail("خطا")); // a failure keeps the state
    await(controller.check());
    EXPECT_TRUE(controller.state().showForced());
}

// has_update given as the string "yes" still counts as an update, and the missing title and
// message fall back to default texts.
TEST_F(UpdateTest, DefaultsTextFlagsAndOneCheckAtATime)
{
    school::Json data = update(true, false, false);
    data["has_update"] = "yes";
    server.setReply("settings.php", "app_update", school::Reply::ok(data).delayed(300));
    UpdateController controller(*api);
    auto first = controller.check();
    // A second check while the first one's 300 ms reply is still pending returns at once with no
    // new request, so the server sees only one.
    await(controller.check()); // returns at once
    EXPECT_FALSE(controller.state().hasInfo());
    await(std::move(first));
    EXPECT_EQ(server.requestsFor("settings.php").size(), 1u);
    ASSERT_TRUE(controller.state().hasInfo());
    EXPECT_EQ(controller.state().info->title, QStringLiteral("نسخه جدید منتشر شد"));
    EXPECT_EQ(controller.state().info->message, QStringLiteral("نسخه جدیدی از برنامه منتشر شده است. لطفا برنامه را بروزرسانی کنید."));
}
