// Runs inside a private D-Bus session with gnome-keyring's Secret Service
// and a fresh HOME (see run_with_keyring.sh).
#include "core/storage/securestore.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;

#ifdef VELK_HAVE_KEYCHAIN

TEST(KeychainSecureStore, KeepsSecretsOutOfTheClear)
{
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_TRUE(home.startsWith(QStringLiteral("/tmp/"))) << "expects a throw-away HOME";
    KeychainSecureStore store(QStringLiteral("com.velk.test"));
    const QString secret = QStringLiteral("S3cret-pass-%1").arg(QDateTime::currentMSecsSinceEpoch());

    EXPECT_EQ(await(store.read(QStringLiteral("velk_accounts_v1"))), std::nullopt);
    await(store.write(QStringLiteral("velk_accounts_v1"), secret));
    EXPECT_EQ(await(store.read(QStringLiteral("velk_accounts_v1"))), secret);
    await(store.write(QStringLiteral("velk_active_account_v1"), QStringLiteral("ali")));

    int files = 0;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << it.filePath().toStdString();
        EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2))) << it.filePath().toStdString();
    }
    EXPECT_GT(files, 0) << "the keyring wrote nothing under HOME";

    await(store.remove(QStringLiteral("velk_accounts_v1")));
    await(store.remove(QStringLiteral("velk_accounts_v1"))); // removing twice is fine
    EXPECT_EQ(await(store.read(QStringLiteral("velk_accounts_v1"))), std::nullopt);
}

// A read asked ahead runs on the store's own thread: it is answered while
// the asking thread is busy and handles no event, and the next read of the
// key takes that answer. A write or removal in between drops it.
TEST(KeychainSecureStore, ReadsAheadOffTheCallersThread)
{
    KeychainSecureStore store(QStringLiteral("com.velk.test-ahead"));
    const QString accounts = QStringLiteral("velk_accounts_v1");
    const QString active = QStringLiteral("velk_active_account_v1");
    await(store.write(accounts, QStringLiteral("[1]")));
    await(store.write(active, QStringLiteral("ali")));

    store.readAhead({ accounts, active, accounts });
    // Busy as the window's thread is while the screens load.
    QThread::msleep(2000);
    QCoreApplication::processEvents();
    for (int read = 0; read < 2; ++read) {
        QCoro::Task<std::optional<QString>> early = store.read(accounts);
        ASSERT_TRUE(early.isReady()) << "read " << read << " asked ahead was not answered while the caller was busy";
        EXPECT_EQ(await(std::move(early)), QStringLiteral("[1]"));
    }
    EXPECT_EQ(await(store.read(active)), QStringLiteral("ali"));

    // Each early answer serves one read; later reads ask the keyring again.
    await(store.write(accounts, QStringLiteral("[2]")));
    EXPECT_EQ(await(store.read(accounts)), QStringLiteral("[2]"));

    // A change after the read was asked ahead wins over its answer.
    store.readAhead({ accounts, active });
    await(store.write(accounts, QStringLiteral("[3]")));
    await(store.remove(active));
    EXPECT_EQ(await(store.read(accounts)), QStringLiteral("[3]"));
    EXPECT_EQ(await(store.read(active)), std::nullopt);

    await(store.remove(accounts));
}

#endif
