/*
 * Tests the asynchronous provider base and the keyed provider family. The counting provider
 * answers its own run number after a delay chosen per run, so a test can tell which run's answer
 * became the value. The family test counts how often the factory is called for equal and unequal
 * keys.
 */
#include "core/state/asyncprovider.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QCoroTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using velk::test::waitUntil;

namespace
{

struct Key {
    qint64 gdid = 0;
    qint64 studentId = 0;
    bool operator==(const Key &) const = default;
};
// Combines both ids so keys that differ in either field, such as {5,7} and {5,8}, can hash apart;
// sharing is still decided by operator==.
struct KeyHash {
    size_t operator()(const Key &k) const { return std::hash<qint64>()(k.gdid) ^ (std::hash<qint64>()(k.studentId) << 1); }
};

/// Answers its run number after `delays[run]` milliseconds.
class Counting final : public AsyncProvider
{
public:
    using AsyncProvider::AsyncProvider;
    int runs = 0;
    std::vector<int> delays;

protected:
    QCoro::Task<QVariant> fetch() override
    {
        const int run = ++runs;
        // Runs past the end of delays answer at once: with delays {300, 0}, run 1 sleeps 300 ms
        // and run 2 and later sleep 0.
        const int delay = run - 1 < int(delays.size()) ? delays[run - 1] : 0;
        co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
        co_return QVariant(run);
    }
};

} // namespace

TEST(AsyncProvider, StaleRunIsDroppedAndScopeChangeReRuns)
{
    StateContainer container(test::closedPortOptions());
    Counting provider(*container.sessionScopeProvider());
    provider.delays = { 300, 0 };
    provider.invalidate();
    EXPECT_TRUE(provider.isLoading());
    // Run 2 starts while run 1 is still sleeping and answers first with 2; the 400 ms wait below
    // lets run 1's answer of 1 arrive, and it must not replace that value.
    provider.invalidate(); // replaces the slow first run
    ASSERT_TRUE(waitUntil([&] { return !provider.isLoading(); }));
    EXPECT_EQ(provider.value().toInt(), 2);
    QTest::qWait(400);
    EXPECT_EQ(provider.value().toInt(), 2); // the first run's late answer was dropped
}

TEST(ProviderFamily, EqualKeysShareOneProviderWhileWatched)
{
    StateContainer container(test::closedPortOptions());
    int created = 0;
    ProviderFamily<Key, KeyHash> family([&](const Key &) {
        ++created;
        return new Counting(*container.sessionScopeProvider());
    });
    auto a = family.watch(Key { 5, 7 });
    auto b = family.watch(Key { 5, 7 });
    EXPECT_EQ(a, b);
    EXPECT_EQ(created, 1);
    auto other = family.watch(Key { 5, 8 });
    EXPECT_EQ(created, 2);
    // With both handles gone, nothing watches {5,7}, so the family drops its provider and the next
    // watch calls the factory again.
    a.reset();
    b.reset();
    family.watch(Key { 5, 7 });
    EXPECT_EQ(created, 3); // disposed when nobody watched, made afresh
}
