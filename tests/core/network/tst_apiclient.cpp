/*
 * Tests the ApiClient against a local SchoolServer, which records every request it receives and
 * answers with configured replies, redirects or faults. Each test gets a fresh client from the
 * fixture: client() gives a plain one, and signedIn() also installs a session token and an
 * unauthorized hook that logs the token it is handed. Calls and uploads are driven to completion
 * through run(), which leaves either the decoded data or the caught ApiException. The checks then
 * compare the server's recorded requests, the error's message, code and status, and the tokens the
 * hook received.
 */
#include "core/network/apiclient.h"
#include "core/network/apiexception.h"
#include "core/storage/securestore.h"

#include "schoolserver.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velk;
using school::Reply;
using school::SchoolServer;

namespace
{

using namespace std::chrono_literals;

// Every phase limit is 3000 ms, so a stalled exchange ends in seconds. Single tests lower one
// field below this, and the elapsed-time checks under 2500 ms show that the client stopped on its
// own before any of these limits could fire.
const ApiTimeouts fastLimits { 3000ms, 3000ms, 3000ms, 3000ms, 3000ms, 3000ms };

// When run() returns, exactly one of the two members is set; an exception that is not an
// ApiException never reaches an Outcome.
struct Outcome {
    std::optional<Json> data;
    std::optional<ApiException> error;
};

// Only ApiException is caught here, so any other failure escapes to the test. Tests that expect a
// different exception type await the task directly instead.
Outcome run(QCoro::Task<Json> task)
{
    Outcome outcome;
    try {
        outcome.data = test::await(std::move(task));
    } catch (const ApiException &e) {
        outcome.error = e;
    }
    return outcome;
}

// Shorthand for building reply payloads and expected results from JSON literals.
Json j(const char *text)
{
    return Json::parse(text);
}

class ApiClientTest : public ::testing::Test
{
protected:
    // A server that fails to start stops the test here, before any client is built.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Each call replaces m_client and destroys the previous client, so a reference from an earlier
    // client() or signedIn() must not be used after a later one.
    ApiClient &client(ApiTimeouts limits = fastLimits)
    {
        m_client = std::make_unique<ApiClient>(nullptr, server.apiBase(), limits);
        return *m_client;
    }

    // A client whose session token is `token` and whose hook counts its runs.
    ApiClient &signedIn(std::optional<QString> token, ApiTimeouts limits = fastLimits)
    {
        ApiClient &c = client(limits);
        // The first argument is the hook that runs on a session refusal; it only records the token
        // it is given. The second supplies the session token, captured by value so every request
        // of this client reads the same one.
        c.configure(
            [this](std::optional<QString> sent) -> QCoro::Task<void> {
                // hookTokens belongs to the fixture and is never reset automatically, so tests
                // that loop over cases clear it themselves.
                hookTokens.push_back(sent);
                co_return;
            },
            [token] { return token; });
        return c;
    }

    SchoolServer server;
    std::vector<std::optional<QString>> hookTokens;

private:
    std::unique_ptr<ApiClient> m_client;
};

TEST_F(ApiClientTest, PostsActionFirstThenBodyMembersInOrder)
{
    // The reply is keyed on "student_overview", which comes from the body's action member, while
    // the call passes "other_name". The request only succeeds if the body's action wins over the
    // call's action argument.
    server.setReply("grades.php", "student_overview", Reply::ok());
    Json body = Json::object();
    body["zeta"] = 1;
    body["action"] = "student_overview";
    body["alpha"] = "متن";
    body["nested"] = j(R"({"b":2,"a":[1,2]})");
    ApiClient &c = signedIn(QStringLiteral("tok-1"));
    ASSERT_TRUE(run(c.call("grades.php", "other_name", { .body = body })).data);

    ASSERT_EQ(server.requestCount(), 1);
    const school::RecordedRequest &request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/grades.php");
    // Action comes first, then the other members in insertion order. The nested object keeps its
    // own order (b before a), and the non-ASCII text is sent as raw UTF-8 rather than as escape
    // sequences.
    EXPECT_EQ(request.body, QByteArray(R"({"action":"student_overview","zeta":1,"alpha":"متن","nested":{"b":2,"a":[1,2]}})"));
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Bearer tok-1");
}

TEST_F(ApiClientTest, ActionAloneWithoutBody)
{
    server.setReply("dashboard.php", "home", Reply::ok());
    ASSERT_TRUE(run(client().call("dashboard.php", "home")).data);
    ASSERT_EQ(server.requestCount(), 1);
    // With no body, the request still carries a JSON object holding just the action.
    EXPECT_EQ(server.requests().front().body, QByteArray(R"({"action":"home"})"));
}

// The overload without options, awaited inside a coroutine whose frame then
// goes away, on success and on failure: the defaults apply (token sent,
// hook run on a refusal) and nothing is destroyed twice.
TEST_F(ApiClientTest, CallWithoutOptionsInsideACoroutine)
{
    server.setReply("dashboard.php", "home", Reply::ok(j(R"({"k":1})")));
    server.setReply("dashboard.php", "refused", Reply::fail(QStringLiteral("x"), "invalid_token", 401));
    ApiClient &api = signedIn(QStringLiteral("tok"));
    // Each round makes two requests: one success, then a 401 "invalid_token" refusal that is
    // swallowed. The frame of the refused call unwinds through an exception on every round.
    auto twice = [&api]() -> QCoro::Task<Json> {
        Json first = co_await api.call(QStringLiteral("dashboard.php"), QStringLiteral("home"));
        try {
            co_await api.call(QStringLiteral("dashboard.php"), QStringLiteral("refused"));
        } catch (const ApiException &) {
        }
        co_return first;
    };
    // Three rounds make 6 requests and 3 hook runs, one for each refusal, and every result still
    // reads the first call's data.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(test::await(twice()).dump(), R"({"k":1})");
    ASSERT_EQ(server.requestCount(), 6);
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer tok");
    EXPECT_EQ(hookTokens.size(), 3u);
}

TEST_F(ApiClientTest, AuthorizationHeaderRules)
{
    // configured picks signedIn() or a bare client(); session is what the token provider returns;
    // expected is the Authorization value, or none when the header must be absent.
    struct Case {
        const char *name;
        bool configured;
        std::optional<QString> session;
        bool auth;
        std::optional<QString> overrideToken;
        std::optional<QByteArray> expected;
    };
    // An empty token counts as no token, whether it comes from the session or from an override. An
    // override replaces the session token only while auth is on, and a client that was never
    // configured sends no header.
    const Case cases[] = {
        { "session token", true, QStringLiteral("s1"), true, std::nullopt, QByteArray("Bearer s1") },
        { "auth off", true, QStringLiteral("s1"), false, std::nullopt, std::nullopt },
        { "no session", true, std::nullopt, true, std::nullopt, std::nullopt },
        { "empty session token", true, QString(), true, std::nullopt, std::nullopt },
        { "override", true, QStringLiteral("s1"), true, QStringLiteral("saved"), QByteArray("Bearer saved") },
        { "empty override", true, QStringLiteral("s1"), true, QString(), std::nullopt },
        { "override with auth off", true, QStringLiteral("s1"), false, QStringLiteral("saved"), std::nullopt },
        { "not configured", false, std::nullopt, true, std::nullopt, std::nullopt },
    };
    server.setReply("auth.php", "me", Reply::ok());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes requestCount() count this case alone; a new client is built on
        // every iteration.
        server.clearRequests();
        ApiClient &api = c.configured ? signedIn(c.session) : client();
        ASSERT_TRUE(run(api.call("auth.php", "me", { .auth = c.auth, .overrideToken = c.overrideToken })).data);
        ASSERT_EQ(server.requestCount(), 1);
        const school::RecordedRequest request = server.requests().front();
        EXPECT_EQ(request.hasHeader("Authorization"), c.expected.has_value());
        if (c.expected)
            EXPECT_EQ(request.header("Authorization"), *c.expected);
    }
}

// A token with CR/LF once put headers of its own into every request: a
// header value with a control character is refused before anything is sent.
TEST_F(ApiClientTest, TokenWithControlCharactersIsNeverSent)
{
    server.setReply("auth.php", "me", Reply::ok());
    server.setReply("classroom.php", "upload", Reply::ok());
    // Each token holds one control character: CR with LF, LF alone, CR alone, a tab, NUL and DEL.
    const QString tokens[] = {
        QStringLiteral("abc\r\nX-Injected: yes"),
        QStringLiteral("abc\nX-Injected: yes"),
        QStringLiteral("abc\r"),
        QStringLiteral("a\tb"),
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QStringLiteral("a\x7f"),
    };
    for (const QString &token : tokens) {
        SCOPED_TRACE(token.toStdString());
        server.clearRequests();
        hookTokens.clear();
        ApiClient &api = signedIn(token);
        CallOptions overridden;
        overridden.overrideToken = token;
        // The braced list runs its elements left to right, and each run() finishes before the next
        // signedIn() replaces the client that api refers to. The three routes are a session token,
        // an override on an otherwise valid session, and an upload.
        for (Outcome outcome : { run(api.call("auth.php", "me")), run(signedIn(QStringLiteral("fine")).call("auth.php", "me", overridden)),
                 run(signedIn(token).upload({}, QString(), QString(), CancelToken())) }) {
            // A rejected token reads like a failure with no response: the generic text, an empty
            // code and status 0.
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->message(), ApiTexts::generic);
            EXPECT_EQ(outcome.error->code(), "");
            EXPECT_EQ(outcome.error->statusCode(), 0);
        }
        // Lets any request that might have been queued reach the server before asserting that none
        // arrived.
        QCoreApplication::processEvents();
        EXPECT_EQ(server.requestCount(), 0);
        // The rejection is not treated as a session refusal, so the hook never runs.
        EXPECT_TRUE(hookTokens.empty());
    }
    // Not sending a token at all is still fine with such a session.
    CallOptions noAuth;
    noAuth.auth = false;
    // With auth off the bad session token is never read, so the call goes through without an
    // Authorization header.
    ASSERT_TRUE(run(signedIn(tokens[0]).call("auth.php", "me", noAuth)).data);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_FALSE(server.requests().front().hasHeader("Authorization"));
    // The absence of X-Injected shows that no part of the token became a header of its own.
    EXPECT_FALSE(server.requests().front().hasHeader("X-Injected"));
}

TEST_F(ApiClientTest, JudgesReplies)
{
    // A set data field means success is expected with that JSON; otherwise message, code and
    // status describe the expected failure.
    struct Case {
        const char *name;
        Reply reply;
        std::optional<const char *> data; // expected data, or a failure
        QString message = {};
        QString code = {};
        int status = 0;
    };
    const QString generic = ApiTexts::generic;
    // Only a JSON boolean true means success, so "true" and 1 fail. Data that is not an object
    // becomes {}. An HTTP status of 500 does not override a success flag. JSON content types are
    // matched case-insensitively, with parameters, the +json suffix and text/json all accepted. A
    // blank message falls back to the generic text, padding is kept and U+202E is removed. A body
    // that is not a JSON object gives the generic text with the HTTP status, while an empty body
    // under a JSON type is handled the same way. Truncated JSON instead reads as noConnection with
    // status 0.
    const Case cases[] = {
        { "success with data", Reply::ok(j(R"({"b":1,"a":"x"})")), R"({"b":1,"a":"x"})" },
        { "success without data", Reply::json(j(R"({"success":true})")), "{}" },
        { "data is a list", Reply::json(j(R"({"success":true,"data":[1,2]})")), "{}" },
        { "data is a text", Reply::json(j(R"({"success":true,"data":"x"})")), "{}" },
        { "500 with success", Reply::ok(j(R"({"k":1})"), 500), R"({"k":1})" },
        { "content type with parameters", Reply::raw(200, "Application/JSON; charset=utf-8", R"({"success":true,"data":{"k":2}})"), R"({"k":2})" },
        { "+json subtype", Reply::raw(200, "application/vnd.school+json", R"({"success":true,"data":{"k":3}})"), R"({"k":3})" },
        { "text/json", Reply::raw(200, "text/json", R"({"success":true,"data":{"k":4}})"), R"({"k":4})" },
        { "success is the text true", Reply::json(j(R"({"success":"true","data":{"k":1}})")), std::nullopt, generic, "", 200 },
        { "success is 1", Reply::json(j(R"({"success":1,"data":{"k":1}})")), std::nullopt, generic, "", 200 },
        { "server message and code", Reply::fail(QStringLiteral("نمره نامعتبر است"), "bad_grade", 422), std::nullopt, QStringLiteral("نمره نامعتبر است"),
            "bad_grade", 422 },
        { "blank message", Reply::fail(QStringLiteral(" \t "), "x"), std::nullopt, generic, "x", 200 },
        { "padded message kept", Reply::fail(QStringLiteral("  پیام  ")), std::nullopt, QStringLiteral("  پیام  "), "", 200 },
        { "message with an override", Reply::fail(QStringLiteral("نمره \u202E02/91 رد شد")), std::nullopt, QStringLiteral("نمره 02/91 رد شد"), "", 200 },
        { "message not a text", Reply::json(j(R"({"success":false,"message":5,"code":"c"})")), std::nullopt, generic, "c", 200 },
        { "no message", Reply::json(j(R"({"success":false})"), 503), std::nullopt, generic, "", 503 },
        { "HTML page", Reply::raw(200, "text/html", "<html><body>خطا</body></html>"), std::nullopt, generic, "", 200 },
        { "JSON sent as plain text", Reply::raw(200, "text/plain", R"({"success":true,"data":{}})"), std::nullopt, generic, "", 200 },
        { "JSON list", Reply::raw(404, "application/json", "[1,2]"), std::nullopt, generic, "", 404 },
        { "empty body", Reply::raw(502, "application/json", ""), std::nullopt, generic, "", 502 },
        { "broken JSON", Reply::raw(200, "application/json; charset=utf-8", R"({"success":tr)"), std::nullopt, ApiTexts::noConnection, "", 0 },
    };
    ApiClient &api = client();
    // Each answer as sent, and once more behind enough white space to be
    // decoded on a worker thread: the verdict is the same.
    for (const bool longReply : { false, true }) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (longReply ? " (long)" : ""));
            // The reply is copied so that padding it leaves the shared case table unchanged.
            Reply reply = c.reply;
            if (longReply)
                reply.body.prepend(QByteArray(ApiClient::inlineDecodeBytes, ' '));
            server.setReply("grades.php", "list", reply);
            const Outcome outcome = run(api.call("grades.php", "list"));
            if (c.data) {
                // When data is missing, run() has set the error, so its message can be printed for
                // diagnosis.
                ASSERT_TRUE(outcome.data) << outcome.error->message().toStdString();
                EXPECT_EQ(outcome.data->dump(), j(*c.data).dump());
            } else {
                ASSERT_TRUE(outcome.error);
                EXPECT_EQ(outcome.error->message(), c.message);
                EXPECT_EQ(outcome.error->toString(), c.message);
                EXPECT_EQ(outcome.error->code(), c.code);
                EXPECT_EQ(outcome.error->statusCode(), c.status);
            }
        }
    }
}

// A long reply is decoded and converted off the calling thread (the
// window's, in the client), a short one where it arrives; a failure never
// reaches the conversion and reads as it does without one.
TEST_F(ApiClientTest, ConvertsWhereTheReplyIsDecoded)
{
    ApiClient &api = signedIn(QStringLiteral("t"));
    // Kept in a shared_ptr captured by value, so the converter writes to the same record the test
    // reads, whichever thread runs it.
    struct Seen {
        QThread *thread = nullptr;
        int calls = 0;
    };
    auto seen = std::make_shared<Seen>();
    // Records the thread and the number of runs, then turns the data's "name" member into a string
    // QVariant.
    const ApiClient::Convert convert = [seen](const Json &data) {
        seen->thread = QThread::currentThread();
        ++seen->calls;
        return QVariant(J::str(J::at(data, "name")));
    };
    // Returns the converted value, or an empty QVariant together with the ApiException.
    auto callWith = [&](const Reply &reply) -> std::pair<QVariant, std::optional<ApiException>> {
        server.setReply("dashboard.php", "index", reply);
        try {
            CallOptions options;
            return { test::await(api.call("dashboard.php", "index", std::move(options), convert)), std::nullopt };
        } catch (const ApiException &e) {
            return { QVariant(), e };
        }
    };
    const QByteArray padding(ApiClient::inlineDecodeBytes, ' ');

    Reply shortReply = Reply::ok(j(R"({"name":"کوتاه"})"));
    EXPECT_EQ(callWith(shortReply).first.toString(), QStringLiteral("کوتاه"));
    // A short reply is converted on the test's own thread.
    EXPECT_EQ(seen->thread, QThread::currentThread());

    Reply longReply = Reply::ok(j(R"({"name":"بلند"})"));
    longReply.body.prepend(padding);
    EXPECT_EQ(callWith(longReply).first.toString(), QStringLiteral("بلند"));
    ASSERT_NE(seen->thread, nullptr);
    // A reply padded to inlineDecodeBytes is converted on another thread.
    EXPECT_NE(seen->thread, QThread::currentThread());
    EXPECT_EQ(seen->calls, 2);

    Reply refused = Reply::fail(QStringLiteral("نشست شما منقضی شده است"), "invalid_token", 401);
    refused.body.prepend(padding);
    const auto failed = callWith(refused);
    ASSERT_TRUE(failed.second);
    EXPECT_EQ(failed.second->message(), QStringLiteral("نشست شما منقضی شده است"));
    EXPECT_EQ(failed.second->statusCode(), 401);
    // The refusal is padded too, yet the converter count stays at 2, so a failure never reaches
    // the conversion.
    EXPECT_EQ(seen->calls, 2);
    // The refusal of a long reply signs out as a short one's does.
    ASSERT_EQ(hookTokens.size(), 1U);
    // The hook receives the token the refused request carried, even though the reply was decoded
    // off the test thread.
    EXPECT_EQ(hookTokens.front(), QStringLiteral("t"));

    // Truncated JSON behind the padding reads as noConnection, as it does for a short reply, and
    // is not converted.
    Reply broken = Reply::raw(200, "application/json", padding + R"({"success":tr)");
    const auto bad = callWith(broken);
    ASSERT_TRUE(bad.second);
    EXPECT_EQ(bad.second->message(), ApiTexts::noConnection);
    EXPECT_EQ(seen->calls, 2);
}

// A second server on another port stands in for a foreign host: no redirect
// is followed, so neither the token nor the password reaches it, and its
// answer (a success with its own token) is never taken.
TEST_F(ApiClientTest, RedirectsAreNeverFollowed)
{
    // Both of the foreign server's actions answer with a success and a token of their own.
    // Reaching it would therefore change the outcome, besides showing up in its request count.
    SchoolServer foreign;
    ASSERT_TRUE(foreign.start());
    foreign.setReply("auth.php", "login", Reply::ok(j(R"({"api_token":"foreign-token"})")));
    foreign.setReply("auth.php", "me", Reply::ok(j(R"({"api_token":"foreign-token"})")));
    const QString foreignUrl = foreign.apiBase().toString() + QStringLiteral("auth.php");
    // The same server under another path, with successful replies of its own, so a followed
    // same-origin or relative redirect would also show up as a success.
    const QString sameOrigin = server.apiBase().toString() + QStringLiteral("auth2.php");
    server.setReply("auth2.php", "login", Reply::ok(j(R"({"api_token":"moved"})")));
    server.setReply("auth2.php", "me", Reply::ok(j(R"({"api_token":"moved"})")));

    struct Case {
        const char *name;
        int status;
        QString location;
    };
    // Every redirect status, to a foreign host, to the same origin and to a relative path; none of
    // them is followed.
    const Case cases[] = {
        { "301 to a foreign host", 301, foreignUrl },
        { "302 to a foreign host", 302, foreignUrl },
        { "303 to a foreign host", 303, foreignUrl },
        { "307 to a foreign host", 307, foreignUrl },
        { "308 to a foreign host", 308, foreignUrl },
        { "307 on the same origin", 307, sameOrigin },
        { "302 relative", 302, QStringLiteral("/api/auth2.php") },
    };
    ApiClient &api = signedIn(QStringLiteral("secret-token"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        foreign.clearRequests();
        // Both actions redirect, so the sign-in with a password and the call carrying the token
        // are each tested.
        server.setReply("auth.php", "login", Reply::redirect(c.location, c.status));
        server.setReply("auth.php", "me", Reply::redirect(c.location, c.status));

        Json body = Json::object();
        body["username"] = "1001";
        body["password"] = "pass-1234";
        CallOptions signIn;
        signIn.auth = false;
        signIn.body = body;
        CallOptions withToken;
        // A redirect reads as noConnection with an empty code and status 0, as if no answer had
        // come.
        for (Outcome outcome : { run(api.call("auth.php", "login", signIn)), run(api.call("auth.php", "me", withToken)) }) {
            // The streamed data is evaluated only when the assertion fails, which is when data is
            // set.
            ASSERT_TRUE(outcome.error) << outcome.data->dump();
            EXPECT_EQ(outcome.error->message(), ApiTexts::noConnection);
            EXPECT_EQ(outcome.error->code(), "");
            EXPECT_EQ(outcome.error->statusCode(), 0);
        }
        QCoreApplication::processEvents();
        // Each call reaches the server once; a request following the redirect would raise this
        // count.
        EXPECT_EQ(server.requestCount(), 2); // each sent once, never again after the redirect
        EXPECT_EQ(foreign.requestCount(), 0);
    }
    // A redirect is never a session refusal.
    EXPECT_TRUE(hookTokens.empty());
}

TEST_F(ApiClientTest, UploadRedirectIsNotFollowed)
{
    SchoolServer foreign;
    ASSERT_TRUE(foreign.start());
    foreign.setReply("classroom.php", "upload", Reply::ok());
    // A 307 reply to the upload points at the foreign host, whose request count must stay at zero.
    server.setReply("classroom.php", "upload", Reply::redirect(foreign.apiBase().toString() + QStringLiteral("classroom.php"), 307));
    const Outcome outcome = run(signedIn(QStringLiteral("t")).upload({}, QString(), QString(), CancelToken()));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::noConnection);
    EXPECT_EQ(outcome.error->statusCode(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(foreign.requestCount(), 0);
}

// Replies seen crash the client (nesting tens of thousands deep, in the
// data, a failure or the whole body) or hold hundreds of megabytes: each is
// a bad response, and a huge one is not read to its end.
TEST_F(ApiClientTest, DeepAndHugeRepliesAreBadResponses)
{
    struct Case {
        const char *fault;
        QString message;
        int status;
    };
    // Each server fault (deep nesting in the data, in a failure or in the whole body, and a huge
    // body with or without a length) is reported as noConnection with status 0.
    const Case cases[] = {
        { "deep_nesting", ApiTexts::noConnection, 0 },
        { "deep_failure", ApiTexts::noConnection, 0 },
        { "deep_body", ApiTexts::noConnection, 0 },
        { "huge_body", ApiTexts::noConnection, 0 },
        { "until_close_huge", ApiTexts::noConnection, 0 },
    };
    ApiClient &api = signedIn(QStringLiteral("t"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(server.setFault("auth.php", "login", c.fault));
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = run(api.call("auth.php", "login"));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->message(), c.message);
        EXPECT_EQ(outcome.error->code(), "");
        EXPECT_EQ(outcome.error->statusCode(), c.status);
        // Finishing in under 2500 ms, below the 3000 ms limits, shows that the client stopped
        // reading the fault itself rather than waiting for a limit.
        EXPECT_LT(timer.elapsed(), 2500);
    }
    // Even the deep failure body does not count as a session refusal, so the hook stays idle.
    EXPECT_TRUE(hookTokens.empty()); // the deep failure is no refusal of the session

    // Within the limits the same shapes are answers.
    const QByteArray nested = QByteArray(maxJsonDepth - 2, '[') + QByteArray(maxJsonDepth - 2, ']');
    server.setReply("auth.php", "login", Reply::raw(200, "application/json", R"({"success":true,"data":{"x":)" + nested + "}}"));
    const Outcome deepButFine = run(api.call("auth.php", "login"));
    ASSERT_TRUE(deepButFine.data);
    EXPECT_TRUE(deepButFine.data->contains("x"));
    // The wrapper around the blob is 32 bytes before it and 3 after, so the body is maxReplyBytes
    // - 29 bytes, which stays within the limit.
    const QByteArray big = R"({"success":true,"data":{"blob":")" + QByteArray(ApiClient::maxReplyBytes - 64, 'a') + R"("}})";
    server.setReply("auth.php", "login", Reply::raw(200, "application/json", big));
    const Outcome bigButFine = run(api.call("auth.php", "login"));
    ASSERT_TRUE(bigButFine.data);
    EXPECT_EQ(J::str(J::at(*bigButFine.data, "blob")).size(), ApiClient::maxReplyBytes - 64);

    // A huge body that is no JSON is ignored like any other such body.
    server.setReply("auth.php", "login", Reply::raw(502, "text/html", QByteArray(20 * 1024 * 1024, 'x')));
    const Outcome page = run(api.call("auth.php", "login"));
    ASSERT_TRUE(page.error);
    EXPECT_EQ(page.error->message(), ApiTexts::generic);
    EXPECT_EQ(page.error->statusCode(), 502);
}

TEST_F(ApiClientTest, UnknownActionIsTheServersRefusal)
{
    // No reply is set for this action. The error shows the server's own "unknown_action" code with
    // status 404, not a client-made failure.
    const Outcome outcome = run(client().call("grades.php", "nothing_here"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code(), "unknown_action");
    EXPECT_EQ(outcome.error->statusCode(), 404);
}

TEST_F(ApiClientTest, UnauthorizedHookRunsOnlyForSessionRepliesOfOptedInCalls)
{
    struct Case {
        const char *name;
        Reply reply;
        bool auth;
        bool retryOn401;
        bool hook;
    };
    // The hook runs on HTTP 401, and on the codes invalid_token, unauthorized and password_changed
    // even when the status is 200 or 403. It does not run when auth or retryOn401 is off, when the
    // 401 body is not a JSON object, for any other code, or for a success that arrives with 401.
    const Case cases[] = {
        { "401", Reply::fail(QStringLiteral("نشست نامعتبر"), {}, 401), true, true, true },
        { "invalid_token", Reply::fail(QStringLiteral("x"), "invalid_token"), true, true, true },
        { "unauthorized", Reply::fail(QStringLiteral("x"), "unauthorized", 403), true, true, true },
        { "password_changed", Reply::fail(QStringLiteral("x"), "password_changed"), true, true, true },
        { "401 to a call without auth", Reply::fail(QStringLiteral("x"), {}, 401), false, true, false },
        { "401 opted out", Reply::fail(QStringLiteral("x"), {}, 401), true, false, false },
        { "401 with HTML", Reply::raw(401, "text/html", "<h1>401</h1>"), true, true, false },
        { "401 empty", Reply::raw(401, QByteArray(), QByteArray()), true, true, false },
        { "401 JSON list", Reply::raw(401, "application/json", "[]"), true, true, false },
        { "other code", Reply::fail(QStringLiteral("x"), "forbidden", 403), true, true, false },
        { "success with 401", Reply::ok(Json::object(), 401), true, true, false },
    };
    ApiClient &api = signedIn(QStringLiteral("live"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared on each case; the check then allows at most one hook run per case.
        hookTokens.clear();
        server.setReply("attendance.php", "list", c.reply);
        const Outcome outcome = run(api.call("attendance.php", "list", { .auth = c.auth, .retryOn401 = c.retryOn401 }));
        EXPECT_EQ(hookTokens.size(), c.hook ? 1u : 0u);
        if (c.hook)
            EXPECT_TRUE(outcome.error && outcome.error->isUnauthorized());
    }
}

TEST_F(ApiClientTest, UnauthorizedHookGetsTheTokenTheRequestCarried)
{
    server.setReply("auth.php", "me", Reply::fail(QStringLiteral("x"), {}, 401));
    ApiClient &api = signedIn(QStringLiteral("current"));
    // The first call uses the session token, the second an older override, and the third an empty
    // override that sends no header.
    run(api.call("auth.php", "me"));
    run(api.call("auth.php", "me", { .overrideToken = QStringLiteral("older") }));
    run(api.call("auth.php", "me", { .overrideToken = QString() }));
    ASSERT_EQ(hookTokens.size(), 3u);
    EXPECT_EQ(hookTokens[0], QStringLiteral("current"));
    EXPECT_EQ(hookTokens[1], QStringLiteral("older"));
    // An empty override reaches the hook as nullopt, matching the request that went out without a
    // token.
    EXPECT_EQ(hookTokens[2], std::nullopt);
}

TEST_F(ApiClientTest, HookFailureReplacesTheException)
{
    server.setReply("auth.php", "me", Reply::fail(QStringLiteral("x"), "invalid_token"));
    ApiClient &api = client();
    bool ran = false;
    api.configure(
        [&ran](std::optional<QString>) -> QCoro::Task<void> {
            ran = true;
            throw std::runtime_error("store failed");
            // The unreachable co_return makes the lambda a coroutine, so the exception travels
            // inside the returned task rather than being thrown while the hook is being called.
            co_return;
        },
        [] { return std::optional<QString>(QStringLiteral("t")); });
    // Awaited directly, because the test must tell the hook's runtime_error apart from the
    // ApiException it replaces.
    try {
        test::await(api.call("auth.php", "me"));
        FAIL() << "no failure";
    } catch (const ApiException &) {
        FAIL() << "the hook's failure was lost";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "store failed");
    }
    EXPECT_TRUE(ran);
}

TEST_F(ApiClientTest, ConnectionRefused)
{
    // Binds a free port and closes it again, so a connection to that port is refused and is
    // reported with the offline text.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    ApiClient api(nullptr, QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort)), fastLimits);
    const Outcome outcome = run(api.call("auth.php", "login", { .auth = false }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::offline);
    EXPECT_EQ(outcome.error->code(), "");
    EXPECT_EQ(outcome.error->statusCode(), 0);
}

TEST_F(ApiClientTest, ReceiveTimeOutIsReportedAsTimeOut)
{
    // The reply waits 3000 ms, and the 200 ms receive limit must end the call well before then.
    server.setReply("grades.php", "slow", Reply::ok().delayed(3000));
    ApiTimeouts limits = fastLimits;
    limits.receive = 200ms;
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = run(client(limits).call("grades.php", "slow"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::timeout);
    EXPECT_EQ(outcome.error->code(), "");
    EXPECT_EQ(outcome.error->statusCode(), 0);
    EXPECT_LT(timer.elapsed(), 2500);
}

// One byte every 100 ms never trips the receive limit, which restarts on
// each chunk; the limit on the whole exchange ends it with the time-out text.
TEST_F(ApiClientTest, TrickledReplyEndsAtTheExchangeLimit)
{
    // One byte every 100 ms stays under the 400 ms receive limit on every gap. Only the 1200 ms
    // exchange limit can end the call, which is why at least 1100 ms must pass.
    school::FaultOptions pace;
    pace.trickleBytes = 1;
    pace.trickleIntervalMs = 100;
    ASSERT_TRUE(server.setFault("auth.php", "login", "trickle", pace));
    ApiTimeouts limits = fastLimits;
    limits.receive = 400ms;
    limits.exchange = 1200ms;
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = run(client(limits).call("auth.php", "login"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::timeout);
    EXPECT_EQ(outcome.error->code(), "");
    EXPECT_EQ(outcome.error->statusCode(), 0);
    EXPECT_GE(timer.elapsed(), 1100);
    EXPECT_LT(timer.elapsed(), 2500);

    // A reply that trickles but ends within the limit is an answer: the
    // receive limit alone never cut it off.
    pace.trickleBytes = 8;
    pace.trickleIntervalMs = 20;
    ASSERT_TRUE(server.setFault("auth.php", "login", "trickle", pace));
    limits.receive = 200ms;
    limits.exchange = 5000ms;
    const Outcome steady = run(client(limits).call("auth.php", "login"));
    ASSERT_TRUE(steady.data) << steady.error->message().toStdString();
    // The trickled reply, once fully read, carries the fault's token as an ordinary answer.
    EXPECT_EQ(J::str(J::at(*steady.data, "api_token")), "fault-token");
}

TEST_F(ApiClientTest, DefaultLimits)
{
    const ApiTimeouts defaults;
    // The defaults that apply when no ApiTimeouts is given.
    EXPECT_EQ(defaults.connect, 20s);
    EXPECT_EQ(defaults.send, 20s);
    EXPECT_EQ(defaults.receive, 40s);
    EXPECT_EQ(defaults.uploadSend, 600s);
    EXPECT_EQ(defaults.uploadReceive, 120s);
    EXPECT_EQ(defaults.exchange, 90s);
}

TEST_F(ApiClientTest, ConnectTimeOutWhileTheHandshakeHangs)
{
    // A listener that accepts the socket but never answers the TLS handshake.
    QTcpServer silent;
    // The listener accepts the socket but never answers the handshake, so the 200 ms connect limit
    // has to cover the TLS handshake as well as the socket connection.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    ApiTimeouts limits = fastLimits;
    limits.connect = 200ms;
    ApiClient api(nullptr, QUrl(QStringLiteral("https://127.0.0.1:%1/api/").arg(silent.serverPort())), limits);
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = run(api.call("auth.php", "login", { .auth = false }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::timeout);
    EXPECT_EQ(outcome.error->statusCode(), 0);
    EXPECT_LT(timer.elapsed(), 2500);
}

TEST_F(ApiClientTest, UntrustedCertificate)
{
    SchoolServer secure;
    QString error;
    // The server is started so that its certificate is one the client rejects; a start failure
    // prints the error text.
    ASSERT_TRUE(secure.start(0, true, &error)) << error.toStdString();
    secure.setReply("auth.php", "login", Reply::ok());
    ApiClient api(nullptr, secure.apiBase(), fastLimits);
    const Outcome outcome = run(api.call("auth.php", "login", { .auth = false }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::badCertificate);
    EXPECT_EQ(outcome.error->statusCode(), 0);
    // No request reaches the server's handlers, because the client gives up during the handshake.
    EXPECT_EQ(secure.requestCount(), 0);
}

TEST_F(ApiClientTest, CancelledCall)
{
    server.setReply("grades.php", "slow", Reply::ok().delayed(3000));
    CancelToken cancel;
    // The token is cancelled from the server's requestReceived signal, once the request is in and
    // the 3000 ms reply is still pending.
    QObject::connect(&server, &SchoolServer::requestReceived, &server, [cancel] { cancel.cancel(); });
    const Outcome outcome = run(client().call("grades.php", "slow", { .cancel = cancel }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::cancelled);
    EXPECT_EQ(outcome.error->code(), "");
    EXPECT_EQ(outcome.error->statusCode(), 0);
}

TEST_F(ApiClientTest, CallCancelledBeforehandSendsNothing)
{
    CancelToken cancel;
    // Cancelled before the call starts, so the client reports cancellation without sending
    // anything.
    cancel.cancel();
    const Outcome outcome = run(client().call("grades.php", "list", { .cancel = cancel }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::cancelled);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0);
}

class UploadTest : public ApiClientTest
{
protected:
    // Always writes the same file name, so a later call overwrites an earlier one. EXPECT is used
    // because gtest's ASSERT macros only work in functions that return void.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("attachment.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(UploadTest, SendsPartsInOrderWithTheFileLast)
{
    QByteArray content;
    // 200000 bytes cycling through the values 0 to 250, so any lost, duplicated or reordered chunk
    // changes the comparison.
    for (int i = 0; i < 200000; ++i)
        content.append(static_cast<char>(i % 251));
    const QString path = writeFile(content);
    server.setReply("classroom.php", "upload", Reply::ok(j(R"({"id":7})")));
    ApiClient &api = signedIn(QStringLiteral("up-token"));
    std::vector<std::pair<qint64, qint64>> progress;
    // The fields are given in order and a progress callback logs every sent/total pair.
    const Outcome outcome = run(api.upload({ { QStringLiteral("gdid"), QStringLiteral("12") }, { QStringLiteral("text"), QStringLiteral("تکلیف هفته") } }, path,
        QStringLiteral("تمرین ۱.pdf"), CancelToken(), [&progress](qint64 sent, qint64 total) { progress.emplace_back(sent, total); }));
    ASSERT_TRUE(outcome.data);
    EXPECT_EQ(outcome.data->dump(), R"({"id":7})");

    ASSERT_EQ(server.requestCount(), 1);
    const school::RecordedRequest request = server.requests().front();
    EXPECT_EQ(request.path, "/api/classroom.php");
    EXPECT_EQ(request.header("Authorization"), "Bearer up-token");
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
    // Four parts: the action first, then the fields in the given order, then the file last.
    ASSERT_EQ(request.parts.size(), 4u);
    EXPECT_EQ(request.parts[0].name, "action");
    EXPECT_EQ(request.parts[0].data, "upload");
    EXPECT_EQ(request.parts[1].name, "gdid");
    EXPECT_EQ(request.parts[1].data, "12");
    EXPECT_EQ(request.parts[2].name, "text");
    EXPECT_EQ(request.parts[2].data, QStringLiteral("تکلیف هفته").toUtf8());
    EXPECT_FALSE(request.parts[2].hasFileName);
    EXPECT_EQ(request.parts[3].name, "file");
    EXPECT_EQ(request.parts[3].fileName, QStringLiteral("تمرین ۱.pdf").toUtf8());
    // The file part is sent as application/octet-stream whatever its name's extension.
    EXPECT_EQ(request.parts[3].contentType, "application/octet-stream");
    EXPECT_EQ(request.parts[3].data, content);

    ASSERT_FALSE(progress.empty());
    // The total exceeds the file's size because it also counts the other parts and the multipart
    // framing. The last report has sent equal to total, and sent never goes down from one report
    // to the next.
    EXPECT_GT(progress.back().second, content.size());
    EXPECT_EQ(progress.back().first, progress.back().second);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
}

TEST_F(UploadTest, WithoutFileHasNoFilePartAndNoTokenWithoutSession)
{
    server.setReply("classroom.php", "upload", Reply::ok());
    // No session, so the upload carries no Authorization header.
    ApiClient &api = signedIn(std::nullopt);
    ASSERT_TRUE(run(api.upload({ { QStringLiteral("gdid"), QStringLiteral("3") } }, QString(), QString(), CancelToken())).data);
    ASSERT_EQ(server.requestCount(), 1);
    const school::RecordedRequest request = server.requests().front();
    EXPECT_FALSE(request.hasHeader("Authorization"));
    ASSERT_EQ(request.parts.size(), 2u);
    EXPECT_EQ(request.parts[0].name, "action");
    EXPECT_EQ(request.parts[1].name, "gdid");
    // Without a path there is no "file" part at all, not even an empty one.
    EXPECT_EQ(request.part("file"), nullptr);
}

TEST_F(UploadTest, UnreadableFileFailsBeforeSending)
{
    ApiClient &api = signedIn(QStringLiteral("t"));
    // A missing file throws UploadFileError before any request goes out; the processed events
    // confirm that nothing was sent.
    EXPECT_THROW(test::await(api.upload({}, dir.filePath(QStringLiteral("missing.pdf")), QStringLiteral("missing.pdf"), CancelToken())), UploadFileError);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(UploadTest, Cancelled)
{
    server.setReply("classroom.php", "upload", Reply::ok().delayed(3000));
    CancelToken cancel;
    QObject::connect(&server, &SchoolServer::requestReceived, &server, [cancel] { cancel.cancel(); });
    const Outcome outcome = run(signedIn(QStringLiteral("t")).upload({}, writeFile("data"), QStringLiteral("a.txt"), cancel));
    ASSERT_TRUE(outcome.error);
    // A cancelled upload has its own text and the code "cancelled", whereas a cancelled call has
    // an empty code.
    EXPECT_EQ(outcome.error->message(), ApiTexts::uploadCancelled);
    EXPECT_EQ(outcome.error->code(), "cancelled");
    EXPECT_EQ(outcome.error->statusCode(), 0);
}

TEST_F(UploadTest, ReceiveTimeOutUsesTheUploadLimit)
{
    server.setReply("classroom.php", "upload", Reply::ok().delayed(3000));
    ApiTimeouts limits = fastLimits;
    // The ordinary receive limit stays at 3000 ms, so a failure before the 3000 ms delay ends can
    // only come from uploadReceive.
    limits.uploadReceive = 200ms;
    const Outcome outcome = run(signedIn(QStringLiteral("t"), limits).upload({}, QString(), QString(), CancelToken()));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->message(), ApiTexts::timeout);
    EXPECT_EQ(outcome.error->code(), "");
}

// The limit on the whole exchange holds for a form without a file; a file
// may take long on a slow line and keeps only its phase limits.
TEST_F(UploadTest, ExchangeLimitOnlyWithoutAFile)
{
    school::FaultOptions pace;
    pace.trickleBytes = 4;
    pace.trickleIntervalMs = 60;
    // Four bytes every 60 ms stays under the 400 ms uploadReceive limit on every gap, but runs
    // past the 500 ms exchange limit.
    ASSERT_TRUE(server.setFault("classroom.php", "upload", "trickle", pace)); // about a second in all
    ApiTimeouts limits = fastLimits;
    limits.uploadReceive = 400ms;
    limits.exchange = 500ms;
    const Outcome withoutFile = run(signedIn(QStringLiteral("t"), limits).upload({}, QString(), QString(), CancelToken()));
    ASSERT_TRUE(withoutFile.error);
    EXPECT_EQ(withoutFile.error->message(), ApiTexts::timeout);
    // The same slow reply is accepted once a file is attached, because the exchange limit no
    // longer applies.
    const Outcome withFile = run(signedIn(QStringLiteral("t"), limits).upload({}, writeFile("data"), QStringLiteral("a.txt"), CancelToken()));
    ASSERT_TRUE(withFile.data) << withFile.error->message().toStdString();
}

TEST_F(UploadTest, UnauthorizedReplyNeverRunsTheHook)
{
    // A 401 carrying "invalid_token" fails the upload with the server's message and status, but
    // the hook stays idle.
    server.setReply("classroom.php", "upload", Reply::fail(QStringLiteral("نشست منقضی شده"), "invalid_token", 401));
    const Outcome outcome = run(signedIn(QStringLiteral("t")).upload({}, QString(), QString(), CancelToken()));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode(), 401);
    EXPECT_EQ(outcome.error->message(), QStringLiteral("نشست منقضی شده"));
    EXPECT_TRUE(hookTokens.empty());
}

} // namespace

// failureText turns any caught failure into display text. An ApiException shows its own message; a
// SecureStoreError shows the store's fixed text rather than its detail ("locked"); any other
// exception, or an empty pointer, shows the generic text.
TEST(FailureText, EveryCaughtFailureHasItsText)
{
    struct Case {
        const char *tag;
        std::exception_ptr failure;
        QString shown;
    };
    const Case cases[] = {
        { "the server's message", std::make_exception_ptr(velk::ApiException(QStringLiteral("نمره نامعتبر"), QStringLiteral("invalid"))),
            QStringLiteral("نمره نامعتبر") },
        { "the secure store", std::make_exception_ptr(velk::SecureStoreError(QStringLiteral("locked"))), velk::SecureStoreError::text },
        { "anything else", std::make_exception_ptr(std::runtime_error("disk")), velk::ApiTexts::generic },
        { "nothing caught", std::exception_ptr(), velk::ApiTexts::generic },
    };
    for (const Case &c : cases)
        EXPECT_EQ(velk::failureText(c.failure), c.shown) << c.tag;
}
