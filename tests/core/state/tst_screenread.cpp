/*
 * Drives typed screen reads of the recent-grades family against a local school server whose
 * handler answers each request with one grade whose display text is "group:answer number", for
 * example "5:1" for the first answer, which goes to group 5. Fixture fields steer the handler: the
 * failing group gets a failure reply, the empty group an empty list, and group 7 answers after 300
 * ms instead of 20. Each test makes reads through makeRead, which treats an empty list as empty
 * and attaches the read to the container's provider family. It then watches, retries, refreshes or
 * releases keys and checks status, value and signals.
 */
#include "core/state/screenread.h"
#include "models/grades.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

using RecentRead = TypedRead<DataProviders::Family<qint64>, QList<RecentGrade>>;

/// The recent grades of a group: one grade whose text names the group and
/// the run; group 7 answers late, a failing group fails.
struct ScreenReadTest : ::testing::Test {
    school::SchoolServer server;
    std::unique_ptr<StateContainer> container;
    int answered = 0;
    // -1 means no such group; a test sets these to a gdid before watching it.
    qint64 failing = -1;
    qint64 emptyGroup = -1;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setHandler("grades.php", "teacher_recent", [this](const school::RecordedRequest &request) {
            // Counts every request the handler sees, so it serves as the request count and numbers
            // each reply.
            ++answered;
            const qint64 gdid = request.json->value("gdid", qint64(0));
            if (gdid == failing)
                return school::Reply::fail(QStringLiteral("گروه پیدا نشد"));
            Json items = Json::array();
            if (gdid != emptyGroup)
                items.push_back({ { "id", answered }, { "display", std::to_string(gdid) + ":" + std::to_string(answered) } });
            return school::Reply::ok({ { "items", items } }).delayed(gdid == 7 ? 300 : 20);
        });
        // Built after server.start(), so localOptions takes the server that is already listening.
        container = std::make_unique<StateContainer>(test::localOptions(server));
    }

    std::unique_ptr<RecentRead> makeRead()
    {
        // The predicate decides emptiness: an empty grade list makes the read empty rather than
        // ready, as group 9 shows.
        auto read = std::make_unique<RecentRead>([](const QList<RecentGrade> &items) { return items.isEmpty(); });
        read->attach(container->dataProviders().recentGradesProvider());
        return read;
    }
    // Gives an empty string when there is no value or the list is empty; otherwise it gives the
    // first grade's display text, such as "5:1".
    static QString shown(const RecentRead &read) { return read.value() && !read.value()->isEmpty() ? read.value()->first().display : QString(); }
};

} // namespace

TEST_F(ScreenReadTest, StatusFollowsTheKeysReadAndTheEmptyRule)
{
    emptyGroup = 9;
    auto read = makeRead();
    EXPECT_EQ(read->status(), ReadStatus::Idle);
    read->watch(5);
    EXPECT_EQ(read->status(), ReadStatus::Loading);
    ASSERT_TRUE(waitUntil([&] { return read->ready(); }));
    EXPECT_EQ(shown(*read), QStringLiteral("5:1"));
    // Switching keys drops group 5's value at once, so the read is Loading with no value rather
    // than showing the old group.
    read->watch(9);
    EXPECT_EQ(read->status(), ReadStatus::Loading);
    EXPECT_EQ(read->value(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return read->empty(); }));
    read->release();
    EXPECT_EQ(read->status(), ReadStatus::Idle);
    EXPECT_FALSE(read->key().has_value());
}

TEST_F(ScreenReadTest, ALateReplyForAnEarlierKeyIsNeverTakenForTheNewOne)
{
    auto read = makeRead();
    read->watch(7); // answers after 300 ms
    // Group 7's request is counted (answered is 1) before switching, so group 5's reply is number
    // 2, which is why "5:2" is expected.
    ASSERT_TRUE(server.waitForRequests(1));
    read->watch(5);
    ASSERT_TRUE(waitUntil([&] { return read->ready(); }));
    EXPECT_EQ(shown(*read), QStringLiteral("5:2"));
    // Group 7's answer arrives now; nothing of it reaches this read.
    QSignalSpy changed(read.get(), &ScreenRead::changed);
    // Waits for both replies to reach the container, so group 7's late answer has been delivered
    // before the checks below.
    ASSERT_TRUE(test::waitForAnswers(server, *container, QStringLiteral("grades.php"), QStringLiteral("teacher_recent"), 2));
    // Runs queued events so that any late delivery would reach the spy before it is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(*read->key(), 5);
    EXPECT_EQ(shown(*read), QStringLiteral("5:2"));
}

TEST_F(ScreenReadTest, AFailureStaysShownWhileItsRetryRunsAndTheSameKeyKeepsItsData)
{
    failing = 4;
    auto read = makeRead();
    read->watch(4);
    ASSERT_TRUE(waitUntil([&] { return read->failed(); }));
    EXPECT_EQ(read->errorText(), QStringLiteral("گروه پیدا نشد"));
    failing = -1;
    // The retry keeps the failure and its text shown while the new request runs, so the read is
    // both failed and refreshing until the answer comes.
    read->retry();
    EXPECT_TRUE(read->failed());
    EXPECT_TRUE(read->refreshing());
    ASSERT_TRUE(waitUntil([&] { return read->ready(); }));
    EXPECT_TRUE(read->errorText().isEmpty());

    // Watching the same key again keeps the provider: nothing is sent.
    const int before = answered;
    // The same key keeps its provider and data: the read stays ready, and the 50 ms wait shows
    // that no request was sent.
    read->watch(4);
    EXPECT_TRUE(read->ready());
    QTest::qWait(50);
    EXPECT_EQ(answered, before);

    // A refresh ends with the new data shown.
    QSignalSpy refreshed(read.get(), &ScreenRead::refreshed);
    read->refresh();
    // A refresh keeps the current data visible, so the read stays ready until refreshed fires.
    EXPECT_TRUE(read->ready());
    ASSERT_TRUE(refreshed.wait(2000));
    // answered at this point is the number of the reply that the refresh fetched.
    EXPECT_EQ(shown(*read), QStringLiteral("4:%1").arg(answered));
}

TEST_F(ScreenReadTest, TheRecordChangesOnlyWhenOtherDataComesOrGoes)
{
    emptyGroup = 9;
    auto read = makeRead();
    QSignalSpy record(read.get(), &ScreenRead::recordChanged);
    read->watch(9);
    ASSERT_TRUE(waitUntil([&] { return read->empty(); }));
    ASSERT_EQ(record.count(), 1);
    // A refresh that brings the same (empty) list again: the form set from it stays as it is.
    read->retry();
    ASSERT_TRUE(waitUntil([&] { return !read->refreshing(); }));
    EXPECT_EQ(record.count(), 1);
    // Another key: its data goes (loading), then other data comes.
    read->watch(5);
    // The count rises once as group 9's data goes (Loading) and once more as group 5's arrives;
    // release takes it to four.
    EXPECT_EQ(record.count(), 2);
    ASSERT_TRUE(waitUntil([&] { return read->ready(); }));
    EXPECT_EQ(record.count(), 3);
    read->release();
    EXPECT_EQ(record.count(), 4);
}

TEST_F(ScreenReadTest, TwoReadsOfOneKeyShareTheProvider)
{
    auto first = makeRead();
    auto second = makeRead();
    first->watch(5);
    second->watch(5);
    ASSERT_TRUE(waitUntil([&] { return first->ready() && second->ready(); }));
    // Both reads of group 5 got their data from a single request.
    EXPECT_EQ(answered, 1);
    // A read made before its family is attached watches once attached.
    RecentRead late;
    // Without a family, watching only records the key; attach then watches and finds group 5's
    // provider already loaded, so the read is ready at once.
    late.watch(5);
    EXPECT_EQ(late.status(), ReadStatus::Idle);
    late.attach(container->dataProviders().recentGradesProvider());
    EXPECT_TRUE(late.ready());
}
