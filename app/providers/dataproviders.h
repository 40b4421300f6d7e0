#pragma once

#include "core/state/asyncprovider.h"
#include "providers/providerkeys.h"
#include "providers/providertable.h"
#include "providers/repositories.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace velk
{

class ApiClient;
class SessionScopeProvider;

/// The key of a provider that has none.
struct NoKey {
    bool operator==(const NoKey &) const = default;
};
inline size_t qHash(const NoKey &, size_t seed = 0)
{
    return seed;
}

/// The read side of every feature: one provider family per server action,
/// each member sending its action through the one ApiClient and holding the
/// parsed record (a QVariant of the model, a QList of models or a bundle).
/// Members live while watched (see ProviderFamily). Also hands out the four
/// repositories, which live as long as this object.
class DataProviders : public QObject
{
    Q_OBJECT
public:
    template <typename Key> using Family = ProviderFamily<Key, ProviderKeyHash>;

    DataProviders(ApiClient &api, SessionScopeProvider &scope, QObject *parent = nullptr);
    ~DataProviders() override;

    // One accessor per provider: `dashboardProvider()`, ... (the tables).
    // clang-format 14 takes what follows a macro that defines functions for
    // code outside the class: it leaves these lines alone.
    // clang-format off
    // A declaration, which parentheses would break.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define VELK_PROVIDER_ACCESSOR(member, Key, script, action, body, parse) \
    Family<Key> &member##Provider() { return m_##member; }
    // NOLINTEND(bugprone-macro-parentheses)
    VELK_DATA_PROVIDERS(VELK_PROVIDER_ACCESSOR)
#undef VELK_PROVIDER_ACCESSOR

    GradesRepository &gradesRepositoryProvider() { return m_gradesRepository; }
    AttendanceRepository &attendanceRepositoryProvider() { return m_attendanceRepository; }
    ClassroomRepository &classroomRepositoryProvider() { return m_classroomRepository; }
    DisciplinaryRepository &disciplinaryRepositoryProvider() { return m_disciplinaryRepository; }
    // clang-format on

    /// For QML: watches the provider of that name (e.g. "recentGradesProvider")
    /// with a key given as a number, a text, a key record or a plain object of
    /// the key's fields. Null for an unknown name.
    std::shared_ptr<AsyncProvider> watch(const QString &name, const QVariant &key);
    /// Invalidates the watched member of that name and key, if any.
    void invalidate(const QString &name, const QVariant &key);
    /// The QML names of every provider, in the tables' order.
    static QStringList names();

    // The request body of each keyed provider, testable without a network.
    static Json batchesBody(qint64 gdid);
    static Json studentAttendanceBody(const AttendanceFilter &filter);
    static Json disciplinaryListBody(const DisciplinaryQuery &query);

private:
    struct Named {
        std::function<std::shared_ptr<AsyncProvider>(const QVariant &)> watch;
        std::function<void(const QVariant &)> invalidate;
    };
    template <typename Key> void name(const QString &name, Family<Key> &family);

#define VELK_PROVIDER_MEMBER(member, Key, script, action, body, parse) Family<Key> m_##member;
    VELK_DATA_PROVIDERS(VELK_PROVIDER_MEMBER)
#undef VELK_PROVIDER_MEMBER

    GradesRepository m_gradesRepository;
    AttendanceRepository m_attendanceRepository;
    ClassroomRepository m_classroomRepository;
    DisciplinaryRepository m_disciplinaryRepository;

    QHash<QString, Named> m_byName;
};

} // namespace velk
