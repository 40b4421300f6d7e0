// Every hostile answer of the local server, through the real client over
// real HTTP: each ends with the exact text of its kind, within the limits,
// and none of them changes the saved accounts.
#include "core/network/apiclient.h"
#include "statecontainer.h"

#include "demo/demo.h"
#include "schoolserver.h"
#include "support/fakes.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using school::FaultOptions;
using school::Reply;
using school::SchoolServer;

namespace
{

// Short limits so that the slow faults end quickly; the exchange limit is
// what ends a trickle.
ApiTimeouts faultLimits()
{
    ApiTimeouts limits;
    limits.connect = 2000ms;
    limits.send = 2000ms;
    limits.receive = 400ms;
    limits.exchange = 1200ms;
    return limits;
}
// Nothing may take longer than the exchange limit and a margin for a loaded machine.
constexpr qint64 hangLimitMs = 4000;

struct Expected {
    QString fault;
    /// The reply's data on success, else the failure.
    std::optional<const char *> data;
    QString message = {};
    QString code = {};
    int status = 0;
    bool hook = false;
    /// Checks the data of a success too large to spell out.
    std::function<void(const Json &)> check = {};
};

QList<Expected> faultTable()
{
    const QString bad = ApiTexts::noConnection;
    const QString generic = ApiTexts::generic;
    QList<Expected> table {
        { "delay", std::nullopt, ApiTexts::timeout },
        { "trickle", std::nullopt, ApiTexts::timeout },
        { "close_mid_body", std::nullopt, bad },
        { "reset", std::nullopt, bad },
        { "wrong_content_type", std::nullopt, generic, "", 200 },
        { "invalid_json", std::nullopt, bad },
        { "success_text", std::nullopt, generic, "", 200 },
        { "success_one", std::nullopt, generic, "", 200 },
        { "success_null", std::nullopt, generic, "", 200 },
        { "data_array", "{}" },
        { "data_number", "{}" },
        { "deep_nesting", std::nullopt, bad },
        { "deep_failure", std::nullopt, bad },
        { "deep_body", std::nullopt, bad },
        { "huge_body", std::nullopt, bad },
        { "until_close_huge", std::nullopt, bad },
        { "redirect", std::nullopt, bad },
        { "redirect_307", std::nullopt, bad },
        { "redirect_308", std::nullopt, bad },
        { "stall_mid_body", std::nullopt, ApiTexts::timeout },
        { "ignore_range", R"({"api_token":"fault-token","message":"ok"})" },
        { "corrupt_body", std::nullopt, bad },
        { "svg_image", std::nullopt, generic, "", 200 },
        { "no_playable_track", std::nullopt, generic, "", 200 },
        // Well formed: the web view judges where a ticket leads.
        { "foreign_ticket", R"({"url":"http://foreign.example/weblogin.php?ticket=fault-ticket"})" },
        // Within the client's reply limit: only the length of every list is hostile.
        { "long_lists", "", {}, {}, 0, false,
            [](const Json &data) {
                for (const char *list : { "slider", "news", "messages", "shortcuts", "stats", "items" })
                    EXPECT_EQ(data.value(list, Json::array()).size(), 10000U) << list;
            } },
    };
    for (int status : { 401, 403, 404, 500, 502 }) {
        table.append({ QStringLiteral("http_%1_json").arg(status), std::nullopt, school::faultMessage(status), QStringLiteral("fault_%1").arg(status), status,
            status == 401 });
        table.append({ QStringLiteral("http_%1_bare").arg(status), std::nullopt, generic, "", status });
    }
    return table;
}

struct FaultTest : ::testing::Test {
    SchoolServer server;
    // Stands in for a foreign host that a redirect points to.
    SchoolServer foreign;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(foreign.start());
        foreign.setReply("auth.php", "login", Reply::ok(Json::parse(R"({"api_token":"foreign"})")));
    }

    FaultOptions options() const
    {
        FaultOptions o;
        o.location = foreign.apiBase().toString() + QStringLiteral("auth.php");
        o.delayMs = 1500;
        o.trickleBytes = 1;
        o.trickleIntervalMs = 100;
        return o;
    }
};

TEST_F(FaultTest, TheTableCoversEverySwitch)
{
    QSet<QString> covered;
    for (const Expected &row : faultTable())
        covered.insert(row.fault);
    for (const QString &name : school::faultNames())
        EXPECT_TRUE(covered.contains(name)) << name.toStdString() << " has no row";
    EXPECT_EQ(covered.size(), school::faultNames().size());
}

TEST_F(FaultTest, EverySwitchThroughTheClient)
{
    int hookRuns = 0;
    ApiClient api(nullptr, server.apiBase(), faultLimits());
    api.configure(
        [&hookRuns](std::optional<QString>) -> QCoro::Task<void> {
            ++hookRuns;
            co_return;
        },
        [] { return std::optional<QString>(QStringLiteral("session-token")); });
    for (const Expected &row : faultTable()) {
        SCOPED_TRACE(row.fault.toStdString());
        hookRuns = 0;
        ASSERT_TRUE(server.setFault("auth.php", "me", row.fault, options()));
        QElapsedTimer timer;
        timer.start();
        std::optional<Json> data;
        std::optional<ApiException> error;
        try {
            data = test::await(api.call(QStringLiteral("auth.php"), QStringLiteral("me")));
        } catch (const ApiException &e) {
            error = e;
        }
        EXPECT_LT(timer.elapsed(), hangLimitMs);
        if (row.data) {
            ASSERT_TRUE(data) << error->message().toStdString();
            if (row.check)
                row.check(*data);
            else
                EXPECT_EQ(data->dump(), *row.data);
        } else {
            ASSERT_TRUE(error) << data->dump();
            EXPECT_EQ(error->message(), row.message);
            EXPECT_EQ(error->code(), row.code);
            EXPECT_EQ(error->statusCode(), row.status);
        }
        EXPECT_EQ(hookRuns, row.hook ? 1 : 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(foreign.requestCount(), 0);
}

TEST_F(FaultTest, UntrustedCertificate)
{
    SchoolServer secure;
    QString why;
    ASSERT_TRUE(secure.start(0, true, &why)) << why.toStdString();
    secure.setReply("auth.php", "login", Reply::ok());
    ApiClient api(nullptr, secure.apiBase(), faultLimits());
    try {
        test::await(api.call(QStringLiteral("auth.php"), QStringLiteral("login")));
        FAIL() << "an untrusted server was answered";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), ApiTexts::badCertificate);
        EXPECT_EQ(e.statusCode(), 0);
    }
    EXPECT_EQ(secure.requestCount(), 0);
}

// The sign-in of the session controller through every switch that fails:
// the user sees the text of its kind (never the raw reply), stays signed
// out, and the saved accounts, the active mark and the device id are
// exactly as before, to the byte.
TEST_F(FaultTest, SignInThroughEverySwitchKeepsTheSavedAccounts)
{
    auto secure = std::make_unique<MemorySecureStore>();
    MemorySecureStore *memory = secure.get();
    memory->values().insert(QString::fromLatin1(AccountStore::accountsKey),
        QStringLiteral(R"([{"username":"1001","password":"1234","api_token":"old-1","web_token":"","fullname":"زهرا محمدی","role_label":"",)"
                       R"("school_name":"","user_type":1,"login_id":5},{"username":"t100","password":"1234","api_token":"old-2","web_token":"",)"
                       R"("fullname":"","role_label":"","school_name":"","user_type":2,"login_id":6}])"));
    memory->values().insert(QString::fromLatin1(AccountStore::activeKey), QStringLiteral("t100"));
    memory->values().insert(QString::fromLatin1(AccountStore::deviceIdKey), QStringLiteral("and-1-2"));
    const QHash<QString, QString> before = memory->values();

    StateContainerOptions setup;
    setup.secureStore = std::move(secure);
    setup.apiBase = server.apiBase();
    setup.apiTimeouts = faultLimits();
    setup.probe.endpoints = { server.baseUrl() };
    setup.links = std::make_unique<test::FakeLinks>();
    StateContainer container(std::move(setup));
    test::CountingCleaner web;
    AuthController &auth = *container.authProvider();
    auth.setWebSessionCleaner(&web);

    for (const Expected &row : faultTable()) {
        if (row.data)
            continue; // a success signs in: not a fault of the sign-in
        SCOPED_TRACE(row.fault.toStdString());
        ASSERT_TRUE(server.setFault("auth.php", "login", row.fault, options()));
        QElapsedTimer timer;
        timer.start();
        const bool signedIn = test::await(auth.login(QStringLiteral("1001"), QStringLiteral("1234")));
        EXPECT_LT(timer.elapsed(), hangLimitMs);
        EXPECT_FALSE(signedIn);
        EXPECT_EQ(auth.state().errorText(), row.message);
        EXPECT_FALSE(auth.state().session);
        EXPECT_FALSE(auth.state().busy);
        EXPECT_EQ(memory->values(), before);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(foreign.requestCount(), 0);
}

} // namespace
