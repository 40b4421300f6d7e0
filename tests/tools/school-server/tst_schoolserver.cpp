/*
 * Tests the school server both as a standalone program started through QProcess and in-process as
 * SchoolServer. The program tests write a scenario JSON into a temporary folder, start the
 * program, read its first stdout line as the base address, and call it through an ApiClient rooted
 * at "api/" under that address. Bad input makes the program exit with code 2. The in-process tests
 * cover the demo sign-in, GET routes with the default probe, when an answer is counted, byte
 * ranges and fault switches on routes, and a body that stalls half way.
 */
#include "core/network/apiclient.h"

#include "demo/demo.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// The program serves a scenario file: each script/action entry with its
// status, content type, body (JSON or raw text) and delay.
TEST(SchoolServerProgram, ServesAJsonScenario)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Top-level keys are script names and then actions. "GET" is keyed by path instead. A body is
    // either a JSON object or raw text.
    file.write(R"({
        "grades.php": {
            "student_overview": {"status": 200, "body": {"success": true, "data": {"average": 18.5}}},
            "broken": {"status": 500, "contentType": "text/html", "body": "<h1>down</h1>", "delayMs": 10}
        },
        "GET": {"/old": {"status": 302, "location": "/new"}}
    })");
    file.close();

    QProcess program;
    // Port 0 here, as in the fixture's start.
    program.start(QStringLiteral(SCHOOL_SERVER_PROGRAM), { QStringLiteral("--scenario"), path, QStringLiteral("--port"), QStringLiteral("0") });
    ASSERT_TRUE(program.waitForStarted());
    // The program prints its address as its first line, so waiting for a whole line waits for the
    // server to listen.
    ASSERT_TRUE(test::waitUntil([&] { return program.canReadLine(); }));
    const QUrl base(QString::fromUtf8(program.readLine()).trimmed());
    EXPECT_EQ(base.host(), "127.0.0.1");

    ApiClient api(nullptr, base.resolved(QUrl(QStringLiteral("api/"))));
    // The call yields only the data member of the body: {"success":true,"data":{"average":18.5}}
    // comes back as {"average":18.5}.
    EXPECT_EQ(test::await(api.call("grades.php", "student_overview")).dump(), R"({"average":18.5})");
    try {
        // An HTML body with status 500 gives an ApiException carrying that status and the generic
        // text, since the body has no message to show.
        test::await(api.call("grades.php", "broken"));
        ADD_FAILURE() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.statusCode(), 500);
        EXPECT_EQ(e.message(), ApiTexts::generic);
    }
    program.terminate();
    program.waitForFinished();
}

TEST(SchoolServerProgram, RejectsABadScenario)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A status given as a string is rejected when the scenario loads.
    file.write(R"({"auth.php": {"login": {"status": "two hundred"}}})");
    file.close();
    QProcess program;
    program.start(QStringLiteral(SCHOOL_SERVER_PROGRAM), { QStringLiteral("--scenario"), path });
    // The program must exit by itself within ten seconds; stderr names the bad field.
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("status"));
}

// The program takes hostile answers from the command line and from a
// scenario entry, and refuses a name it does not know.
TEST(SchoolServerProgram, FaultSwitches)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faults.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"grades.php": {"list": {"fault": "http_502_json"}}})");
    file.close();
    QProcess program;
    program.start(
        QStringLiteral(SCHOOL_SERVER_PROGRAM), { QStringLiteral("--scenario"), path, QStringLiteral("--fault"), QStringLiteral("auth.php:me:success_text") });
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(test::waitUntil([&] { return program.canReadLine(); }));
    const QUrl base(QString::fromUtf8(program.readLine()).trimmed());
    ApiClient api(nullptr, base.resolved(QUrl(QStringLiteral("api/"))));
    auto failure = [&api](const char *script, const char *action) -> std::pair<QString, int> {
        try {
            test::await(api.call(QString::fromLatin1(script), QString::fromLatin1(action)));
        } catch (const ApiException &e) {
            return { e.message(), e.statusCode() };
        }
        return {};
    };
    // The fault taken from the scenario turns the list action into a 502 with the fault's own
    // message.
    EXPECT_EQ(failure("grades.php", "list"), std::make_pair(school::faultMessage(502), 502));
    // success_text keeps status 200 but gives the client only the generic text.
    EXPECT_EQ(failure("auth.php", "me"), std::make_pair(ApiTexts::generic, 200));
    program.terminate();
    program.waitForFinished();

    QProcess refused;
    // An unknown fault name ends the program with code 2 before it serves anything.
    refused.start(QStringLiteral(SCHOOL_SERVER_PROGRAM), { QStringLiteral("--fault"), QStringLiteral("auth.php:me:no_such_fault") });
    ASSERT_TRUE(refused.waitForFinished(10000));
    EXPECT_EQ(refused.exitCode(), 2);
    school::SchoolServer server;
    QString why;
    // Loaded in-process, the same kind of mistake returns false and puts the bad name into why.
    EXPECT_FALSE(server.loadScenario(Json::parse(R"({"a.php": {"b": {"fault": "nope"}}})"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("nope")));
}

TEST(SchoolServerDemo, SignInIssuesAFreshTokenPerSignIn)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    const auto state = school::demo::installDemo(server);
    ApiClient api(nullptr, server.apiBase());
    auto login = [&](const char *user, const char *password) {
        Json body = Json::object();
        body["username"] = user;
        body["password"] = password;
        // auth false sends the call without a bearer token, as a sign-in must.
        return test::await(api.call("auth.php", "login", { .auth = false, .body = body }));
    };
    const Json first = login("1001", "1234");
    const Json second = login("1001", "1234");
    // Each sign-in gets a new token, even for the same user and password.
    EXPECT_NE(first["api_token"], second["api_token"]);
    EXPECT_TRUE(J::toBool(J::at(first, { "user", "is_student_side" })));
    // The returned token maps back to a demo account on the server side.
    EXPECT_NE(state->accountForToken(toQString(first["api_token"].get<std::string>())), nullptr);
    // t100 signs in as a user that is not on the student side.
    EXPECT_FALSE(J::toBool(J::at(login("t100", "1234"), { "user", "is_student_side" })));
    try {
        login("1001", "wrong");
        ADD_FAILURE() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("نام کاربری یا رمز عبور اشتباه است"));
    }
}

TEST(SchoolServerGet, DefaultProbeAndConfiguredPages)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    // setGet registers a fixed raw answer for one path.
    server.setGet(QStringLiteral("/page"), school::Reply::raw(200, "text/html", "<p>ok</p>"));
    QNetworkAccessManager http;
    auto get = [&](const char *path) {
        QNetworkReply *reply = http.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QString::fromLatin1(path)))));
        test::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return std::make_pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    };
    // /generate_204 answers 204 without any setGet, so the network probe has something to ask.
    EXPECT_EQ(get("/generate_204").first, 204);
    EXPECT_EQ(get("/page"), std::make_pair(200, QByteArray("<p>ok</p>")));
    EXPECT_EQ(get("/nothing").first, 404);
    // All three requests are counted, the 404 included; index 1 is the /page request.
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_EQ(server.requests()[1].method, "GET");
}

TEST(SchoolServerPost, AnAnswerCountsOnceItHasGoneOut)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    // The answer to this action is held back for 150 ms.
    server.setReply(QStringLiteral("grades.php"), QStringLiteral("teacher_save"), school::Reply::ok().delayed(150));
    QNetworkAccessManager http;
    QNetworkRequest request(server.apiBase().resolved(QUrl(QStringLiteral("grades.php"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = http.post(request, R"({"action":"teacher_save"})");
    // waitForRequests returns once the request has arrived, before the delayed answer is written.
    ASSERT_TRUE(server.waitForRequests(1));
    // Received, but its answer waits: not counted yet.
    EXPECT_EQ(server.answerCount(QStringLiteral("grades.php"), QStringLiteral("teacher_save")), 0);
    // The count reaches 1 only after the delay has passed and the answer has been written.
    ASSERT_TRUE(test::waitUntil([&] { return server.answerCount(QStringLiteral("grades.php"), QStringLiteral("teacher_save")) == 1; }));
    // Counts are kept per script and action, so a different action stays at 0.
    EXPECT_EQ(server.answerCount(QStringLiteral("grades.php"), QStringLiteral("teacher_recent")), 0);
    ASSERT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }));
    reply->deleteLater();
}

// Files are served as a web server serves them: by byte ranges when asked
// (the media player reads a clip piece by piece and seeks), whole without a
// range, and 416 past the end.
TEST(SchoolServerGet, FilesAnswerByteRanges)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    // Only /clip is given withRanges; /page ignores a Range header and always sends the whole
    // body.
    server.setGet(QStringLiteral("/clip"), school::Reply::raw(200, "video/x-msvideo", "0123456789").withRanges());
    server.setGet(QStringLiteral("/page"), school::Reply::raw(200, "text/html", "0123456789"));
    QNetworkAccessManager http;
    struct Row {
        const char *path;
        const char *range;
        int status;
        const char *body;
        const char *contentRange;
    };
    const Row rows[] = {
        { "/clip", "", 200, "0123456789", "" },
        { "/clip", "bytes=2-4", 206, "234", "bytes 2-4/10" },
        { "/clip", "bytes=7-", 206, "789", "bytes 7-9/10" },
        { "/clip", "bytes=-3", 206, "789", "bytes 7-9/10" },
        { "/clip", "bytes=8-100", 206, "89", "bytes 8-9/10" },
        { "/clip", "bytes=10-", 416, "", "bytes */10" },
        { "/clip", "bytes=0-1,4-5", 200, "0123456789", "" },
        { "/clip", "pages=1", 200, "0123456789", "" },
        { "/page", "bytes=2-4", 200, "0123456789", "" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.path) + " " + row.range);
        QNetworkRequest request(server.baseUrl().resolved(QUrl(QString::fromLatin1(row.path))));
        // An empty range in a row means no Range header is sent at all.
        if (*row.range)
            request.setRawHeader("Range", row.range);
        QNetworkReply *reply = http.get(request);
        ASSERT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), row.status);
        EXPECT_EQ(reply->readAll(), QByteArray(row.body));
        EXPECT_EQ(reply->rawHeader("Content-Range"), QByteArray(row.contentRange));
        EXPECT_EQ(reply->rawHeader("Accept-Ranges"), QByteArray(QByteArray(row.path) == "/clip" ? "bytes" : ""));
    }

    // A hostile switch on a route keeps the route's own bytes where it only
    // breaks their delivery, and replaces them otherwise.
    ASSERT_TRUE(server.setFault("GET", "/clip", "ignore_range"));
    // With ignore_range set, a ranged request gets 200 and all ten bytes.
    QNetworkRequest ranged(server.baseUrl().resolved(QUrl(QStringLiteral("/clip"))));
    ranged.setRawHeader("Range", "bytes=2-4");
    QNetworkReply *whole = http.get(ranged);
    ASSERT_TRUE(test::waitUntil([whole] { return whole->isFinished(); }));
    whole->deleteLater();
    EXPECT_EQ(whole->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(whole->readAll(), "0123456789");
    // http_404_bare replaces the route's answer entirely.
    ASSERT_TRUE(server.setFault("GET", "/page", "http_404_bare"));
    QNetworkReply *missing = http.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/page")))));
    ASSERT_TRUE(test::waitUntil([missing] { return missing->isFinished(); }));
    missing->deleteLater();
    EXPECT_EQ(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // setFault refuses a path with no route and a fault name it does not know.
    EXPECT_FALSE(server.setFault("GET", "/none", "delay"));
    EXPECT_FALSE(server.setFault("GET", "/clip", "no_such_fault"));
}

// A clip that stalls half way keeps its connection open and says nothing
// more: the reader has to give up by itself.
TEST(SchoolServerGet, AStalledFileSendsHalfAndThenNothing)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    // 20000 bytes, so half of the body is 10000 bytes.
    server.setGet(QStringLiteral("/clip"), school::Reply::raw(200, "video/x-msvideo", QByteArray(20000, 'v')).withRanges());
    ASSERT_TRUE(server.setFault("GET", "/clip", "stall_mid_body"));
    QNetworkAccessManager http;
    QNetworkReply *reply = http.get(QNetworkRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/clip")))));
    QByteArray got;
    // The bytes are collected as they arrive, because the reply never finishes and readAll at the
    // end would see nothing more.
    QObject::connect(reply, &QIODevice::readyRead, [&] { got += reply->readAll(); });
    // Exactly half of the body arrives.
    EXPECT_TRUE(test::waitUntil([&] { return got.size() == 10000; }));
    // For 600 ms after that, the connection neither closes nor completes. Abort then ends it, so
    // the reply can be deleted.
    EXPECT_FALSE(test::waitUntil([&] { return reply->isFinished(); }, std::chrono::milliseconds(600)));
    reply->abort();
    reply->deleteLater();
}

} // namespace
