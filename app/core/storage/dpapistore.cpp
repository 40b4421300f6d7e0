// The Windows secure store: every key lives in one file, encrypted with
// DPAPI for the current user. Built on Windows only.
#include "core/storage/securestore.h"

#ifdef Q_OS_WIN

#include "core/network/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <dpapi.h>
#include <windows.h>

#ifdef _MSC_VER
#pragma comment(lib, "crypt32.lib")
#endif

namespace velk
{

namespace
{

// A second secret mixed into the encryption, so that another program of the
// same user that calls DPAPI without it cannot decrypt the file by accident.
const char entropyText[] = "velk-secure-store-v1";

// The length leaves out the terminating NUL. DPAPI only reads this buffer, so pointing it at the
// constant text is enough.
DATA_BLOB entropyBlob()
{
    DATA_BLOB blob;
    blob.pbData = reinterpret_cast<BYTE *>(const_cast<char *>(entropyText));
    blob.cbData = static_cast<DWORD>(sizeof(entropyText) - 1);
    return blob;
}

// CRYPTPROTECT_UI_FORBIDDEN makes DPAPI fail rather than prompt the user. The buffer DPAPI
// allocates is copied out and then released with LocalFree.
QByteArray protect(const QByteArray &plain)
{
    DATA_BLOB in { static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE *>(const_cast<char *>(plain.constData())) };
    DATA_BLOB entropy = entropyBlob();
    DATA_BLOB out { 0, nullptr };
    if (!CryptProtectData(&in, L"velk", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        throw SecureStoreError(QStringLiteral("CryptProtectData failed: %1").arg(GetLastError()));
    QByteArray sealed(reinterpret_cast<const char *>(out.pbData), static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    return sealed;
}

// The decrypted buffer is zeroed before it is freed, so the secret text remains only in the
// returned array.
QByteArray unprotect(const QByteArray &sealed)
{
    DATA_BLOB in { static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE *>(const_cast<char *>(sealed.constData())) };
    DATA_BLOB entropy = entropyBlob();
    DATA_BLOB out { 0, nullptr };
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        throw SecureStoreError(QStringLiteral("CryptUnprotectData failed: %1").arg(GetLastError()));
    QByteArray plain(reinterpret_cast<const char *>(out.pbData), static_cast<qsizetype>(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
}

} // namespace

DpapiFileSecureStore::DpapiFileSecureStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString DpapiFileSecureStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/secure-store.bin");
}

// A missing file is an empty store, but a file that cannot be opened always throws, whatever
// tolerateDamage is. Values that are not strings, and a top level that is not an object, are
// dropped.
QHash<QString, QString> DpapiFileSecureStore::load(bool tolerateDamage) const
{
    QHash<QString, QString> values;
    QFile file(m_filePath);
    if (!file.exists())
        return values;
    if (!file.open(QIODevice::ReadOnly))
        throw SecureStoreError(QStringLiteral("cannot open the store file: %1").arg(file.errorString()));
    const QByteArray sealed = file.readAll();
    QByteArray plain;
    try {
        plain = unprotect(sealed);
    } catch (const SecureStoreError &) {
        // A file that no longer decrypts (another user's, or damaged) is
        // lost either way; a write starts afresh instead of failing for ever.
        if (tolerateDamage)
            return values;
        throw;
    }
    const Json json = parseJson(plain);
    // Clears the decrypted JSON text as soon as it has been parsed.
    plain.fill('\0');
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.value().is_string())
                values.insert(toQString(it.key()), toQString(it.value().get<std::string>()));
        }
    }
    return values;
}

// Every change encrypts and rewrites the whole map as one file.
void DpapiFileSecureStore::save(const QHash<QString, QString> &values) const
{
    Json json = Json::object();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        json[toStd(it.key())] = toStd(it.value());
    QByteArray plain = dumpJson(json);
    const QByteArray sealed = protect(plain);
    plain.fill('\0');

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // Written beside the old file and renamed over it only when complete.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw SecureStoreError(QStringLiteral("cannot write the store file: %1").arg(file.errorString()));
    // A short write or a failed commit throws, and the old file stays in place.
    if (file.write(sealed) != sealed.size() || !file.commit())
        throw SecureStoreError(QStringLiteral("cannot save the store file: %1").arg(file.errorString()));
}

// Runs entirely before its first return, with no suspension. Each read decrypts the whole file,
// and a file that no longer decrypts makes it throw.
QCoro::Task<std::optional<QString>> DpapiFileSecureStore::read(QString key)
{
    const QHash<QString, QString> values = load(false);
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> DpapiFileSecureStore::write(QString key, QString value)
{
    // Because of the tolerant load, a damaged file is replaced by one that holds only this key.
    QHash<QString, QString> values = load(true);
    values.insert(key, value);
    save(values);
    co_return;
}

QCoro::Task<void> DpapiFileSecureStore::remove(QString key)
{
    QHash<QString, QString> values = load(true);
    // Writes nothing when the key was absent, and that includes a damaged file, which loads as
    // empty and so stays untouched.
    if (values.remove(key) > 0)
        save(values);
    co_return;
}

} // namespace velk

#endif
