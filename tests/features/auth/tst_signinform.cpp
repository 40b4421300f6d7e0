/*
 * Tests SignInForm's required-field rules in two ways: as a table through the static check(), and
 * through a form object whose errors change only when validate() is called. check() takes the
 * typed username and password and a withPassword flag. It returns a SignInFieldErrors with one
 * message per field, where an empty QString means no error, and ok() holds only when both are
 * empty. The object tests set the username, password and withPassword properties by name and count
 * errorsChanged with a QSignalSpy, so the order of property sets and validate() calls decides the
 * expected counts.
 */
#include "signinform.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using velk::SignInFieldErrors;
using velk::SignInForm;

namespace
{

// These texts are written out here instead of being read from SignInForm, so the first test
// compares the class's constants with the texts the page must show.
const QString userMissing = QStringLiteral("نام کاربری را وارد کنید");
const QString passwordMissing = QStringLiteral("رمز عبور را وارد کنید");

TEST(SignInForm, MessagesAreTheOnesThePageShows)
{
    EXPECT_EQ(SignInForm::usernameRequiredText, userMissing);
    EXPECT_EQ(SignInForm::passwordRequiredText, passwordMissing);
}

TEST(SignInForm, CheckTable)
{
    struct Row {
        const char *name;
        QString username;
        QString password;
        bool withPassword;
        // Holds one message per field; a default-constructed value means both fields pass.
        SignInFieldErrors expected;
    };
    const QString nbsp(QChar(0x00A0));
    // withPassword false is the recovery form: the password is never checked there, so an empty
    // password gives no password error.
    const Row rows[] = {
        { "both empty", {}, {}, true, { userMissing, passwordMissing } },
        { "only white space", QStringLiteral("  \t"), QStringLiteral("\n "), true, { userMissing, passwordMissing } },
        { "no-break space is white space", nbsp, nbsp, true, { userMissing, passwordMissing } },
        { "user name only", QStringLiteral("1001"), {}, true, { {}, passwordMissing } },
        { "password only", {}, QStringLiteral("1234"), true, { userMissing, {} } },
        { "both given", QStringLiteral("1001"), QStringLiteral("1234"), true, {} },
        // The texts are sent as typed: the controller trims them itself.
        { "padded texts pass", QStringLiteral(" 1001 "), QStringLiteral(" 12 34 "), true, {} },
        { "Persian user name", QStringLiteral("علی"), QStringLiteral("رمز"), true, {} },
        { "recovery without a user name", {}, {}, false, { userMissing, {} } },
        { "recovery ignores the password", QStringLiteral("1001"), {}, false, {} },
    };
    for (const Row &row : rows) {
        const SignInFieldErrors errors = SignInForm::check(row.username, row.password, row.withPassword);
        EXPECT_EQ(errors.username, row.expected.username) << row.name;
        EXPECT_EQ(errors.password, row.expected.password) << row.name;
        // ok() is checked against the expected messages instead of its own column, so a row is ok
        // exactly when both expected messages are empty.
        EXPECT_EQ(errors.ok(), row.expected.username.isEmpty() && row.expected.password.isEmpty()) << row.name;
    }
}

TEST(SignInForm, ErrorsChangeOnlyWhenSent)
{
    SignInForm form;
    // validate() emits errorsChanged only when the new errors differ from the current ones, so the
    // spy's count goes 1, 1, 2, 2, 3 through this test.
    QSignalSpy changed(&form, &SignInForm::errorsChanged);
    // Both fields start blank, yet no error is shown until the first validate().
    EXPECT_TRUE(form.usernameError().isEmpty()) << "no error before the first send";

    EXPECT_FALSE(form.validate());
    EXPECT_EQ(form.usernameError(), userMissing);
    EXPECT_EQ(form.passwordError(), passwordMissing);
    EXPECT_EQ(changed.count(), 1);

    // Typing leaves the errors as they were until the next send.
    form.setProperty("username", QStringLiteral("1001"));
    EXPECT_EQ(form.usernameError(), userMissing);
    EXPECT_EQ(changed.count(), 1);

    // Second send: the username is filled now, so its error clears while the password error stays
    // and validate() still fails.
    EXPECT_FALSE(form.validate());
    EXPECT_TRUE(form.usernameError().isEmpty());
    EXPECT_EQ(form.passwordError(), passwordMissing);
    EXPECT_EQ(changed.count(), 2);

    EXPECT_FALSE(form.validate());
    EXPECT_EQ(changed.count(), 2) << "the same errors notify nothing";

    form.setProperty("password", QStringLiteral("1234"));
    // With both fields filled, validate() succeeds, and clearing the password error is the third
    // change.
    EXPECT_TRUE(form.validate());
    EXPECT_TRUE(form.passwordError().isEmpty());
    EXPECT_EQ(changed.count(), 3);
}

TEST(SignInForm, RecoveryFormAsksOnlyForTheUserName)
{
    SignInForm form;
    // The flag is set before the first validate(), so only the username is checked and the
    // password error stays empty throughout.
    form.setProperty("withPassword", false);
    EXPECT_FALSE(form.validate());
    EXPECT_EQ(form.usernameError(), userMissing);
    EXPECT_TRUE(form.passwordError().isEmpty());
    form.setProperty("username", QStringLiteral("1001"));
    EXPECT_TRUE(form.validate());
}

} // namespace
