/*
 * Tests the connectivity probe and controller against a local school server whose routes answer
 * with chosen statuses and delays. The probe races every configured endpoint, and its hasInternet
 * result is awaited and checked both for its answer and for how long it took. The controller sits
 * on the probe and a fake link source: concurrent checks share one probe round, no links means
 * Offline with no request, and link changes trigger a recheck. Default endpoints are picked by the
 * VELK_WEB_BASE environment variable.
 */
#include "providers/connectivitycontroller.h"
#include "schoolserver.h"
#include "support/fakes.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using velk::test::await;
namespace school = velk::school;

namespace
{

// Each test gets a freshly started server, so routes and recorded requests never carry over
// between tests.
struct ProbeTest : ::testing::Test {
    school::SchoolServer server;
    void SetUp() override { ASSERT_TRUE(server.start()); }
    QUrl at(const char *path) { return server.baseUrl().resolved(QUrl(QString::fromLatin1(path))); }
    // The per-probe limit is fixed at 2500 ms, below the default overall limit of 4000 ms, so one
    // probe can time out and the race still has room left.
    ProbeOptions options(std::initializer_list<const char *> paths, std::chrono::milliseconds overall = 4000ms)
    {
        ProbeOptions o;
        for (const char *path : paths)
            o.endpoints << at(path);
        o.perProbe = 2500ms;
        o.overall = overall;
        return o;
    }
};

} // namespace

TEST_F(ProbeTest, RaceRules)
{
    struct Case {
        const char *name;
        std::vector<school::Reply> replies;
        std::chrono::milliseconds overall;
        bool online;
    };
    const std::vector<Case> cases = {
        { "only the web base answers",
            { school::Reply::raw(500, "text/plain", ""), school::Reply::raw(503, "text/plain", ""), school::Reply::raw(599, "text/plain", ""),
                school::Reply::raw(200, "text/html", "ok") },
            4000ms, true },
        { "every address 500 or above",
            { school::Reply::raw(500, "text/plain", ""), school::Reply::raw(502, "text/plain", ""), school::Reply::raw(503, "text/plain", ""),
                school::Reply::raw(500, "text/plain", "") },
            4000ms, false },
        { "a captive portal's redirect",
            { school::Reply::redirect("/portal"), school::Reply::raw(500, "text/plain", ""), school::Reply::raw(500, "text/plain", ""),
                school::Reply::raw(500, "text/plain", "") },
            4000ms, true },
        { "a 404 is an answer",
            { school::Reply::raw(404, "text/plain", ""), school::Reply::raw(500, "text/plain", ""), school::Reply::raw(500, "text/plain", ""),
                school::Reply::raw(500, "text/plain", "") },
            4000ms, true },
        { "nothing within the overall limit",
            { school::Reply::raw(204, "text/plain", "").delayed(1500), school::Reply::raw(204, "text/plain", "").delayed(1500),
                school::Reply::raw(204, "text/plain", "").delayed(1500), school::Reply::raw(204, "text/plain", "").delayed(1500) },
            300ms, false },
    };
    for (const Case &c : cases) {
        // Routes are cleared for each case so the previous case's replies cannot answer this one;
        // the portal route has to be installed again afterwards.
        server.clearRoutes();
        // The redirect case points at "/portal", so that path has to answer for the redirect to be
        // followed anywhere.
        server.setGet("/portal", school::Reply::raw(200, "text/html", "<html>login</html>"));
        const char *paths[] = { "/a", "/b", "/c", "/d" };
        for (size_t i = 0; i < 4; ++i)
            server.setGet(QString::fromLatin1(paths[i]), c.replies[i]);
        ConnectivityProbe probe(options({ "/a", "/b", "/c", "/d" }, c.overall));
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(await(probe.hasInternet()), c.online) << c.name;
        // The bound is the case's overall limit plus 1000 ms: in the last case every reply is held
        // 1500 ms, yet the check must end before 1300 ms, so the 300 ms limit has to cut the race
        // short.
        EXPECT_LT(timer.elapsed(), c.overall.count() + 1000) << c.name;
    }
}

TEST_F(ProbeTest, FirstSuccessDecidesWithoutWaitingForTheRest)
{
    // "/slow" is held 2000 ms while "/fast" answers at once; finishing under 1500 ms shows the
    // probe settles on the first success.
    server.setGet("/slow", school::Reply::raw(204, "text/plain", "").delayed(2000));
    server.setGet("/fast", school::Reply::raw(204, "text/plain", ""));
    ConnectivityProbe probe(options({ "/slow", "/fast" }));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(await(probe.hasInternet()));
    EXPECT_LT(timer.elapsed(), 1500);
    // The headers are checked on the first recorded request, whichever endpoint it reached.
    const auto first = server.requests();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].header("Accept"), QByteArray("*/*"));
    EXPECT_EQ(first[0].header("User-Agent"), ConnectivityProbe::userAgent);
}

TEST_F(ProbeTest, ChecksShareOneRoundAndNoLinksMeansNoProbes)
{
    // The 200 ms delay keeps the first round in flight while the second check starts, so a request
    // count of one means the second check joined that round.
    server.setGet("/a", school::Reply::raw(204, "text/plain", "").delayed(200));
    ConnectivityProbe probe(options({ "/a" }));
    test::FakeLinks links;
    ConnectivityController controller(probe, links);
    QSignalSpy changes(&controller, &ConnectivityController::statusChanged);

    auto first = controller.check();
    auto second = controller.check();
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_TRUE(await(std::move(second)));
    EXPECT_EQ(server.requestCount(), 1);

    // With no links the controller answers Offline from the link state alone; the cleared request
    // log stays empty, which shows no probe was sent.
    links.links = false;
    server.clearRequests();
    EXPECT_FALSE(await(controller.check()));
    EXPECT_EQ(controller.status(), NetStatus::Offline);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ProbeTest, StartSubscribesOnceAndLinkChangesRecheckWithoutChecking)
{
    server.setGet("/a", school::Reply::raw(204, "text/plain", ""));
    ConnectivityProbe probe(options({ "/a" }));
    test::FakeLinks links;
    links.links = false;
    ConnectivityController controller(probe, links);
    std::vector<NetStatus> seen;
    QObject::connect(&controller, &ConnectivityController::statusChanged, [&] { seen.push_back(controller.status()); });

    await(controller.start());
    EXPECT_EQ(controller.status(), NetStatus::Offline);
    // One request over the whole test means the Offline starts sent nothing and the link change
    // ran exactly one probe.
    await(controller.start()); // no second subscription
    seen.clear();
    links.set(true);
    ASSERT_TRUE(velk::test::waitUntil([&] { return controller.status() == NetStatus::Online; }));
    EXPECT_EQ(seen, std::vector<NetStatus> { NetStatus::Online });
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(ProbeEndpoints, DevelopmentBaseAloneWhenSet)
{
    // The test run sets no VELK_WEB_BASE of its own; the choice is by the variable.
    const QByteArray saved = qgetenv("VELK_WEB_BASE");
    // Port 9 is only a placeholder host; the test counts the endpoints and never contacts it.
    qputenv("VELK_WEB_BASE", "http://127.0.0.1:9/");
    const QList<QUrl> dev = ConnectivityProbe::defaultEndpoints();
    EXPECT_EQ(dev.size(), 1);
    qunsetenv("VELK_WEB_BASE");
    const QList<QUrl> real = ConnectivityProbe::defaultEndpoints();
    EXPECT_EQ(real.size(), 4);
    EXPECT_TRUE(real[0].path().endsWith("generate_204"));
    EXPECT_TRUE(real[1].path().endsWith("generate_204"));
    EXPECT_NE(real[0].host(), real[1].host());
    // A value that was set before the test is put back; an empty one stays unset.
    if (!saved.isEmpty())
        qputenv("VELK_WEB_BASE", saved);
}
