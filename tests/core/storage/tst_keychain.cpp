// Runs inside a private D-Bus session with gnome-keyring's Secret Service
// and a fresh HOME (see run_with_keyring.sh).
#include "core/storage/securestore.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>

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

#endif
