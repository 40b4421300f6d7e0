// Runs inside a private D-Bus session with gnome-keyring's Secret Service
// and a fresh HOME (see run_with_keyring.sh). A whole run of the session
// (sign-in, a second account, switch, password change, web ticket,
// sign-out) against the demo school, with every log category of the client
// on: afterwards no password, token or ticket may stand in the clear in any
// file under HOME (the cache and data folders are under it) nor in any log
// line.
#include "demo/demo.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/fakes.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <set>

using namespace velk;
using velk::test::await;

#ifdef VELK_HAVE_KEYCHAIN

namespace
{

QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

void keepLine(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    logLines() << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + message;
}

} // namespace

TEST(Secrets, NoneInTheClearAfterAWholeSession)
{
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_TRUE(home.startsWith(QStringLiteral("/tmp/"))) << "expects a throw-away HOME";
    QLoggingCategory::setFilterRules(QStringLiteral("velk.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);

    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    const auto demo = school::demo::installDemo(server);
    // Passwords long and unique enough that finding one means it leaked.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString studentPassword = QStringLiteral("Stu-pass-") + stamp;
    const QString teacherPassword = QStringLiteral("Tea-pass-") + stamp;
    const QString newPassword = QStringLiteral("New-pass-") + stamp;
    demo->findAccount(QStringLiteral("1001"))->password = studentPassword;
    demo->findAccount(QStringLiteral("t100"))->password = teacherPassword;

    std::set<QString> secrets { studentPassword, teacherPassword, newPassword };
    auto keepTokens = [&] {
        for (const auto &[token, account] : demo->tokens)
            secrets.insert(token);
        for (const school::RecordedRequest &request : server.requests()) {
            if (const auto token = request.bearerToken(); token && !token->isEmpty())
                secrets.insert(*token);
        }
    };
    {
        StateContainerOptions setup;
        setup.secureStore = std::make_unique<KeychainSecureStore>(QStringLiteral("com.velk.secrets-test"));
        setup.apiBase = server.apiBase();
        setup.probe.endpoints = { server.baseUrl() };
        setup.links = std::make_unique<test::FakeLinks>();
        StateContainer container(std::move(setup));
        test::CountingCleaner web;
        AuthController &auth = *container.authProvider();
        auth.setWebSessionCleaner(&web);

        await(auth.bootstrap());
        ASSERT_TRUE(await(auth.login(QStringLiteral("1001"), studentPassword)));
        keepTokens();
        ASSERT_TRUE(await(auth.login(QStringLiteral("t100"), teacherPassword)));
        keepTokens();
        ASSERT_TRUE(await(auth.switchAccount(QStringLiteral("1001"))));
        keepTokens();
        EXPECT_EQ(await(auth.changePassword(studentPassword, newPassword)), std::nullopt);
        keepTokens();
        const std::optional<QString> ticketUrl = await(auth.webTicket(QStringLiteral("menuapp.php")));
        ASSERT_TRUE(ticketUrl);
        const QString ticket = QUrlQuery(QUrl(*ticketUrl)).queryItemValue(QStringLiteral("ticket"));
        ASSERT_FALSE(ticket.isEmpty());
        secrets.insert(ticket);
        secrets.insert(*ticketUrl);
        keepTokens();
        await(auth.logout());
        keepTokens();
    }
    qInstallMessageHandler(previous);
    ASSERT_GE(secrets.size(), 7u); // three passwords, a ticket and its address, at least two tokens

    int files = 0;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QByteArray bytes = file.readAll();
        for (const QString &secret : secrets) {
            EXPECT_FALSE(bytes.contains(secret.toUtf8())) << it.filePath().toStdString() << " holds " << secret.left(8).toStdString() << "...";
            EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2))) << it.filePath().toStdString();
        }
    }
    EXPECT_GT(files, 0) << "the keyring wrote nothing under HOME";

    EXPECT_GT(logLines().size(), 5) << "the client's log categories were not on";
    for (const QString &line : logLines()) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

#endif
