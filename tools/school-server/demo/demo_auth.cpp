#include "demo/demo.h"

// auth.php of the demo school: sign-in issues a fresh token per sign-in and
// remembers it, so later actions can tell valid tokens from old ones.
namespace velk::school::demo
{

namespace
{

Reply invalidToken()
{
    return Reply::fail(QStringLiteral("نشست شما منقضی شده است. دوباره وارد شوید"), QStringLiteral("invalid_token"), 401);
}

// "09121234567" -> "0912***4567"
QString mobileHint(const QString &mobile)
{
    if (mobile.size() < 8)
        return mobile;
    return mobile.left(4) + QStringLiteral("***") + mobile.right(4);
}

} // namespace

void registerAuth(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    const QString script = QStringLiteral("auth.php");

    server.setHandler(script, QStringLiteral("login"), [state](const RecordedRequest &request) {
        const QString username = request.field("username");
        const QString password = request.field("password");
        if (username.trimmed().isEmpty() || password.isEmpty())
            return Reply::fail(QStringLiteral("نام کاربری و رمز عبور را وارد کنید"), QStringLiteral("missing_credentials"));
        const Account *account = state->findAccount(username);
        if (!account || account->password != password)
            return Reply::fail(QStringLiteral("نام کاربری یا رمز عبور اشتباه است"), QStringLiteral("invalid_credentials"));
        const QString token = state->issueToken(*account);
        return Reply::ok(state->sessionData(*account, token));
    });

    // The saved token signs in again and stays valid.
    server.setHandler(script, QStringLiteral("token_login"), [state](const RecordedRequest &request) {
        const std::optional<QString> token = request.bearerToken();
        const Account *account = state->accountForToken(token);
        if (!account)
            return invalidToken();
        return Reply::ok(state->sessionData(*account, token));
    });

    // The profile: the session object without a new token.
    server.setHandler(script, QStringLiteral("me"), [state](const RecordedRequest &request) {
        const Account *account = state->accountForToken(request.bearerToken());
        if (!account)
            return invalidToken();
        return Reply::ok(state->sessionData(*account, std::nullopt));
    });

    server.setHandler(script, QStringLiteral("logout"), [state](const RecordedRequest &request) {
        if (const std::optional<QString> token = request.bearerToken())
            state->revokeToken(*token);
        return Reply::ok();
    });

    // A wrong current password is refused without ending the session.
    server.setHandler(script, QStringLiteral("change_password"), [state](const RecordedRequest &request) {
        Account *account = state->accountForToken(request.bearerToken());
        if (!account)
            return invalidToken();
        if (request.field("current_password") != account->password)
            return Reply::fail(QStringLiteral("رمز عبور فعلی اشتباه است"), QStringLiteral("wrong_password"));
        const QString next = request.field("new_password");
        if (next.trimmed().size() < 5)
            return Reply::fail(QStringLiteral("رمز عبور جدید باید حداقل ۵ کاراکتر باشد"), QStringLiteral("weak_password"));
        account->password = next;
        return Reply::ok();
    });

    server.setHandler(script, QStringLiteral("forgot_password"), [state](const RecordedRequest &request) {
        const Account *account = state->findAccount(request.field("username"));
        if (!account)
            return Reply::fail(QStringLiteral("کاربری با این نام کاربری یافت نشد"), QStringLiteral("unknown_user"));
        Json data = Json::object();
        data["mobile_hint"] = utf8(mobileHint(QString::fromStdString(account->user.value("mobile", std::string()))));
        return Reply::ok(data);
    });

    // A one-time sign-in address on this server. The page travels with the
    // ticket, not in the address, so nobody can point a ticket elsewhere; a
    // page name that could lead off this server is refused.
    server.setHandler(script, QStringLiteral("web_ticket"), [state, &server](const RecordedRequest &request) {
        const Account *account = state->accountForToken(request.bearerToken());
        if (!account)
            return invalidToken();
        const QString page = request.field("page").isEmpty() ? QStringLiteral("menuapp.php") : request.field("page");
        if (!isPlainPageName(page))
            return Reply::fail(QStringLiteral("نشانی صفحه معتبر نیست"), QStringLiteral("invalid_page"));
        Json data = Json::object();
        data["url"] = utf8(server.baseUrl().toString() + QStringLiteral("weblogin.php?ticket=") + state->issueWebTicket(*account, page));
        return Reply::ok(data);
    });
}

} // namespace velk::school::demo
