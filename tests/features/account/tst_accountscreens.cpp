/*
 * Drives the account sheets and the page controller against a local demo school server, the way
 * their pages would. Each test sets properties, calls submit, switchTo, forget or logout, and then
 * waits for signals, snack messages or server answer counts. The AccountScreens fixture starts the
 * server, installs demo data, and builds a StateContainer whose secure store lives in memory,
 * keeping a pointer to it so tests can read what was written. Every object under test gets the
 * container through setState before use. Asynchronous results are observed with await and
 * waitUntil. Several tests alter the demo accounts, passwords or tokens first to force failure
 * paths.
 */
#include "accountpage.h"
#include "accountsheets.h"
#include "core/storage/securestore.h"
#include "providers/authcontroller.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::await;
using velk::test::waitUntil;
namespace school = velk::school;

// The sheets' objects over the demo school, driven as their pages do.
namespace
{

struct AccountScreens : ::testing::Test {
    school::SchoolServer server;
    std::shared_ptr<school::demo::DemoState> demo;
    // Not owned here: the store is moved into the options and then into the container in SetUp, so
    // this pointer is valid only while container lives.
    MemorySecureStore *secrets = nullptr;
    std::unique_ptr<StateContainer> container;

    void SetUp() override
    {
        // An ASSERT in SetUp ends the test at once if the server cannot start.
        ASSERT_TRUE(server.start());
        demo = school::demo::installDemo(server);
        StateContainerOptions options = test::localOptions(server);
        auto store = std::make_unique<MemorySecureStore>();
        // The pointer must be taken before the move, because store is null afterwards.
        secrets = store.get();
        options.secureStore = std::move(store);
        container = std::make_unique<StateContainer>(std::move(options));
    }

    AuthController &auth() { return *container->authProvider(); }
    SnackController &snack() { return container->snackProvider(); }

    // signIn makes the account the session. save passes false as the third argument, and the later
    // checks show it only adds the account while the session stays as it was.
    void signIn(const char *username) { ASSERT_TRUE(await(auth().login(QString::fromLatin1(username), QStringLiteral("1234")))); }
    void save(const char *username) { ASSERT_TRUE(await(auth().login(QString::fromLatin1(username), QStringLiteral("1234"), false))); }

    // Creates an object as a page would and hands it the container. The object reads accounts and
    // the session through it, so it must not outlive container.
    template <typename T> std::unique_ptr<T> make()
    {
        auto object = std::make_unique<T>();
        object->setState(container.get());
        return object;
    }

    // Returns an empty string when there is no session, so tokens can be compared before and after
    // an action.
    QString token() const { return container->authProvider()->state().session ? container->authProvider()->state().session->token : QString(); }
    // Returns the raw serialized accounts entry under AccountStore::accountsKey, so tests can
    // search it for tokens, usernames and passwords.
    QString storedAccounts() const { return secrets->values().value(QString::fromLatin1(AccountStore::accountsKey)); }
    // Reads through the account store provider and returns an empty string when the username is
    // not saved.
    QString savedPassword(const QString &username)
    {
        for (const SavedAccount &a : await(container->accountStoreProvider().accounts()))
            if (a.username == username)
                return a.password;
        return {};
    }
};

// Returns the usernames of the rows marked active; more than one entry would mean two accounts
// shown as the session.
QStringList activeRows(const AccountsSheetState &sheet)
{
    QStringList out;
    for (const AccountRow &row : sheet.rows())
        if (row.active)
            out.append(row.username);
    return out;
}

} // namespace

TEST_F(AccountScreens, AnAccountAddedBesideTheSessionIsListedAndSwitchedToWithoutAPassword)
{
    signIn("1001");
    const QString firstToken = token();
    auto sheet = make<AccountsSheetState>();
    auto add = make<AddAccountForm>();
    // The padded username is later switched to as "1002", so the form is expected to trim it
    // before saving.
    add->setProperty("username", QStringLiteral(" 1002 "));
    add->setProperty("password", QStringLiteral("1234"));
    add->setProperty("makeActive", false);
    // The start values are the opposite of the expected ones, so the checks prove the signal fired
    // once and carried false.
    bool madeActive = true;
    int added = 0;
    QObject::connect(add.get(), &AddAccountForm::added, [&](bool active) {
        ++added;
        madeActive = active;
    });
    add->submit();
    ASSERT_TRUE(waitUntil([&] { return added == 1; }));
    EXPECT_FALSE(madeActive);
    EXPECT_EQ(snack().message(), AddAccountForm::addedText);
    // The session is the one before; the new account is listed, not active.
    EXPECT_EQ(token(), firstToken);
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("1001"));
    ASSERT_EQ(sheet->rows().size(), 2);
    EXPECT_EQ(activeRows(*sheet), QStringList { "1001" });

    int switched = 0;
    QObject::connect(sheet.get(), &AccountsSheetState::switched, [&] { ++switched; });
    // Password logins are counted before the switch; an unchanged count afterwards shows the
    // switch used only token_login.
    const int passwordLogins = server.answerCount("auth.php", "login");
    // A double click switches once.
    sheet->switchTo(QStringLiteral("1002"));
    // The second call arrives while the first is still running, and exactly one token_login
    // request must result.
    sheet->switchTo(QStringLiteral("1002"));
    ASSERT_TRUE(waitUntil([&] { return switched == 1; }));
    EXPECT_EQ(server.answerCount("auth.php", "token_login"), 1);
    // The saved token signs in: no password is typed or sent.
    EXPECT_EQ(server.answerCount("auth.php", "login"), passwordLogins);
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("1002"));
    EXPECT_EQ(activeRows(*sheet), QStringList { "1002" });
    // The snack names the account by its full name from the demo data, not by its username.
    EXPECT_EQ(snack().message(), AccountsSheetState::switchedText(QStringLiteral("امیرحسین کریمی")));
    EXPECT_FALSE(snack().isError());
}

TEST_F(AccountScreens, TwoAccountsSharingALoginIdAreNeverBothActiveAndEachCanBeForgotten)
{
    // A server that sends no login id gives 0 to every account.
    for (auto &account : demo->accounts)
        account.user["login_id"] = 0;
    signIn("1001");
    save("1002");
    save("1003");
    auto sheet = make<AccountsSheetState>();
    ASSERT_EQ(sheet->rows().size(), 3);
    EXPECT_EQ(activeRows(*sheet), QStringList { "1001" });

    int switched = 0;
    QObject::connect(sheet.get(), &AccountsSheetState::switched, [&] { ++switched; });
    sheet->switchTo(QStringLiteral("1003"));
    ASSERT_TRUE(waitUntil([&] { return switched == 1; }));
    EXPECT_EQ(activeRows(*sheet), QStringList { "1003" });

    // The active row is neither switched to nor forgotten.
    sheet->forget(QStringLiteral("1003"));
    sheet->switchTo(QStringLiteral("1003"));
    ASSERT_TRUE(waitUntil([&] { return !sheet->busy(); }));
    EXPECT_EQ(sheet->rows().size(), 3);

    // Forgetting a row that is not the session removes it from the list and from the stored entry,
    // checked by its quoted username, while the session stays 1003.
    sheet->forget(QStringLiteral("1002"));
    ASSERT_TRUE(waitUntil([&] { return sheet->rows().size() == 2; }));
    EXPECT_EQ(activeRows(*sheet), QStringList { "1003" });
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("1003"));
    EXPECT_FALSE(storedAccounts().contains(QStringLiteral("\"1002\"")));
    // Forgetting may show no snack at all, or one that is not an error.
    EXPECT_TRUE(snack().message().isEmpty() || !snack().isError());
}

TEST_F(AccountScreens, AFailedSwitchKeepsTheSessionAndItsTokenAndSaysWhy)
{
    signIn("1001");
    save("1002");
    const QString firstToken = token();
    // The saved account's token and password no longer work.
    demo->findAccount(QStringLiteral("1002"))->password = QStringLiteral("changed elsewhere");
    // erase returns the next iterator, and the loop advances only in the else branch, so removing
    // entries during the walk keeps the loop valid.
    for (auto it = demo->tokens.begin(); it != demo->tokens.end();) {
        if (demo->accounts[it->second].username == QStringLiteral("1002"))
            it = demo->tokens.erase(it);
        else
            ++it;
    }
    auto sheet = make<AccountsSheetState>();
    int switched = 0;
    QObject::connect(sheet.get(), &AccountsSheetState::switched, [&] { ++switched; });
    sheet->switchTo(QStringLiteral("1002"));
    // A failed switch never emits switched, so the test waits on the error snack instead.
    ASSERT_TRUE(waitUntil([&] { return snack().isError(); }));
    EXPECT_EQ(snack().message(), AuthController::switchFailedText);
    EXPECT_EQ(switched, 0);
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(auth().state().status, AuthStatus::Authenticated);
    EXPECT_EQ(token(), firstToken);
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("1001"));
    EXPECT_EQ(activeRows(*sheet), QStringList { "1001" });
    // The session's token still signs its requests.
    await(auth().refreshProfile());
    EXPECT_EQ(auth().state().status, AuthStatus::Authenticated);
    EXPECT_EQ(server.requests().back().bearerToken(), std::optional<QString>(firstToken));
}

TEST_F(AccountScreens, AFailedAddKeepsTheSessionAndTheFieldsAndIsNoSuccess)
{
    signIn("1001");
    const QString firstToken = token();
    auto add = make<AddAccountForm>();
    int added = 0;
    QObject::connect(add.get(), &AddAccountForm::added, [&] { ++added; });

    // Missing fields: a toast, nothing sent.
    const int logins = server.answerCount("auth.php", "login");
    add->setProperty("username", QStringLiteral("1002"));
    add->setProperty("password", QStringLiteral("   "));
    add->submit();
    EXPECT_EQ(snack().message(), AddAccountForm::missingText);
    EXPECT_TRUE(snack().isError());

    // The wrong password is sent once and the server's text is shown. The username field keeps its
    // value, and the session and its single account are untouched.
    add->setProperty("password", QStringLiteral("wrong"));
    add->submit();
    ASSERT_TRUE(waitUntil([&] { return !add->busy(); }));
    EXPECT_EQ(server.answerCount("auth.php", "login"), logins + 1);
    EXPECT_EQ(snack().message(), QStringLiteral("نام کاربری یا رمز عبور اشتباه است"));
    EXPECT_TRUE(snack().isError());
    EXPECT_EQ(added, 0);
    EXPECT_EQ(add->property("username").toString(), QStringLiteral("1002"));
    EXPECT_EQ(token(), firstToken);
    EXPECT_EQ(auth().state().accounts.size(), 1);
}

TEST_F(AccountScreens, AddingWithTheSwitchOnMakesTheNewAccountTheSession)
{
    signIn("1001");
    auto add = make<AddAccountForm>();
    // makeActive is not set here, so the form's default makes the new account the session. The
    // double submit must still leave exactly two accounts.
    add->setProperty("username", QStringLiteral("1003"));
    add->setProperty("password", QStringLiteral("1234"));
    bool madeActive = false;
    QObject::connect(add.get(), &AddAccountForm::added, [&](bool active) { madeActive = active; });
    add->submit();
    add->submit();
    ASSERT_TRUE(waitUntil([&] { return madeActive; }));
    EXPECT_EQ(snack().message(), AddAccountForm::addedActiveText);
    EXPECT_EQ(auth().sessionUsername(), QStringLiteral("1003"));
    EXPECT_EQ(auth().state().accounts.size(), 2);
}

TEST_F(AccountScreens, ForgettingTheLastAccountSignsOutAndItsSecretsLeaveTheStore)
{
    signIn("1001");
    const QString secretToken = token();
    ASSERT_TRUE(storedAccounts().contains(secretToken));
    // Removing the only account leaves no session, no saved accounts and the status
    // Unauthenticated.
    await(auth().removeAccount(QStringLiteral("1001")));
    EXPECT_EQ(auth().state().status, AuthStatus::Unauthenticated);
    EXPECT_FALSE(auth().state().session);
    EXPECT_TRUE(auth().state().accounts.isEmpty());
    // The stored entry itself holds neither the token nor the password.
    const QString stored = storedAccounts();
    EXPECT_FALSE(stored.contains(secretToken));
    EXPECT_FALSE(stored.contains(QStringLiteral("1001")));
    EXPECT_FALSE(stored.contains(QStringLiteral("\"1234\"")));
}

TEST_F(AccountScreens, APasswordChangeIsSentOnceTrimmedAndSavedForTheNextStart)
{
    signIn("1001");
    auto form = make<ChangePasswordForm>();
    int changed = 0;
    QObject::connect(form.get(), &ChangePasswordForm::changed, [&] { ++changed; });

    // Refused by the form: nothing is sent, the errors are under the fields.
    form->setProperty("current", QStringLiteral("1234"));
    form->setProperty("next", QStringLiteral(" abcd "));
    form->setProperty("repeat", QStringLiteral("abcd"));
    form->submit();
    EXPECT_EQ(form->nextError(), ChangePasswordForm::tooShortText);
    EXPECT_EQ(server.answerCount("auth.php", "change_password"), 0);

    // A wrong current password: the server's text, the old password kept.
    form->setProperty("current", QStringLiteral("0000"));
    form->setProperty("next", QStringLiteral(" new-pass "));
    form->setProperty("repeat", QStringLiteral("new-pass  "));
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return server.answerCount("auth.php", "change_password") == 1 && !form->busy(); }));
    EXPECT_EQ(snack().message(), QStringLiteral("رمز عبور فعلی اشتباه است"));
    EXPECT_TRUE(snack().isError());
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(auth().state().status, AuthStatus::Authenticated);
    EXPECT_EQ(savedPassword(QStringLiteral("1001")), QStringLiteral("1234"));

    // The right one, sent twice by a double click: one request, trimmed.
    form->setProperty("current", QStringLiteral(" 1234 "));
    form->submit();
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return changed == 1; }));
    EXPECT_EQ(server.answerCount("auth.php", "change_password"), 2);
    const auto &sent = server.requests().back();
    EXPECT_EQ(sent.field("current_password"), QStringLiteral("1234"));
    EXPECT_EQ(sent.field("new_password"), QStringLiteral("new-pass"));
    EXPECT_EQ(snack().message(), ChangePasswordForm::changedText);
    EXPECT_FALSE(snack().isError());
    EXPECT_EQ(savedPassword(QStringLiteral("1001")), QStringLiteral("new-pass"));
    EXPECT_EQ(demo->findAccount(QStringLiteral("1001"))->password, QStringLiteral("new-pass"));

    // The next start signs in with the saved password once the token is gone.
    demo->tokens.clear();
    await(auth().bootstrap());
    EXPECT_EQ(auth().state().status, AuthStatus::Authenticated);
    EXPECT_EQ(server.requests().back().field("password"), QStringLiteral("new-pass"));
}

TEST_F(AccountScreens, AnAnswerAfterTheSheetClosedIsDropped)
{
    signIn("1001");
    auto form = make<ChangePasswordForm>();
    form->setProperty("current", QStringLiteral("1234"));
    form->setProperty("next", QStringLiteral("abcdef"));
    form->setProperty("repeat", QStringLiteral("abcdef"));
    // Hiding the snack first means any later snack would show up through isActive.
    snack().hide();
    form->submit();
    // The form is destroyed while its request is in flight. Once the answer has arrived and
    // pending events have run, the snack must stay inactive.
    form.reset();
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("auth.php"), QStringLiteral("change_password"), 1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(snack().isActive());
}

TEST_F(AccountScreens, SignOutIsSentOnceAndThePageFollowsTheAccounts)
{
    signIn("1001");
    auto page = make<AccountPageController>();
    EXPECT_EQ(page->accountsSubtitle(), AccountPageController::accountsSubtitleFor(1));
    EXPECT_EQ(page->fullName(), QStringLiteral("زهرا محمدی"));
    // The page follows the auth state, so saving another account updates the subtitle of the page
    // that already exists.
    save("t100");
    EXPECT_EQ(page->accountsSubtitle(), QStringLiteral("2 حساب ثبت شده"));
    ASSERT_TRUE(waitUntil([&] { return page->profile()->ready(); }));
    // Once the profile is ready, the demo profile gives five info lines with a stacked mobile
    // line, and no support link reaches the menu.
    EXPECT_EQ(page->infoLines().size(), 5);
    EXPECT_TRUE(page->infoLines()[1].stacked());
    for (const MenuLink &link : page->menuLinks())
        EXPECT_FALSE(AccountPageController::isSupportLink(link));

    // Two logout calls send a single logout request, and signingOut is true straight away. The
    // saved account stays, and the shown name falls back to the generic label's fixed prefix.
    page->logout();
    page->logout();
    EXPECT_TRUE(page->signingOut());
    ASSERT_TRUE(waitUntil([&] { return auth().state().status == AuthStatus::Unauthenticated; }));
    EXPECT_EQ(server.answerCount("auth.php", "logout"), 1);
    EXPECT_EQ(auth().state().accounts.size(), 1);
    EXPECT_EQ(page->fullName().left(5), QStringLiteral("کاربر"));
}

TEST_F(AccountScreens, AFailedProfileLeavesTheRestOfThePage)
{
    signIn("1001");
    // Every settings.php profile request now fails. The name and chips still come from the
    // session, while the profile-based lines and menu links stay empty and the session is kept.
    server.setHandler(QStringLiteral("settings.php"), QStringLiteral("profile"),
        [](const school::RecordedRequest &) { return school::Reply::fail(QStringLiteral("خطا"), QStringLiteral("oops")); });
    auto page = make<AccountPageController>();
    ASSERT_TRUE(waitUntil([&] { return page->profile()->failed(); }));
    EXPECT_TRUE(page->infoLines().isEmpty());
    EXPECT_TRUE(page->menuLinks().isEmpty());
    EXPECT_EQ(page->fullName(), QStringLiteral("زهرا محمدی"));
    EXPECT_EQ(page->chips().size(), 3);
    EXPECT_EQ(auth().state().status, AuthStatus::Authenticated);
}
