#pragma once

#include "core/network/json.h"
#include "core/storage/serialqueue.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

class SecureStore;

/// One account remembered on this machine. The password and the tokens are
/// not QML properties: no screen shows them.
struct SavedAccount {
    Q_GADGET
    QML_VALUE_TYPE(savedAccount)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString fullname MEMBER fullname)
    Q_PROPERTY(QString roleLabel MEMBER roleLabel)
    Q_PROPERTY(QString schoolName MEMBER schoolName)
    Q_PROPERTY(int userType MEMBER userType)
    Q_PROPERTY(qint64 loginId MEMBER loginId)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(QString subtitle READ subtitle)
public:
    QString username;
    QString password;
    QString apiToken;
    QString webToken;
    QString fullname;
    QString roleLabel;
    QString schoolName;
    int userType = 0;
    qint64 loginId = 0;

    /// The values a copy changes; the user name and the web token never change.
    struct Changes {
        std::optional<QString> apiToken;
        std::optional<QString> fullname;
        std::optional<qint64> loginId;
        std::optional<QString> password;
        std::optional<QString> roleLabel;
        std::optional<QString> schoolName;
        std::optional<int> userType;
    };
    SavedAccount copyWith(const Changes &changes) const;

    QString displayName() const;
    QString subtitle() const;

    static SavedAccount fromJson(const Json &json);
    /// Members in the stored order: username, password, api_token, web_token,
    /// fullname, role_label, school_name, user_type, login_id.
    Json toJson() const;
    bool operator==(const SavedAccount &) const = default;
};

/// The saved accounts, the active account's user name and the device id in
/// the secure store. Keeps no state of its own: every operation reads the
/// store afresh. Every change runs alone, in the order asked, so that two
/// read-change-write rounds never overlap and lose each other's change.
/// Failures of the secure store (SecureStoreError) reach the caller.
class AccountStore
{
public:
    static constexpr const char *accountsKey = "velk_accounts_v1";
    static constexpr const char *activeKey = "velk_active_account_v1";
    static constexpr const char *deviceIdKey = "velk_device_id_v1";

    /// The most of the accounts entry that is decoded: one account takes
    /// about 300 bytes, so this holds several hundred; a longer entry is
    /// damaged data and reads as empty. Decoding the worst entry within it
    /// (all empty objects) takes about 20 MB for a moment.
    static constexpr qsizetype maxEntryBytes = qsizetype(256) * 1024;

    explicit AccountStore(SecureStore &store);

    /// Damaged stored data reads as an empty list, never as a failure.
    QCoro::Task<QList<SavedAccount>> accounts();
    /// Replaces the account with exactly the same user name in place, or appends it.
    QCoro::Task<void> upsert(SavedAccount account, bool makeActive = true);
    QCoro::Task<void> setActive(QString username);
    QCoro::Task<std::optional<QString>> activeUsername();
    /// The account to resume at start: none without an active name; the
    /// first saved one when the active name is not among them.
    QCoro::Task<std::optional<SavedAccount>> activeAccount();
    /// Forgets the account; when it was active, the first remaining one
    /// becomes active, or the active name is deleted when none remains.
    QCoro::Task<void> remove(QString username);
    /// Removes the active name only.
    QCoro::Task<void> deleteActive();
    QCoro::Task<QString> deviceId();
    /// Starts reading what a start-up re-sign-in reads (the accounts, the
    /// active name, the device id), so that it finds them waiting; each
    /// early answer serves one read only.
    void readAhead();

    /// "and-<microseconds since the epoch>-<a 30-bit mix of a second reading>".
    static QString makeDeviceId();

private:
    QCoro::Task<QList<SavedAccount>> readAccounts();
    QCoro::Task<void> writeAccounts(const QList<SavedAccount> &list);

    SecureStore &m_store;
    SerialQueue m_changes;
};

} // namespace velk
