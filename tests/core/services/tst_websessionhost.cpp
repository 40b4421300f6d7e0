// The web session as the application holds it before the web view's plugin
// is loaded: the session controller's clears reach the engine's side only
// once that side has joined, and leave nothing behind when it goes.
#include "core/services/websessionhost.h"

#include "statecontainer.h"
#include "support/fakes.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;

namespace
{

class RecordingOpener final : public UrlOpener
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

} // namespace

TEST(WebSessionHost, ClearsReachTheEngineSideOnlyWhileItIsThere)
{
    StateContainer state(test::closedPortOptions());
    QQmlEngine engine;
    RecordingOpener opener;
    EXPECT_EQ(WebSessionHost::of(&engine), nullptr);
    EXPECT_EQ(WebSessionHost::of(nullptr), nullptr);
    WebSessionHost *host = WebSessionHost::install(engine, state.authProvider(), &opener);
    ASSERT_EQ(WebSessionHost::of(&engine), host);

    // No web view yet: the controller's clear has nothing to reach.
    await(state.authProvider()->clearWebSession());

    test::CountingCleaner engineSide;
    host->setEngineSide(&engineSide);
    await(state.authProvider()->clearWebSession());
    EXPECT_EQ(engineSide.cleared, 1);

    host->setEngineSide(nullptr);
    await(state.authProvider()->clearWebSession());
    EXPECT_EQ(engineSide.cleared, 1) << "a side that left is not cleared";

    // The host's opener is the one it was given.
    EXPECT_TRUE(host->opener().openUrl(QUrl(QStringLiteral("https://example.org/"))));
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST(WebSessionHost, FollowsTheControllerItServes)
{
    StateContainer first(test::closedPortOptions());
    StateContainer second(test::closedPortOptions());
    test::CountingCleaner engineSide;
    {
        WebSessionHost host(first.authProvider());
        host.setEngineSide(&engineSide);
        host.setAuth(second.authProvider());
        // The first controller no longer clears through the host.
        await(first.authProvider()->clearWebSession());
        EXPECT_EQ(engineSide.cleared, 0);
        await(second.authProvider()->clearWebSession());
        EXPECT_EQ(engineSide.cleared, 1);
    }
    // A host that is gone leaves the controller without a cleaner.
    await(second.authProvider()->clearWebSession());
    EXPECT_EQ(engineSide.cleared, 1);
}
