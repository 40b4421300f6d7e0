#include "demo/demo.h"

// auth.php of the demo school: sign-in issues a fresh token per sign-in and
// remembers it, so later actions can tell valid tokens from old ones.
namespace velk::school::demo {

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
}

} // namespace velk::school::demo
