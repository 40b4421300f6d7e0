/*
 * Tests the account store, which keeps saved accounts, the active username and a device id as
 * entries of a secure store; an in-memory store lets the tests read and overwrite the raw entries.
 * The account() helper builds an account whose password and token come from its name, such as
 * "pw-ali" and "tok-ali". The tests cover upsert order, active-account rules, removal, damaged and
 * oversized entries, the device id form, queued overlapping changes and store failures.
 */
#include "core/storage/accountstore.h"
#include "core/storage/securestore.h"
#include "support/testsupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;

namespace
{

SavedAccount account(const QString &username, const QString &fullname = {})
{
    SavedAccount a;
    a.username = username;
    a.password = QStringLiteral("pw-") + username;
    a.apiToken = QStringLiteral("tok-") + username;
    a.fullname = fullname;
    return a;
}

// Keeps the usernames in list order, so checks can compare order directly.
QStringList names(const QList<SavedAccount> &list)
{
    QStringList out;
    for (const SavedAccount &a : list)
        out << a.username;
    return out;
}

struct AccountStoreTest : ::testing::Test {
    MemorySecureStore memory;
    AccountStore store { memory };
    // Returns a stored entry exactly as written, without the store's parsing.
    QString raw(const char *key) { return memory.values().value(QString::fromLatin1(key)); }
};

} // namespace

TEST_F(AccountStoreTest, UpsertReplacesInPlaceAndAppendsNewNames)
{
    await(store.upsert(account("ali"), false));
    await(store.upsert(account("sara"), false));
    // Names compare case-sensitively, so "Ali" becomes a third entry rather than replacing "ali".
    await(store.upsert(account("Ali"), false)); // case matters: a third account
    SavedAccount changed = account("ali", QStringLiteral("علی رضایی"));
    changed.apiToken = QStringLiteral("new-token");
    // Upserting "ali" again replaces the first entry in place, keeping the order ali, sara, Ali;
    // passing true also makes it active, as activeUsername shows.
    await(store.upsert(changed, true));

    const QList<SavedAccount> list = await(store.accounts());
    EXPECT_EQ(names(list), (QStringList { "ali", "sara", "Ali" }));
    EXPECT_EQ(list[0], changed);
    EXPECT_EQ(await(store.activeUsername()), QStringLiteral("ali"));
    // The stored form keeps its member order.
    EXPECT_TRUE(raw(AccountStore::accountsKey)
                    .startsWith(QStringLiteral(R"([{"username":"ali","password":"pw-ali","api_token":"new-token","web_token":"",)"
                                               R"("fullname":"علی رضایی","role_label":"","school_name":"","user_type":0,"login_id":0})")));
}

TEST_F(AccountStoreTest, ActiveAccountRules)
{
    EXPECT_EQ(await(store.activeAccount()), std::nullopt);
    await(store.upsert(account("ali"), false));
    await(store.upsert(account("sara"), false));
    // Saved accounts but no active name: nothing is resumed.
    EXPECT_EQ(await(store.activeAccount()), std::nullopt);
    await(store.setActive(QStringLiteral("sara")));
    EXPECT_EQ(await(store.activeAccount())->username, QStringLiteral("sara"));
    // A name that is not saved resumes the first account.
    await(store.setActive(QStringLiteral("ghost")));
    EXPECT_EQ(await(store.activeAccount())->username, QStringLiteral("ali"));
    await(store.setActive(QString()));
    EXPECT_EQ(await(store.activeAccount()), std::nullopt);
    await(store.setActive(QStringLiteral("sara")));
    await(store.deleteActive());
    // deleteActive removes the active-name entry from the secure store rather than leaving it
    // blank.
    EXPECT_FALSE(memory.values().contains(QString::fromLatin1(AccountStore::activeKey)));
}

TEST_F(AccountStoreTest, RemoveMovesTheActiveMark)
{
    for (const char *name : { "ali", "sara", "reza" })
        await(store.upsert(account(name), false));
    await(store.setActive(QStringLiteral("sara")));

    await(store.remove(QStringLiteral("reza"))); // not active: mark stays
    EXPECT_EQ(await(store.activeUsername()), QStringLiteral("sara"));
    // Removing the active account passes the mark to the first remaining one; an unknown name
    // changes nothing, and removing the last account clears the mark.
    await(store.remove(QStringLiteral("sara"))); // active: first remaining takes it
    EXPECT_EQ(await(store.activeUsername()), QStringLiteral("ali"));
    await(store.remove(QStringLiteral("nobody")));
    EXPECT_EQ(names(await(store.accounts())), QStringList { "ali" });
    await(store.remove(QStringLiteral("ali"))); // last one: the mark goes
    EXPECT_EQ(await(store.activeUsername()), std::nullopt);
    EXPECT_TRUE(await(store.accounts()).isEmpty());
}

TEST_F(AccountStoreTest, DamagedDataReadsAsEmptyOrDefaults)
{
    const QString key = QString::fromLatin1(AccountStore::accountsKey);
    // Empty text, non-JSON, a lone object and a number all read as no accounts, because only an
    // array is taken as the list.
    for (const char *text : { "", "not json", "{\"username\":\"x\"}", "42" }) {
        memory.values()[key] = QString::fromUtf8(text);
        EXPECT_TRUE(await(store.accounts()).isEmpty()) << text;
    }
    // Non-object items are skipped; the string "3" reads as user type 3, a null fullname as empty,
    // a missing login_id as 0, and the number 7 as username "7".
    memory.values()[key] = QStringLiteral(R"([1, "x", {"username": "ali", "user_type": "3", "fullname": null}, {"username": 7}])");
    const QList<SavedAccount> list = await(store.accounts());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].username, QStringLiteral("ali"));
    EXPECT_EQ(list[0].userType, 3);
    EXPECT_EQ(list[0].loginId, 0);
    EXPECT_EQ(list[0].fullname, QString());
    EXPECT_EQ(list[1].username, QStringLiteral("7"));
}

// Entries no client of ours writes, seen crash every start (deep nesting)
// or take gigabytes (a huge entry): each reads as no accounts, the client
// goes on, the other keys are kept, and the next save starts a sound list.
TEST_F(AccountStoreTest, HostileEntriesReadAsDamagedAndLoseNothingElse)
{
    const QString key = QString::fromLatin1(AccountStore::accountsKey);
    // 100000 levels is far beyond maxJsonDepth.
    const int deep = 100000;
    struct Case {
        const char *name;
        QString text;
    };
    const QString oneAccount = QStringLiteral(R"({"username":"ali","password":"p","api_token":"t"})");
    const Case cases[] = {
        { "nested arrays", QString(deep, u'[') + QString(deep, u']') },
        { "nested inside an account", QStringLiteral("[{\"username\":\"ali\",\"x\":") + QString(deep, u'[') + QString(deep, u']') + QStringLiteral("}]") },
        { "nested objects", QString(deep, QChar(u'{')).replace(QStringLiteral("{"), QStringLiteral("{\"a\":")) + QStringLiteral("1") + QString(deep, u'}') },
        { "one level over the limit", QStringLiteral("[") + QString(maxJsonDepth, u'[') + QString(maxJsonDepth, u']') + QStringLiteral("]") },
        { "longer than the cap",
            QStringLiteral("[") + oneAccount + QString((AccountStore::maxEntryBytes / oneAccount.size()) + 1, u'x').replace(u'x', u',' + oneAccount)
                + QStringLiteral("]") },
        { "long in UTF-8 only",
            QStringLiteral("[{\"username\":\"ali\",\"fullname\":\"") + QString(AccountStore::maxEntryBytes / 2 + 1, QChar(0x0641)) + QStringLiteral("\"}]") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        memory.values().clear();
        memory.values()[key] = c.text;
        // Other keys sit beside the damaged entry, to show that they survive and still read.
        memory.values()[QString::fromLatin1(AccountStore::activeKey)] = QStringLiteral("ali");
        memory.values()[QString::fromLatin1(AccountStore::deviceIdKey)] = QStringLiteral("and-1-2");
        EXPECT_TRUE(await(store.accounts()).isEmpty());
        EXPECT_EQ(await(store.activeAccount()), std::nullopt);
        EXPECT_EQ(await(store.deviceId()), QStringLiteral("and-1-2"));
        EXPECT_EQ(await(store.activeUsername()), QStringLiteral("ali"));
        // A read leaves the damaged entry as stored; only the upsert that follows replaces it with
        // a fresh list.
        EXPECT_EQ(memory.values().value(key), c.text); // reading changes nothing
        await(store.upsert(account("sara"), false));
        EXPECT_EQ(names(await(store.accounts())), QStringList { "sara" });
    }
    // Just within the limit still reads.
    memory.values()[key] = QString(maxJsonDepth - 2, u'[') + QStringLiteral("[{\"username\":\"x\"}]") + QString(maxJsonDepth - 2, u']');
    EXPECT_TRUE(await(store.accounts()).isEmpty()); // an array of arrays holds no account objects
    memory.values()[key]
        = QStringLiteral("[{\"username\":\"ali\",\"x\":") + QString(maxJsonDepth - 2, u'[') + QString(maxJsonDepth - 2, u']') + QStringLiteral("}]");
    EXPECT_EQ(names(await(store.accounts())), QStringList { "ali" });
}

TEST_F(AccountStoreTest, DeviceIdIsMadeOnceInItsForm)
{
    const QString id = await(store.deviceId());
    const QRegularExpression form(QStringLiteral("^and-(\\d+)-(\\d+)$"));
    const auto match = form.match(id);
    ASSERT_TRUE(match.hasMatch()) << id.toStdString();
    // The second number of the id must be below 2^30.
    EXPECT_LT(match.captured(2).toULongLong(), 1ULL << 30);
    EXPECT_EQ(await(store.deviceId()), id);
    // The id is saved under deviceIdKey, so later calls return the same value.
    EXPECT_EQ(raw(AccountStore::deviceIdKey), id);
}

TEST_F(AccountStoreTest, OverlappingChangesAreNotLost)
{
    // Started together, each would read the same empty list and the last
    // write would drop the others, were they not queued.
    memory.setYielding(true);
    std::vector<QCoro::Task<void>> tasks;
    for (const char *name : { "a", "b", "c", "d" })
        tasks.push_back(store.upsert(account(name), false));
    // Queued after the upserts, the remove finds b saved and removes it, which leaves a, c, d.
    tasks.push_back(store.remove(QStringLiteral("b")));
    for (auto &task : tasks)
        await(std::move(task));
    EXPECT_EQ(names(await(store.accounts())), (QStringList { "a", "c", "d" }));
}

TEST_F(AccountStoreTest, StoreFailuresReachTheCaller)
{
    // A failing store makes both reading and writing throw SecureStoreError to the caller.
    memory.setFailing(true);
    EXPECT_THROW(await(store.accounts()), SecureStoreError);
    EXPECT_THROW(await(store.upsert(account("ali"))), SecureStoreError);
    memory.setFailing(false);
    // The queue was released by the failed change.
    await(store.upsert(account("ali")));
    EXPECT_EQ(names(await(store.accounts())), QStringList { "ali" });
}

TEST(SavedAccount, DisplayNameSubtitleAndCopy)
{
    SavedAccount a = account("ali");
    // With no fullname or role label, both the display name and the subtitle fall back to the
    // username.
    EXPECT_EQ(a.displayName(), QStringLiteral("ali"));
    EXPECT_EQ(a.subtitle(), QStringLiteral("ali"));
    a.fullname = QStringLiteral("  علی  ");
    a.roleLabel = QStringLiteral(" دبیر ");
    // The fullname and role label are trimmed of surrounding spaces.
    EXPECT_EQ(a.displayName(), QStringLiteral("علی"));
    EXPECT_EQ(a.subtitle(), QStringLiteral("دبیر"));
    a.schoolName = QStringLiteral("مدرسه");
    // The role label and school name are joined with a bullet.
    EXPECT_EQ(a.subtitle(), QStringLiteral("دبیر • مدرسه"));
    // copyWith changes only the named fields; the rest, such as password and username, are carried
    // over.
    const SavedAccount b = a.copyWith({ .apiToken = QStringLiteral("t2"), .userType = 4 });
    EXPECT_EQ(b.apiToken, QStringLiteral("t2"));
    EXPECT_EQ(b.userType, 4);
    EXPECT_EQ(b.password, a.password);
    EXPECT_EQ(b.username, a.username);
}
