#pragma once

#include "core/state/asyncprovider.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace velk
{

namespace ReadStatus
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ReadStatus)
/// What a screen shows for one read: nothing asked yet, the loading form,
/// the failure with its text, the empty state, or the data.
enum Value { Idle, Loading, Failed, Empty, Ready };
Q_ENUM_NS(Value)
} // namespace ReadStatus

/// One read of a screen: the watch of one data provider, with the one
/// status a page shows (`ReadStatus`), the failure text, `retry()` and
/// `refresh()` for pull-to-refresh. A screen controller holds its reads as
/// `TypedRead` members and moves them to the key its own state asks for;
/// pages bind to the read (`controller.students.status`) and never name a
/// provider.
///
/// A failure stays the status while a retry runs (`refreshing`), so the
/// page keeps the error and its retry button until the new result is in;
/// the data likewise stays while an invalidation re-runs.
class ScreenRead : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen controller's read")
    Q_PROPERTY(velk::ReadStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    /// The failure's text, ready to show; empty unless failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    /// A re-run is on its way while the last result stays shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    explicit ScreenRead(QObject *parent = nullptr);
    ~ScreenRead() override;

    ReadStatus::Value status() const;
    bool loading() const { return status() == ReadStatus::Loading; }
    bool failed() const { return status() == ReadStatus::Failed; }
    bool empty() const { return status() == ReadStatus::Empty; }
    bool ready() const { return status() == ReadStatus::Ready; }
    QString errorText() const;
    bool refreshing() const;
    /// Whether data (empty or not) is held.
    bool hasValue() const { return m_provider && m_provider->value().isValid(); }

    /// Runs the read again; the last data or failure stays until the new result.
    Q_INVOKABLE void retry();
    /// Runs the read again and emits `refreshed` once the new result or
    /// failure is shown (at once when nothing is watched).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    /// The status, the text or the data changed.
    void changed();
    /// The held record changed: other data came, or the data went. A
    /// refresh that brings the same record again does not tell (typed reads
    /// whose record compares equal), so a controller sets its form from the
    /// record here and the form is not rebuilt under the user.
    void recordChanged();
    /// A `refresh()` ended.
    void refreshed();

protected:
    /// Watches `provider` (null: nothing). The new watch is taken before the
    /// old is let go, so the same provider is kept rather than re-created.
    void setProvider(std::shared_ptr<AsyncProvider> provider);
    const QVariant &rawValue() const;
    /// Whether held data counts as empty; decided by the typed read.
    virtual bool isEmptyValue(const QVariant &value) const;
    /// Called before `changed` whenever the provider's result changed.
    virtual void takeResult() { }

private:
    std::shared_ptr<AsyncProvider> m_provider;
    QMetaObject::Connection m_connection;
};

/// A screen read typed by the record its provider publishes: `value()` is
/// that record, or null while there is none; `isEmpty` decides when held
/// data shows as empty. The two reads below say which provider it watches.
template <typename Value> class ValueRead : public ScreenRead
{
public:
    using EmptyRule = std::function<bool(const Value &)>;

    explicit ValueRead(EmptyRule isEmpty = {}, QObject *parent = nullptr)
        : ScreenRead(parent)
        , m_isEmpty(std::move(isEmpty))
    {
    }

    /// The data of the watched provider, or null while there is none (loading, failed, idle).
    const Value *value() const { return m_value ? &*m_value : nullptr; }

protected:
    bool isEmptyValue(const QVariant &) const override { return m_value && m_isEmpty && m_isEmpty(*m_value); }
    void takeResult() override
    {
        const QVariant &raw = rawValue();
        std::optional<Value> next;
        if (raw.isValid() && raw.canConvert<Value>())
            next = raw.value<Value>();
        if constexpr (std::equality_comparable<Value>) {
            if (next == m_value)
                return;
        } else if (!next && !m_value) {
            return;
        }
        m_value = std::move(next);
        Q_EMIT this->recordChanged();
    }

private:
    EmptyRule m_isEmpty;
    std::optional<Value> m_value;
};

/// A screen read of one provider family (`DataProviders::Family<Key>`),
/// typed by the record the family publishes. `watch(key)` moves it to that
/// key's provider; `value()` is always the reply for `key()`, never one of
/// an earlier key, so a reply for another group can never be taken for the
/// chosen one's.
///
///     TypedRead<DataProviders::Family<qint64>, TeacherGroupData> m_students;
///     m_students.attach(state->dataProviders().teacherGroupStudentsProvider());
///     m_students.watch(gdid);
template <typename Family, typename Value> class TypedRead : public ValueRead<Value>
{
public:
    using Key = typename Family::KeyType;
    using typename ValueRead<Value>::EmptyRule;

    explicit TypedRead(EmptyRule isEmpty = {}, QObject *parent = nullptr)
        : ValueRead<Value>(std::move(isEmpty), parent)
    {
    }

    /// The family this read watches in; until then `watch` does nothing.
    void attach(Family &family)
    {
        m_family = &family;
        if (m_key)
            this->setProvider(m_family->watch(*m_key));
    }
    /// Watches the provider of `key`; the same key keeps its provider and data.
    void watch(const Key &key)
    {
        m_key = key;
        this->setProvider(m_family ? m_family->watch(key) : nullptr);
    }
    /// Watches nothing: the status turns idle and the data goes.
    void release()
    {
        m_key.reset();
        this->setProvider(nullptr);
    }
    /// Watches `key` in `family`, or nothing when there is no family (a
    /// screen whose state container comes and goes).
    void follow(Family *family, const Key &key)
    {
        if (family) {
            attach(*family);
            watch(key);
        } else {
            release();
        }
    }
    const std::optional<Key> &key() const { return m_key; }

private:
    Family *m_family = nullptr;
    std::optional<Key> m_key;
};

/// A screen read of a provider that takes no key, from whichever family
/// publishes `Value`: a part shared by several screens (the teacher's
/// groups of the grade entry, the roll call, the classroom) reads the one
/// its screen names without naming the family's type.
template <typename Value> class KeylessRead : public ValueRead<Value>
{
public:
    using typename ValueRead<Value>::EmptyRule;

    explicit KeylessRead(EmptyRule isEmpty = {}, QObject *parent = nullptr)
        : ValueRead<Value>(std::move(isEmpty), parent)
    {
    }

    /// Watches the family's one provider (another family's is let go).
    template <typename Family> void attach(Family &family) { this->setProvider(family.watch(typename Family::KeyType {})); }
    /// Watches nothing: the status turns idle and the data goes.
    void release() { this->setProvider(nullptr); }
};

} // namespace velk
