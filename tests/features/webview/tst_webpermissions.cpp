#include "webpermissions.h"

#include "support/testsupport.h"
#include "webtests.h"

#include <gtest/gtest.h>

using namespace velk;

using test::u;
using test::velkBrand;

TEST(WebPermissions, OnlyBrandMainFramesMayAsk)
{
    const WebPermissionPolicy policy(velkBrand());
    struct Row {
        const char *origin;
        bool mainFrame;
        bool may;
    };
    const Row rows[] = {
        { "https://app.velk.example", true, true },
        { "https://app.velk.example:8443", true, true },
        { "http://127.0.0.1:8080", true, false },
        { "https://app.velk.example", false, false },
        { "https://foreign.example", true, false },
        { "https://foreign.example", false, false },
        { "file:///", true, false },
        { "file://localhost/", true, false },
        { "qrc:/", true, false },
        { "", true, false },
    };
    for (const Row &row : rows)
        EXPECT_EQ(policy.mayRequest(u(row.origin), row.mainFrame), row.may) << row.origin << " main=" << row.mainFrame;
}

TEST(WebPermissions, AskedOncePerOriginAndPermission)
{
    using D = WebPermissionPolicy::Decision;
    WebPermissionPolicy policy(velkBrand());
    const QUrl site = u("https://app.velk.example/chatroom.php");
    const QUrl sameOrigin = u("https://APP.velk.example:443/other");
    const QUrl otherOrigin = u("https://deep.app.velk.example");
    const QList<WebPermission> both = WebPermissionPolicy::devicePermissions(true, true);
    ASSERT_EQ(both, QList<WebPermission>({ WebPermission::Camera, WebPermission::Microphone }));

    EXPECT_EQ(policy.decide(site, true, both), D::Ask);
    EXPECT_EQ(policy.unanswered(site, both), both);
    policy.remember(site, WebPermission::Camera, true);
    EXPECT_EQ(policy.decide(site, true, both), D::Ask);
    EXPECT_EQ(policy.unanswered(site, both), QList<WebPermission> { WebPermission::Microphone });
    policy.remember(site, WebPermission::Microphone, true);
    EXPECT_EQ(policy.decide(sameOrigin, true, both), D::Grant);
    EXPECT_EQ(policy.decide(site, false, both), D::Deny) << "a sub-frame never gets them";
    EXPECT_EQ(policy.decide(otherOrigin, true, both), D::Ask) << "answers are per origin";
    EXPECT_EQ(policy.decide(site, true, { WebPermission::Location }), D::Ask) << "and per permission";

    policy.remember(site, WebPermission::Location, false);
    EXPECT_EQ(policy.decide(site, true, { WebPermission::Location }), D::Deny) << "a refusal is remembered";
    EXPECT_TRUE(policy.unanswered(site, { WebPermission::Location }).isEmpty());
    EXPECT_EQ(policy.decide(site, true, {}), D::Deny);

    // A foreign page is never granted, whatever was recorded for it.
    const QUrl foreign = u("https://foreign.example");
    policy.remember(foreign, WebPermission::Camera, true);
    EXPECT_EQ(policy.decide(foreign, true, { WebPermission::Camera }), D::Deny);
}

// Without a brand given, the active brand's web base is the page that may ask.
TEST(WebPermissions, ActiveBrandsWebBaseMayAsk)
{
    using D = WebPermissionPolicy::Decision;
    WebPermissionPolicy policy;
    const QUrl site(BrandRegistry::active().webBase);
    ASSERT_TRUE(policy.mayRequest(site, true)) << "the active web base is one of the brand's hosts";
    const QList<WebPermission> both = WebPermissionPolicy::devicePermissions(true, true);
    EXPECT_EQ(policy.decide(site, true, both), D::Ask);
    EXPECT_EQ(policy.unanswered(site, both), both);
    policy.remember(site, WebPermission::Camera, true);
    EXPECT_EQ(policy.unanswered(site, both), QList<WebPermission> { WebPermission::Microphone });
    policy.remember(site, WebPermission::Microphone, false);
    EXPECT_TRUE(policy.unanswered(site, both).isEmpty());
    EXPECT_EQ(policy.decide(site, true, both), D::Deny);
    EXPECT_EQ(policy.decide(site, true, { WebPermission::Location }), D::Ask);
}

namespace
{
// Answers each question from a list (nothing = dismissed), recording what was asked.
struct ScriptedUser {
    QList<std::optional<bool>> answers;
    QList<WebPermission> asked;

    static QCoro::Task<std::optional<bool>> answer(ScriptedUser *user, WebPermission permission)
    {
        user->asked.append(permission);
        co_return user->answers.isEmpty() ? std::nullopt : user->answers.takeFirst();
    }
    WebPermissions::Asker asker()
    {
        return [this](WebPermission permission) { return answer(this, permission); };
    }
};
} // namespace

TEST(WebPermissions, RequestAsksEachUnansweredPermissionInOrder)
{
    using P = WebPermission;
    const QUrl site(BrandRegistry::active().webBase);
    const QUrl foreign = u("https://foreign.example");
    struct Row {
        const char *name;
        QUrl origin;
        bool mainFrame;
        QList<P> permissions;
        QList<std::optional<bool>> answers;
        bool granted;
        QList<P> asked;
    };
    const Row rows[] = {
        { "both agreed", site, true, { P::Camera, P::Microphone }, { true, true }, true, { P::Camera, P::Microphone } },
        { "a refusal ends the questions", site, true, { P::Camera, P::Microphone }, { false }, false, { P::Camera } },
        { "a dismissal refuses", site, true, { P::Location }, { std::nullopt }, false, { P::Location } },
        { "a sub-frame is never asked", site, false, { P::Camera }, { true }, false, {} },
        { "a foreign page is never asked", foreign, true, { P::Camera }, { true }, false, {} },
        { "another feature is refused unasked", site, true, {}, { true }, false, {} },
    };
    for (const Row &row : rows) {
        WebPermissions permissions;
        ScriptedUser user { row.answers, {} };
        const QList<P> wanted = row.permissions;
        const bool mainFrame = row.mainFrame;
        EXPECT_EQ(test::await(permissions.request(row.origin, mainFrame, wanted, user.asker())), row.granted) << row.name;
        EXPECT_EQ(user.asked, row.asked) << row.name;
    }

    // Answers are kept: a second request asks only what is still open, a
    // dismissal keeps nothing.
    WebPermissions permissions;
    ScriptedUser user { { true, std::nullopt, true }, {} };
    const bool mainFrame = true;
    EXPECT_FALSE(test::await(permissions.request(site, mainFrame, { P::Camera, P::Microphone }, user.asker())));
    EXPECT_TRUE(test::await(permissions.request(site, mainFrame, { P::Camera, P::Microphone }, user.asker())));
    EXPECT_EQ(user.asked, QList<P>({ P::Camera, P::Microphone, P::Microphone }));
    EXPECT_TRUE(test::await(permissions.request(site, mainFrame, { P::Camera }, user.asker())));
    EXPECT_EQ(user.asked.size(), 3) << "nothing asked twice";
}

TEST(WebPermissions, FeaturesOfTheNativeView)
{
    using P = WebPermission;
    EXPECT_EQ(WebPermissions::ofFeature("MediaAudioCapture"), QList<P> { P::Microphone });
    EXPECT_EQ(WebPermissions::ofFeature("MediaVideoCapture"), QList<P> { P::Camera });
    EXPECT_EQ(WebPermissions::ofFeature("MediaAudioVideoCapture"), QList<P>({ P::Camera, P::Microphone }));
    EXPECT_EQ(WebPermissions::ofFeature("Geolocation"), QList<P> { P::Location });
    EXPECT_TRUE(WebPermissions::ofFeature("DesktopVideoCapture").isEmpty());
    EXPECT_TRUE(WebPermissions::ofFeature("Notifications").isEmpty());
    EXPECT_TRUE(WebPermissions::ofFeature({}).isEmpty());
}
