/*
 * Checks how sign-in replies become session, user, school and menu records, and which texts
 * isHeaderSafeText accepts. It also checks that sessionScopeOf is opaque and that
 * AuthState::copyWith resolves conflicting changes. The parsers fill defaults for missing fields,
 * accept loosely typed flags and ids, and treat a user that is not an object as an empty one. The
 * scope hides both the token and the login id, and changes exactly when either of them changes.
 */
#include "core/config/appconfig.h"
#include "models/session.h"
#include "providers/authstate.h"

#include <gtest/gtest.h>

using namespace velk;

TEST(SessionModels, TokenOnlyReplyGivesDefaults)
{
    // A reply carrying only api_token still yields a complete session: a user named after the app,
    // login id 0, school type 1 with the "full" plan, and default features.
    const AppSession s = AppSession::fromJson(Json::parse(R"({"api_token": "abc"})"));
    EXPECT_EQ(s.token, QStringLiteral("abc"));
    EXPECT_EQ(s.user.fullname, QStringLiteral("کاربر ") + AppConfig::appName());
    EXPECT_EQ(s.user.roleLabel, QStringLiteral("کاربر"));
    EXPECT_EQ(s.user.loginId, 0);
    EXPECT_EQ(s.school.ty, 1);
    EXPECT_EQ(s.school.plan, QStringLiteral("full"));
    EXPECT_EQ(s.features, AppFeatures {});
    // When a second argument is given, it wins over the token in the reply: "old" is kept although
    // the reply says "new".
    const AppSession kept = AppSession::fromJson(Json::parse(R"({"api_token": "new"})"), QStringLiteral("old"));
    EXPECT_EQ(kept.token, QStringLiteral("old"));
}

TEST(SessionModels, TolerantReads)
{
    struct Case {
        const char *flag;
        bool on;
    };
    // Only 1, "1", "TRUE" and "yes" read as true. The number 2 reads as false, so the flag is
    // matched against accepted values rather than tested for being nonzero.
    for (const Case c : { Case { "1", true }, Case { "\"1\"", true }, Case { "\"TRUE\"", true }, Case { "\"yes\"", true }, Case { "0", false },
             Case { "2", false }, Case { "\"0\"", false }, Case { "\"no\"", false } }) {
        const Json json = Json::parse(std::string(R"({"is_student_side": )") + c.flag + "}");
        EXPECT_EQ(AppUser::fromJson(json).isStudentSide, c.on) << c.flag;
    }
    // A numeric string is parsed, and a fractional id is rounded to the nearest integer: 12.6
    // gives 13.
    EXPECT_EQ(AppUser::fromJson(Json::parse(R"({"login_id": "12"})")).loginId, 12);
    EXPECT_EQ(AppUser::fromJson(Json::parse(R"({"login_id": 12.6})")).loginId, 13);
    // An array or a string under "user" parses like an empty object instead of failing the whole
    // session.
    for (const char *user : { R"([1, 2])", R"("text")" }) {
        const AppSession s = AppSession::fromJson(Json::parse(std::string(R"({"user": )") + user + "}"));
        EXPECT_EQ(s.user, AppUser::fromJson(Json::object())) << user;
    }
    // A menu link that has only a title gets the "link" icon and opens in the browser.
    const MenuLink link = MenuLink::fromJson(Json::parse(R"({"title": "سامانه"})"));
    EXPECT_EQ(link.icon, QStringLiteral("link"));
    EXPECT_EQ(link.open, QStringLiteral("browser"));
}

TEST(SessionModels, HeaderSafeText)
{
    struct Case {
        QString text;
        bool safe;
    };
    // An empty string, spaces and non-ASCII letters pass. CR, LF, tab, NUL, ESC, DEL and the C1
    // control U+0085 are refused. The first refused case is a value that would otherwise start a
    // second header line.
    const Case cases[] = {
        { QStringLiteral("3f9c0a-token_value.=~+/"), true },
        { QString(), true },
        { QStringLiteral("توکن"), true },
        { QStringLiteral("a b"), true },
        { QStringLiteral("a\r\nX-Injected: yes"), false },
        { QStringLiteral("a\n"), false },
        { QStringLiteral("\ra"), false },
        { QStringLiteral("a\tb"), false },
        { QStringLiteral("a") + QChar(0), false },
        { QStringLiteral("a") + QChar(0x1b), false },
        { QStringLiteral("a") + QChar(0x7f), false },
        { QStringLiteral("a") + QChar(0x85), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(isHeaderSafeText(c.text), c.safe) << c.text.toStdString();
}

TEST(SessionScope, OpaqueAndChangingExactlyWithTokenOrAccount)
{
    // With no session, the scope is the fixed text "guest".
    EXPECT_EQ(sessionScopeOf(nullptr), QStringLiteral("guest"));
    const auto session = [](qint64 loginId, const QString &token, const QString &name) {
        auto s = std::make_shared<AppSession>();
        s->token = token;
        s->user.loginId = loginId;
        s->user.fullname = name;
        return s;
    };
    const QString token = QStringLiteral("tok-5f2a9c");
    // The scope must not contain the token or the login id in clear. A change of name alone keeps
    // it the same, while a new token or another login id changes it.
    const QString scope = sessionScopeOf(session(1001, token, QStringLiteral("a")));
    EXPECT_FALSE(scope.contains(token)) << "the token stays out of the scope";
    EXPECT_FALSE(scope.contains(QStringLiteral("1001")));
    EXPECT_NE(scope, QStringLiteral("guest"));
    EXPECT_EQ(sessionScopeOf(session(1001, token, QStringLiteral("b"))), scope) << "a profile refresh keeps it";
    EXPECT_NE(sessionScopeOf(session(1001, QStringLiteral("tok-other"), QStringLiteral("a"))), scope) << "a new token changes it";
    EXPECT_NE(sessionScopeOf(session(1002, token, QStringLiteral("a"))), scope) << "another account changes it";
    // The join cannot make two different pairs meet.
    EXPECT_NE(sessionScopeOf(session(1, QStringLiteral("01x"), {})), sessionScopeOf(session(10, QStringLiteral("1x"), {})));
}

TEST(AuthStateCopy, ClearFlagsWin)
{
    AuthState state;
    state.error = QStringLiteral("e");
    state.session = std::make_shared<AppSession>();
    // C++20 designated initializers must follow the declaration order of the change struct's
    // fields. When a clear flag and a new value target the same field, the clear flag wins, so
    // error "x" is dropped. Fields that are not named, such as status, keep their defaults.
    const AuthState copy = state.copyWith({ .busy = true, .clearError = true, .clearSession = true, .error = QStringLiteral("x") });
    EXPECT_FALSE(copy.error);
    EXPECT_FALSE(copy.session);
    EXPECT_TRUE(copy.busy);
    EXPECT_EQ(copy.status, AuthStatus::Initial);
}
