/*
 * Drives AuthController through a StateContainer against a local demo school server, with a secure
 * store that yields to the event loop and counts its unfinished operations. Cases seed saved
 * accounts, then run bootstrap, login, switch, refresh, logout, password or ticket calls through
 * await. They check the published AuthState, the saved accounts and the requests the server
 * recorded. Several cases delay replies or park a store write to test ordering: late re-sign-ins,
 * older bootstraps and refusals of older tokens must not replace a newer session. TearDown
 * requires the store to be idle, so no coroutine resumes on a store that has been freed.
 */
#include "demo/demo.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/fakes.h"
#include "support/testsupport.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using velk::test::await;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

/// The memory store as a real one behaves (every operation waits for the
/// event loop), counting the operations under way, so that a case can wait
/// for work it started but does not await; writes of `heldKey` wait while
/// `holding` is set.
class TrackedStore final : public SecureStore
{
public:
    // The memory store holds the real data. The fixture keeps a pointer to it so a case can make
    // it fail.
    MemorySecureStore inner;
    // Counts read, write and remove calls from entry until their inner operation completes or
    // throws.
    int running = 0;
    QString heldKey;
    bool holding = false;
    // Counts the writes that entered the hold, so a case can wait until a write is parked before
    // acting.
    int held = 0;

    TrackedStore() { inner.setYielding(true); }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // The guard lives in the coroutine frame, so the count drops only when the coroutine
        // finishes, not at its first suspension.
        const Running counted(*this);
        co_return co_await inner.read(std::move(key));
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        const Running counted(*this);
        if (holding && key == heldKey) {
            ++held;
            // Sleeping in 5 ms steps keeps the event loop running while the write is parked, so
            // other work, such as a 401 sign-out, can proceed meanwhile.
            while (holding)
                co_await QCoro::sleepFor(5ms);
        }
        co_await inner.write(std::move(key), std::move(value));
    }
    QCoro::Task<void> remove(QString key) override
    {
        const Running counted(*this);
        co_await inner.remove(std::move(key));
    }

private:
    // Scoped counter: it raises running on construction and lowers it on destruction, including
    // when the operation throws.
    struct Running {
        explicit Running(TrackedStore &store)
            : store(store)
        {
            ++store.running;
        }
        ~Running() { --store.running; }
        TrackedStore &store;
    };
};

struct AuthTest : ::testing::Test {
    school::SchoolServer server;
    std::shared_ptr<school::demo::DemoState> demo;
    TrackedStore *tracked = nullptr;
    MemorySecureStore *memory = nullptr;
    test::CountingCleaner cleaner;
    std::unique_ptr<StateContainer> container;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        demo = school::demo::installDemo(server);
        make();
    }

    // A case may leave work running that it did not await (a late re-sign-in
    // storing its session): it must end before the store goes away, or the
    // next case resumes it on freed memory.
    void TearDown() override { EXPECT_TRUE(storeIdle()) << "store work still running when the case ended"; }

    // Returns true at once when no store exists. Otherwise it spins the event loop for up to 5 s
    // until running reaches zero.
    bool storeIdle()
    {
        return !tracked || waitUntil([&] { return tracked->running == 0; }, 5s);
    }

    // Rebuilds the container around a fresh tracked store and waits for the old store to go idle
    // first, because that store goes away with the old container. restoreLimit bounds how long
    // bootstrap waits for a re-sign-in. The probe and the API base both point at the local server.
    void make(std::chrono::milliseconds restoreLimit = 15s, ApiTimeouts timeouts = {})
    {
        if (container)
            ASSERT_TRUE(storeIdle());
        auto store = std::make_unique<TrackedStore>();
        tracked = store.get();
        memory = &store->inner;
        StateContainerOptions options;
        options.secureStore = std::move(store);
        options.apiBase = server.apiBase();
        options.apiTimeouts = timeouts;
        options.probe.endpoints = { server.baseUrl() };
        options.links = std::make_unique<test::FakeLinks>();
        options.auth.restoreLimit = restoreLimit;
        container = std::make_unique<StateContainer>(std::move(options));
        // The counting cleaner records each web session clear. Cases compare its count before and
        // after sign-ins and sign-outs.
        auth().setWebSessionCleaner(&cleaner);
    }

    AuthController &auth() { return *container->authProvider(); }
    AccountStore &store() { return container->accountStoreProvider(); }
    const AuthState &state() { return auth().state(); }
    QStringList savedNames()
    {
        QStringList out;
        // Each call spins the event loop until the store has yielded its accounts.
        for (const SavedAccount &a : await(store().accounts()))
            out << a.username;
        return out;
    }
    std::optional<SavedAccount> saved(const QString &name)
    {
        for (const SavedAccount &a : await(store().accounts()))
            if (a.username == name)
                return a;
        return std::nullopt;
    }
    /// A saved account as an earlier run left it.
    void seed(const QString &name, const QString &password, const QString &token, bool active)
    {
        SavedAccount a;
        a.username = name;
        a.password = password;
        a.apiToken = token;
        await(store().upsert(a, active));
    }
    // Issues a token that the demo server accepts for the named account.
    QString validToken(const QString &name) { return demo->issueToken(*demo->findAccount(name)); }
    // Lists the body's field names in the order the parsed object iterates them. Cases compare the
    // list exactly, so an extra or missing field fails.
    std::vector<std::string> keys(const school::RecordedRequest &r)
    {
        std::vector<std::string> out;
        for (auto it = r.json->begin(); it != r.json->end(); ++it)
            out.push_back(it.key());
        return out;
    }
};

} // namespace

// A saved account that is not marked active is only listed, and bootstrap sends no request.
TEST_F(AuthTest, BootstrapWithoutActiveNameListsAccounts)
{
    seed("1001", "1234", validToken("1001"), false);
    await(auth().bootstrap());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(state().accounts.size(), 1);
    EXPECT_FALSE(state().error);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(AuthTest, BootstrapWithAcceptedToken)
{
    const QString token = validToken("1001");
    seed("1001", "1234", token, true);
    // The active account's token is tried with token_login. Its body carries exactly action,
    // device_id, platform and app_version, and the reply's session is written back into the saved
    // account.
    await(auth().bootstrap());
    ASSERT_EQ(state().status, AuthStatus::Authenticated);
    EXPECT_EQ(state().session->token, token);
    EXPECT_EQ(state().session->user.fullname, QStringLiteral("زهرا محمدی"));
    // The scope provider publishes the scope derived from the new session, and the token does not
    // appear in it.
    EXPECT_EQ(container->sessionScopeProvider()->scope(), sessionScopeOf(state().session));
    EXPECT_FALSE(container->sessionScopeProvider()->scope().contains(token));
    const auto requests = server.requestsFor("auth.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].action, QStringLiteral("token_login"));
    EXPECT_EQ(requests[0].bearerToken(), token);
    EXPECT_EQ(keys(requests[0]), (std::vector<std::string> { "action", "device_id", "platform", "app_version" }));
    EXPECT_EQ(requests[0].field("platform"), QStringLiteral("windows"));
    EXPECT_EQ(requests[0].field("app_version"), QStringLiteral(VELK_VERSION_NAME));
    EXPECT_EQ(requests[0].field("device_id"), await(store().deviceId()));
    // The session was stored into the saved account.
    EXPECT_EQ(saved("1001")->fullname, QStringLiteral("زهرا محمدی"));
    EXPECT_EQ(saved("1001")->loginId, 1001);
    EXPECT_EQ(saved("1001")->schoolName, QStringLiteral("دبیرستان دخترانه فرزانگان"));
}

TEST_F(AuthTest, RefusedTokenFallsBackToThePassword)
{
    seed("1001", "1234", "stale-token", true);
    // The stale token is refused, so bootstrap signs in with the saved password, without an
    // Authorization header. The saved token stays as it was, while the session carries the new
    // one.
    await(auth().bootstrap());
    ASSERT_EQ(state().status, AuthStatus::Authenticated);
    const auto requests = server.requestsFor("auth.php");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].action, QStringLiteral("login"));
    EXPECT_FALSE(requests[1].hasHeader("Authorization"));
    // Nothing was signed out and the saved account keeps the refused token.
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));
    EXPECT_EQ(saved("1001")->apiToken, QStringLiteral("stale-token"));
    EXPECT_NE(state().session->token, QStringLiteral("stale-token"));
}

TEST_F(AuthTest, NoAnswerMakesNoPasswordAttempt)
{
    // With a 200 ms receive timeout and a reply delayed 1500 ms, token_login times out. A timeout
    // is not a refusal, so no password sign-in follows and the error is the API timeout text.
    make(15s, ApiTimeouts { .connect = 2000ms, .send = 2000ms, .receive = 200ms });
    server.setReply("auth.php", "token_login", school::Reply::ok().delayed(1500));
    seed("1001", "1234", "some-token", true);
    await(auth().bootstrap());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(state().error, ApiTexts::timeout);
    EXPECT_TRUE(server.requestsFor("auth.php", "login").empty());
}

TEST_F(AuthTest, AccountWithoutTokenOrPasswordEndsWithoutError)
{
    // With neither a token nor a password there is nothing to try, so bootstrap ends
    // unauthenticated with no error.
    seed("1001", "", "", true);
    await(auth().bootstrap());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_FALSE(state().error);
}

TEST_F(AuthTest, SlowReSignInHitsTheLimitAndStillUpdatesTheAccount)
{
    // A 300 ms restore limit against a 900 ms reply makes bootstrap give up with timeoutText. The
    // late reply still arrives and writes its token into the saved account.
    make(300ms);
    const QString token = validToken("1001");
    server.setHandler("auth.php", "token_login",
        [this, token](const school::RecordedRequest &) { return school::Reply::ok(demo->sessionData(*demo->findAccount("1001"), token)).delayed(900); });
    seed("1001", "1234", "old-token", true);
    await(auth().bootstrap());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(state().error, AuthController::timeoutText);
    // The late answer updates the saved account, not the state.
    ASSERT_TRUE(waitUntil([&] { return saved("1001")->apiToken == token; }, 5s));
    // Its store round goes on after the token is written (the active mark):
    // wait for the whole of it.
    ASSERT_TRUE(storeIdle());
    // The late reply leaves the account marked active but never moves the state to Authenticated.
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
}

TEST_F(AuthTest, LateReSignInDoesNotOverwriteANewerSignIn)
{
    // The sign-in made after the timed-out bootstrap wins. The late reply, at about 900 ms and
    // covered by the 1200 ms wait, replaces neither the session nor 1001's saved token nor the
    // active mark.
    make(300ms);
    const QString late = validToken("1001");
    server.setHandler("auth.php", "token_login",
        [this, late](const school::RecordedRequest &) { return school::Reply::ok(demo->sessionData(*demo->findAccount("1001"), late)).delayed(900); });
    seed("1001", "1234", "old-token", true);
    await(auth().bootstrap());
    ASSERT_EQ(state().status, AuthStatus::Unauthenticated);
    ASSERT_TRUE(await(auth().login("t100", "1234")));
    const SessionPtr newer = state().session;
    QTest::qWait(1200);
    EXPECT_EQ(state().session, newer);
    EXPECT_EQ(state().session->user.loginId, 100);
    EXPECT_EQ(saved("1001")->apiToken, QStringLiteral("old-token"));
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("t100"));
}

TEST_F(AuthTest, OlderBootstrapDoesNotOverwriteANewerOne)
{
    server.setHandler("auth.php", "token_login", [this](const school::RecordedRequest &r) {
        const auto *account = demo->accountForToken(r.bearerToken());
        if (!account)
            return school::Reply::fail("no", "invalid_token", 401);
        // The first round answers late, the second at once.
        return school::Reply::ok(demo->sessionData(*account, r.bearerToken())).delayed(server.requestsFor("auth.php").size() == 1 ? 800 : 0);
    });
    seed("1001", "1234", validToken("1001"), true);
    // This bootstrap is not awaited: it stays in flight while logout and a second bootstrap run.
    // When it is awaited later, its result must leave t100's session in place.
    auto first = auth().bootstrap();
    ASSERT_TRUE(server.waitForRequests(1));
    await(auth().logout());
    seed("t100", "1234", validToken("t100"), true);
    await(auth().bootstrap());
    ASSERT_EQ(state().session->user.loginId, 100);
    await(std::move(first));
    EXPECT_EQ(state().session->user.loginId, 100);
}

TEST_F(AuthTest, LoginTrimsAndAddsAccountsBesideTheSession)
{
    // Both fields are trimmed before they are sent, and the trimmed password is saved. A sign-in
    // that becomes the session clears web sessions once.
    ASSERT_TRUE(await(auth().login(" 1001 ", " 1234 ")));
    EXPECT_EQ(state().status, AuthStatus::Authenticated);
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(cleaner.cleared, 1);
    const auto logins = server.requestsFor("auth.php", "login");
    EXPECT_EQ(logins[0].field("username"), QStringLiteral("1001"));
    EXPECT_EQ(logins[0].field("password"), QStringLiteral("1234"));
    EXPECT_EQ(keys(logins[0]), (std::vector<std::string> { "action", "username", "password", "device_id", "platform", "app_version" }));
    EXPECT_EQ(saved("1001")->password, QStringLiteral("1234"));

    const SessionPtr session = state().session;
    // With false as the third argument, the account is only added. The session, the active mark
    // and the web sessions are left alone.
    ASSERT_TRUE(await(auth().login("t100", "1234", false)));
    EXPECT_EQ(state().session, session);
    EXPECT_EQ(savedNames(), (QStringList { "1001", "t100" }));
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));
    EXPECT_EQ(cleaner.cleared, 1);

    // A wrong password returns false with the server's text and keeps the existing session.
    EXPECT_FALSE(await(auth().login("1001", "wrong")));
    EXPECT_EQ(state().error, QStringLiteral("نام کاربری یا رمز عبور اشتباه است"));
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(state().session, session);
}

TEST_F(AuthTest, SwitchSucceedsAndFailsKeepingTheSessionsAccount)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    ASSERT_TRUE(await(auth().login("t100", "1234", false)));
    // Switching to a name that has no saved account fails.
    EXPECT_FALSE(await(auth().switchAccount("nobody")));

    ASSERT_TRUE(await(auth().switchAccount("t100")));
    EXPECT_EQ(state().session->user.loginId, 100);
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("t100"));

    // 1001's saved token and password stop working: the switch fails.
    demo->tokens.clear();
    // With tokens cleared and the password changed, both ways of signing in as 1001 fail.
    demo->findAccount("1001")->password = "changed";
    ASSERT_TRUE(await(auth().login("t100", "1234"))); // a fresh, valid t100 session
    const SessionPtr t100 = state().session;
    EXPECT_FALSE(await(auth().switchAccount("1001")));
    EXPECT_EQ(state().error, AuthController::switchFailedText);
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(state().session, t100);
    // After the failed switch, the store's active mark reads 1001 while the session stays t100's.
    // The steps below act on the session's account, not on the marked one.
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));

    // The session still belongs to t100: refresh and password change touch t100 only.
    const SavedAccount before1001 = *saved("1001");
    await(auth().refreshProfile());
    EXPECT_EQ(*saved("1001"), before1001);
    EXPECT_EQ(saved("t100")->fullname, QStringLiteral("علی رضایی"));
    EXPECT_EQ(await(auth().changePassword("1234", "abcde")), std::nullopt);
    EXPECT_EQ(saved("t100")->password, QStringLiteral("abcde"));
    EXPECT_EQ(saved("1001")->password, QStringLiteral("1234"));
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));

    // Sign-out forgets t100, not the marked 1001.
    await(auth().logout());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(savedNames(), QStringList { "1001" });
    EXPECT_EQ(saved("1001")->password, QStringLiteral("1234"));
}

// Removing an account other than the session's leaves the session. Removing the session's account
// signs out and clears web sessions once more.
TEST_F(AuthTest, RemoveAndLogout)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    ASSERT_TRUE(await(auth().login("t100", "1234", false)));
    const SessionPtr session = state().session;
    await(auth().removeAccount("1001"));
    EXPECT_EQ(state().session, session);
    EXPECT_EQ(state().accounts.size(), 1);
    const int clearedBefore = cleaner.cleared;
    await(auth().removeAccount("t100"));
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_FALSE(state().session);
    EXPECT_EQ(cleaner.cleared, clearedBefore + 1);

    ASSERT_TRUE(await(auth().login("1001", "1234")));
    const QString token = state().session->token;
    // Logout forgets the account and tells the server, after which the server no longer resolves
    // the token.
    await(auth().logout());
    EXPECT_TRUE(savedNames().isEmpty());
    EXPECT_EQ(demo->accountForToken(token), nullptr); // the server heard of it
}

TEST_F(AuthTest, LogoutWhileTheServerIsUnreachable)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    ASSERT_TRUE(await(auth().login("t100", "1234", false)));
    // The logout request gets a 502 HTML reply, yet logout still signs out locally, forgets the
    // session's account (1001), clears web sessions and sets no error.
    server.setReply("auth.php", "logout", school::Reply::raw(502, "text/html", "<html>bad gateway</html>"));
    const int clearedBefore = cleaner.cleared;
    await(auth().logout());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(savedNames(), QStringList { "t100" });
    EXPECT_EQ(cleaner.cleared, clearedBefore + 1);
    EXPECT_FALSE(state().error);
}

TEST_F(AuthTest, RefreshKeepsTheScopeButPublishesANewSession)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    QSignalSpy sessions(container->sessionProvider(), &SessionProvider::sessionChanged);
    QSignalSpy scopes(container->sessionScopeProvider(), &SessionScopeProvider::scopeChanged);
    const QString scope = container->sessionScopeProvider()->scope();
    demo->findAccount("1001")->user["class_name"] = "هشتم ب";
    // The refresh publishes one new session with the changed class name. The scope stays the same
    // because the token and login id do not change.
    await(auth().refreshProfile());
    EXPECT_EQ(sessions.count(), 1);
    EXPECT_EQ(scopes.count(), 0);
    EXPECT_EQ(container->sessionScopeProvider()->scope(), scope);
    EXPECT_EQ(state().session->user.className, QStringLiteral("هشتم ب"));
}

TEST_F(AuthTest, PasswordChangeAndRecovery)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    // changePassword returns the server's error text on failure and nullopt on success. On success
    // it updates the saved password, and the body carries only action, current_password and
    // new_password.
    EXPECT_EQ(await(auth().changePassword("bad", "abcdef")), QStringLiteral("رمز عبور فعلی اشتباه است"));
    EXPECT_EQ(state().status, AuthStatus::Authenticated);
    EXPECT_EQ(await(auth().changePassword("1234", "abcdef")), std::nullopt);
    EXPECT_EQ(saved("1001")->password, QStringLiteral("abcdef"));
    const auto change = server.requestsFor("auth.php", "change_password");
    EXPECT_EQ(keys(change.back()), (std::vector<std::string> { "action", "current_password", "new_password" }));

    // The username is trimmed before it is sent, and the server's message is returned as it
    // stands. An unknown user throws ApiException with the server's text.
    EXPECT_EQ(await(auth().forgotPassword("  t100 ")), QStringLiteral("رمز عبور به شماره 0935***4567 ارسال شد"));
    EXPECT_EQ(server.requestsFor("auth.php", "forgot_password").back().field("username"), QStringLiteral("t100"));
    try {
        await(auth().forgotPassword("nobody"));
        ADD_FAILURE() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.toString(), QStringLiteral("کاربری با این نام کاربری یافت نشد"));
    }
}

TEST_F(AuthTest, WebTicket)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    // The ticket reply becomes a full address on the server's weblogin.php. A failed reply gives
    // nullopt rather than throwing.
    const std::optional<QString> url = await(auth().webTicket("home.php"));
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->startsWith(server.baseUrl().toString() + "weblogin.php?ticket=")) << url->toStdString();
    server.setReply("auth.php", "web_ticket", school::Reply::fail("نه"));
    EXPECT_EQ(await(auth().webTicket("home.php")), std::nullopt);
}

TEST_F(AuthTest, UnauthorizedReplySignsOutButKeepsTheAccounts)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    demo->tokens.clear();
    // The 401 signs out and clears the active mark, but keeps the saved account with its password.
    await(auth().refreshProfile()); // `me` answers 401
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_FALSE(state().session);
    EXPECT_EQ(state().accounts.size(), 1);
    EXPECT_EQ(saved("1001")->password, QStringLiteral("1234"));
    EXPECT_EQ(await(store().activeUsername()), std::nullopt);
}

TEST_F(AuthTest, UnauthorizedReplyToAnOlderTokenIsIgnored)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    const QString older = state().session->token;
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    ASSERT_NE(state().session->token, older);
    server.setReply("dashboard.php", "index", school::Reply::fail("نشست نامعتبر", "invalid_token", 401));
    CallOptions withOlder;
    withOlder.overrideToken = older;
    // overrideToken sends the older token in place of the session's. A 401 for that token still
    // throws to the caller but leaves the session alone.
    EXPECT_THROW(await(container->apiClientProvider().call("dashboard.php", "index", std::move(withOlder))), ApiException);
    EXPECT_EQ(state().status, AuthStatus::Authenticated);
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("1001"));
    // With the current token it does sign out.
    CallOptions current;
    // Only a refusal of the current token signs out.
    EXPECT_THROW(await(container->apiClientProvider().call("dashboard.php", "index", std::move(current))), ApiException);
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
}

// A session without a token (a sign-in reply without `api_token`) sends
// none; the server's refusal still signs it out.
TEST_F(AuthTest, RefusalOfASessionWithoutTokenSignsOut)
{
    // The login reply has no api_token, so the session token is empty and later calls carry no
    // Authorization header.
    server.setHandler("auth.php", "login",
        [this](const school::RecordedRequest &) { return school::Reply::ok(demo->sessionData(*demo->findAccount("1001"), std::nullopt)); });
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    ASSERT_EQ(state().session->token, QString());
    server.setReply("dashboard.php", "index", school::Reply::fail("نشست نامعتبر", "invalid_token", 401));
    CallOptions options;
    EXPECT_THROW(await(container->apiClientProvider().call("dashboard.php", "index", std::move(options))), ApiException);
    EXPECT_FALSE(server.requestsFor("dashboard.php", "index").back().hasHeader("Authorization"));
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_FALSE(state().session);
    EXPECT_EQ(await(store().activeUsername()), std::nullopt);
    EXPECT_EQ(savedNames(), QStringList { "1001" });
}

// A refusal of the current session while a sign-in is storing its account:
// the session is signed out, and the new sign-in keeps its active mark.
TEST_F(AuthTest, RefusalDuringASignInKeepsTheNewSessionsMark)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    server.setReply("dashboard.php", "index", school::Reply::fail("نشست نامعتبر", "invalid_token", 401));
    // Holding writes of the active key parks t100's sign-in while it is storing its account.
    tracked->heldKey = QString::fromLatin1(AccountStore::activeKey);
    tracked->holding = true;
    auto signIn = auth().login("t100", "1234");
    ASSERT_TRUE(waitUntil([&] { return tracked->held > 0; }));

    CallOptions options;
    auto refused = container->apiClientProvider().call("dashboard.php", "index", std::move(options));
    // The refused session ends at once, while the sign-in still stores.
    EXPECT_TRUE(waitUntil([&] { return state().status == AuthStatus::Unauthenticated; }, 3s));
    EXPECT_EQ(tracked->held, 1);
    tracked->holding = false;
    // Once released, the sign-in completes, and its session and active mark stand. The earlier
    // sign-out did not erase the newer mark.
    EXPECT_TRUE(await(std::move(signIn)));
    EXPECT_THROW(await(std::move(refused)), ApiException);
    ASSERT_TRUE(storeIdle());
    EXPECT_EQ(state().status, AuthStatus::Authenticated);
    EXPECT_EQ(state().session->user.loginId, 100);
    EXPECT_EQ(await(store().activeUsername()), QStringLiteral("t100"));
}

// A token that would break out of its header line (or carries any other
// control character) makes the sign-in reply a bad response: nothing is
// kept, stored or sent with it.
TEST_F(AuthTest, TokenWithControlCharactersIsABadResponse)
{
    // Each token carries a control character. A sign-in reply containing one is treated as a bad
    // response with the generic connection error text.
    const QString bad[] = {
        QStringLiteral("abc\r\nX-Injected: yes"),
        QStringLiteral("abc\nX-Injected: yes"),
        QStringLiteral("abc\rdef"),
        QStringLiteral("abc\tdef"),
        QStringLiteral("abc") + QChar(0x7f),
        QStringLiteral("abc") + QChar(0x85),
        QStringLiteral("abc") + QChar(0),
    };
    for (const QString &token : bad) {
        SCOPED_TRACE(token.toStdString());
        // Each token gets a fresh container and an empty store, and clearRequests resets the
        // counts checked below.
        make();
        server.clearRequests();
        server.setHandler("auth.php", "login",
            [this, token](const school::RecordedRequest &) { return school::Reply::ok(demo->sessionData(*demo->findAccount("1001"), token)); });
        EXPECT_FALSE(await(auth().login("1001", "1234")));
        EXPECT_EQ(state().error, QStringLiteral("ارتباط با سرور برقرار نشد"));
        EXPECT_FALSE(state().session);
        EXPECT_NE(state().status, AuthStatus::Authenticated);
        EXPECT_TRUE(savedNames().isEmpty());

        // The saved token's re-sign-in too, and no password goes after it.
        seed("1001", "1234", validToken("1001"), true);
        server.setHandler("auth.php", "token_login",
            [this, token](const school::RecordedRequest &) { return school::Reply::ok(demo->sessionData(*demo->findAccount("1001"), token)); });
        await(auth().bootstrap());
        EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
        EXPECT_EQ(state().error, QStringLiteral("ارتباط با سرور برقرار نشد"));
        EXPECT_NE(saved("1001")->apiToken, token);
        // The only password login recorded is the one from the first half. The bad token_login
        // reply leads to no password attempt.
        EXPECT_EQ(server.requestsFor("auth.php", "login").size(), 1u);
        // No request at all, in either half, carries the injected header.
        for (const school::RecordedRequest &request : server.requests())
            EXPECT_FALSE(request.hasHeader("X-Injected"));
    }
}

// A ticket is loaded as a page: only an http or https address with a host,
// free of control characters, counts; anything else is a bad ticket.
TEST_F(AuthTest, TicketThatIsNoWebAddressIsRefused)
{
    ASSERT_TRUE(await(auth().login("1001", "1234")));
    struct Row {
        QString url;
        bool usable;
    };
    const QString base = server.baseUrl().toString();
    // The scheme is matched regardless of case, and a relative address is moved onto the web base.
    // Other schemes, a missing host, CR/LF or a tab make webTicket return nullopt.
    const Row rows[] = {
        { base + "weblogin.php?ticket=a", true },
        { QStringLiteral("HTTPS://app.velk.example/weblogin.php?ticket=b"), true },
        { QStringLiteral("weblogin.php?ticket=c"), true }, // moved onto the web base
        { QStringLiteral("javascript:document.title='ran'"), false },
        { QStringLiteral("JavaScript:alert(1)"), false },
        { QStringLiteral("file:///etc/passwd"), false },
        { QStringLiteral("data:text/html,<script>alert(1)</script>"), false },
        { QStringLiteral("velkfoo://run"), false },
        { QStringLiteral("http:///nohost"), false },
        { base + "weblogin.php?ticket=a\r\nX-Injected: yes", false },
        { base + "weblogin.php?ticket=a\tb", false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        Json data = Json::object();
        data["url"] = row.url.toStdString();
        server.setReply("auth.php", "web_ticket", school::Reply::ok(data));
        const std::optional<QString> address = await(auth().webTicket("home.php"));
        EXPECT_EQ(address.has_value(), row.usable) << (address ? address->toStdString() : "nothing");
    }
}

TEST_F(AuthTest, StoreFailuresEndBusyAndLoadingWithAText)
{
    seed("1001", "1234", validToken("1001"), true);
    // With the memory store failing, bootstrap, login and switch each end with the store's error
    // text, and busy is cleared after each.
    memory->setFailing(true);
    await(auth().bootstrap());
    EXPECT_EQ(state().status, AuthStatus::Unauthenticated);
    EXPECT_EQ(state().error, SecureStoreError::text);

    EXPECT_FALSE(await(auth().login("1001", "1234")));
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(state().error, SecureStoreError::text);
    EXPECT_FALSE(await(auth().switchAccount("1001")));
    EXPECT_FALSE(state().busy);
    EXPECT_EQ(state().error, SecureStoreError::text);
}
