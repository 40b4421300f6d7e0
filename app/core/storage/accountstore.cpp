/*
 * Keeps the remembered accounts, the active user name and the device id as three entries of a
 * SecureStore, with the account list stored as one JSON array text. Every call reads the store
 * afresh, and nothing is cached here. Each change (upsert, setActive, remove, deleteActive,
 * deviceId) first takes a turn of m_changes and holds it until its last write, so that
 * read-change-write rounds run one after another. Plain reads take no turn. readAhead starts store
 * reads early, in the order a start-up re-sign-in asks for them.
 */
#include "core/storage/accountstore.h"

#include "core/storage/securestore.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <chrono>

Q_LOGGING_CATEGORY(lcAccounts, "velk.accounts")

namespace velk
{

namespace
{

// The store keys as QString, built once for every call below.
const QString accountsKeyText = QString::fromLatin1(AccountStore::accountsKey);
const QString activeKeyText = QString::fromLatin1(AccountStore::activeKey);
const QString deviceIdKeyText = QString::fromLatin1(AccountStore::deviceIdKey);

qint64 microsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// Only the members set in the changes replace this copy's values; username and webToken always
// stay as they are.
SavedAccount SavedAccount::copyWith(const Changes &c) const
{
    SavedAccount copy = *this;
    if (c.apiToken)
        copy.apiToken = *c.apiToken;
    if (c.fullname)
        copy.fullname = *c.fullname;
    if (c.loginId)
        copy.loginId = *c.loginId;
    if (c.password)
        copy.password = *c.password;
    if (c.roleLabel)
        copy.roleLabel = *c.roleLabel;
    if (c.schoolName)
        copy.schoolName = *c.schoolName;
    if (c.userType)
        copy.userType = *c.userType;
    return copy;
}

QString SavedAccount::displayName() const
{
    // A full name of only spaces counts as none, so the user name shows instead.
    const QString name = fullname.trimmed();
    return name.isEmpty() ? username : name;
}

QString SavedAccount::subtitle() const
{
    QStringList parts;
    for (const QString &part : { roleLabel.trimmed(), schoolName.trimmed() }) {
        if (!part.isEmpty())
            parts << part;
    }
    // Role "Teacher" with an empty school gives "Teacher"; both present are joined with a bullet;
    // both empty gives the user name.
    return parts.isEmpty() ? username : parts.join(QStringLiteral(" • "));
}

SavedAccount SavedAccount::fromJson(const Json &json)
{
    SavedAccount account;
    account.username = J::str(J::at(json, "username"));
    account.password = J::str(J::at(json, "password"));
    account.apiToken = J::str(J::at(json, "api_token"));
    account.webToken = J::str(J::at(json, "web_token"));
    account.fullname = J::str(J::at(json, "fullname"));
    account.roleLabel = J::str(J::at(json, "role_label"));
    account.schoolName = J::str(J::at(json, "school_name"));
    account.userType = J::toInt(J::at(json, "user_type"));
    account.loginId = J::int64(J::at(json, "login_id"));
    return account;
}

Json SavedAccount::toJson() const
{
    Json json = Json::object();
    json["username"] = toStd(username);
    json["password"] = toStd(password);
    json["api_token"] = toStd(apiToken);
    json["web_token"] = toStd(webToken);
    json["fullname"] = toStd(fullname);
    json["role_label"] = toStd(roleLabel);
    json["school_name"] = toStd(schoolName);
    json["user_type"] = userType;
    json["login_id"] = loginId;
    return json;
}

AccountStore::AccountStore(SecureStore &store)
    : m_store(store)
{
}

QCoro::Task<QList<SavedAccount>> AccountStore::readAccounts()
{
    const std::optional<QString> raw = co_await m_store.read(accountsKeyText);
    QList<SavedAccount> list;
    if (!raw || raw->isEmpty())
        co_return list;
    // Damaged data never fails and never takes the client down: an entry
    // too long or too deeply nested to be ours reads as no accounts, and
    // the other keys of the store stay as they are.
    if (raw->size() > maxEntryBytes) {
        qCWarning(lcAccounts) << "the saved accounts entry is too long to be read:" << raw->size() << "characters";
        co_return list;
    }
    // The byte count is checked again because UTF-8 can be longer than the character count:
    // 100,000 three-byte characters pass the first check but make 300,000 bytes, over the 262,144
    // limit.
    const QByteArray utf8 = raw->toUtf8();
    if (utf8.size() > maxEntryBytes) {
        qCWarning(lcAccounts) << "the saved accounts entry is too long to be read:" << utf8.size() << "bytes";
        co_return list;
    }
    bool ok = false;
    const Json json = parseJson(utf8, &ok);
    // The depth check only decides whether to log; a failed parse reads as no accounts either way,
    // because its result is not an array.
    if (!ok && nestsDeeperThan(utf8, maxJsonDepth))
        qCWarning(lcAccounts) << "the saved accounts entry nests too deeply to be read";
    if (!json.is_array())
        co_return list;
    // Elements that are not objects are skipped rather than read as blank accounts.
    for (const Json &element : json) {
        if (element.is_object())
            list.append(SavedAccount::fromJson(element));
    }
    co_return list;
}

// Rewrites the whole list and takes no turn itself; every caller that changes the list already
// holds one.
QCoro::Task<void> AccountStore::writeAccounts(const QList<SavedAccount> &list)
{
    Json json = Json::array();
    for (const SavedAccount &account : list)
        json.push_back(account.toJson());
    co_await m_store.write(accountsKeyText, QString::fromUtf8(dumpJson(json)));
}

void AccountStore::readAhead()
{
    // The list twice: the re-sign-in reads it, then the active account.
    m_store.readAhead({ accountsKeyText, activeKeyText, accountsKeyText, deviceIdKeyText });
}

QCoro::Task<QList<SavedAccount>> AccountStore::accounts()
{
    co_return co_await readAccounts();
}

// The turn lives to the end of the coroutine, so no other change can slip in between the read and
// the write. Only the first account with an exactly equal user name is replaced. The active name
// is written after the list, so a failed list write leaves it untouched.
QCoro::Task<void> AccountStore::upsert(SavedAccount account, bool makeActive)
{
    const SerialQueue::Turn turn = co_await m_changes.acquire();
    QList<SavedAccount> list = co_await readAccounts();
    auto it = std::find_if(list.begin(), list.end(), [&](const SavedAccount &saved) { return saved.username == account.username; });
    if (it != list.end())
        *it = account;
    else
        list.append(account);
    co_await writeAccounts(list);
    if (makeActive)
        co_await m_store.write(activeKeyText, account.username);
}

// Queued like the list changes, so it lands after any upsert or remove asked for before it.
QCoro::Task<void> AccountStore::setActive(QString username)
{
    const SerialQueue::Turn turn = co_await m_changes.acquire();
    co_await m_store.write(activeKeyText, username);
}

QCoro::Task<std::optional<QString>> AccountStore::activeUsername()
{
    co_return co_await m_store.read(activeKeyText);
}

// Takes no turn, so it can run between the steps of a change in progress.
QCoro::Task<std::optional<SavedAccount>> AccountStore::activeAccount()
{
    const std::optional<QString> active = co_await m_store.read(activeKeyText);
    if (!active || active->isEmpty())
        co_return std::nullopt;
    const QList<SavedAccount> list = co_await readAccounts();
    for (const SavedAccount &account : list) {
        if (account.username == *active)
            co_return account;
    }
    if (list.isEmpty())
        co_return std::nullopt;
    co_return list.first();
}

QCoro::Task<void> AccountStore::remove(QString username)
{
    const SerialQueue::Turn turn = co_await m_changes.acquire();
    QList<SavedAccount> list = co_await readAccounts();
    // Drops every entry with that name, not only the first.
    list.removeIf([&](const SavedAccount &account) { return account.username == username; });
    co_await writeAccounts(list);
    // The active name is read after the list is written, so the new first account is the one that
    // becomes active.
    const std::optional<QString> active = co_await m_store.read(activeKeyText);
    if (active && *active == username) {
        if (list.isEmpty())
            co_await m_store.remove(activeKeyText);
        else
            co_await m_store.write(activeKeyText, list.first().username);
    }
}

QCoro::Task<void> AccountStore::deleteActive()
{
    const SerialQueue::Turn turn = co_await m_changes.acquire();
    co_await m_store.remove(activeKeyText);
}

QCoro::Task<QString> AccountStore::deviceId()
{
    // In the queue too: two first uses at once must not make two ids.
    const SerialQueue::Turn turn = co_await m_changes.acquire();
    const std::optional<QString> stored = co_await m_store.read(deviceIdKeyText);
    // An empty stored id counts as none and is replaced.
    if (stored && !stored->isEmpty())
        co_return *stored;
    const QString id = makeDeviceId();
    co_await m_store.write(deviceIdKeyText, id);
    co_return id;
}

QString AccountStore::makeDeviceId()
{
    // The second reading is folded on itself and masked to its low 30 bits, giving a value from 0
    // to 1073741823.
    const qint64 first = microsSinceEpoch();
    const auto second = static_cast<quint64>(microsSinceEpoch());
    const quint64 mixed = (second ^ (second >> 30)) & 0x3FFFFFFFULL;
    return QStringLiteral("and-%1-%2").arg(first).arg(mixed);
}

} // namespace velk
