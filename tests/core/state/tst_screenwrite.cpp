/*
 * Tests the write guard a page controller uses to send server writes. Answer hands out send tasks
 * that stay suspended until arrive() is called, so each test decides when a write ends and whether
 * it ends with its text or a stored exception. The fixture makes a page object with a ScreenWrite
 * that counts busy changes and reports to a snack controller, and record() collects each write's
 * outcome. The tests cover single-flight runs, confirmation and error toasts, answers that come
 * after the page is destroyed, and writes per key.
 */
#include "core/network/apiclient.h"
#include "core/network/apiexception.h"
#include "core/state/screenwrite.h"
#include "core/widgets/overlays/snackcontroller.h"
#include "support/testsupport.h"

#include <QCoroSignal>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace velk;

namespace
{

/// A server answer that arrives when the test says so.
class Answer : public QObject
{
    Q_OBJECT

public:
    // sent counts calls to send; ended counts waits that resumed after arrive.
    int sent = 0;
    int ended = 0;
    QString text = QStringLiteral("ثبت شد");
    std::exception_ptr failure;

    QCoro::Task<QString> send()
    {
        ++sent;
        // Returns a new task that does not finish until arrived is emitted.
        return wait(this);
    }

    void arrive() { Q_EMIT arrived(); }

Q_SIGNALS:
    void arrived();

private:
    static QCoro::Task<QString> wait(Answer *self)
    {
        co_await qCoro(self, &Answer::arrived);
        ++self->ended;
        // A stored failure is rethrown after resuming, so the write receives the exception as its
        // answer.
        if (self->failure)
            std::rethrow_exception(self->failure);
        // A copy: QCoro moves from a member named in co_return.
        co_return QString(self->text);
    }
};

struct ScreenWriteTest : ::testing::Test {
    // The state container's toast, as a controller hands it to its writes.
    std::unique_ptr<SnackController> toast = std::make_unique<SnackController>(nullptr);
    // The raw pointer lets the tests reach the snack controller that the fixture owns.
    SnackController *snack = toast.get();
    std::unique_ptr<QObject> page;
    int busyChanges = 0;
    std::optional<ScreenWrite> writes;
    std::vector<ScreenWrite::Outcome> outcomes;

    void SetUp() override { openPage(); }

    void openPage()
    {
        // The page's controller: the writes live and die with it.
        page = std::make_unique<QObject>();
        // Emplacing replaces any earlier guard, so openPage also starts a fresh page inside one
        // test; the callback counts each busy change.
        writes.emplace(page.get(), [this] { ++busyChanges; });
        writes->setNotifier(snack);
    }

    ScreenWrite::Done record()
    {
        return [this](const ScreenWrite::Outcome &outcome) { outcomes.push_back(outcome); };
    }
};

} // namespace

TEST_F(ScreenWriteTest, BusyBeforeSendingADoubleClickSendsOnceAndTheConfirmationIsShown)
{
    Answer answer;
    bool busyWhenSent = false;
    const auto send = [&] {
        busyWhenSent = writes->busy();
        return answer.send();
    };
    EXPECT_TRUE(writes->run(send, record()));
    // While the first write is in flight, a second run returns false without calling send, so
    // answer.sent stays 1; busy was already true inside send.
    EXPECT_FALSE(writes->run(send, record()));
    EXPECT_EQ(answer.sent, 1);
    EXPECT_TRUE(busyWhenSent);
    EXPECT_TRUE(writes->busy());
    // One change for becoming busy; the second comes when the answer arrives.
    EXPECT_EQ(busyChanges, 1);
    EXPECT_TRUE(outcomes.empty());

    answer.arrive();
    ASSERT_TRUE(test::waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(writes->busy());
    EXPECT_EQ(busyChanges, 2);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].message, answer.text);
    EXPECT_EQ(snack->message(), answer.text);
    EXPECT_FALSE(snack->isError());

    // Free again: the next click sends. A write whose page confirms by
    // itself later (after its sheet closed) confirms with "": no toast.
    answer.text.clear();
    snack->hide();
    EXPECT_TRUE(writes->run(send, record()));
    EXPECT_EQ(answer.sent, 2);
    answer.arrive();
    ASSERT_TRUE(test::waitUntil([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(outcomes[1].ok);
    EXPECT_FALSE(snack->isActive());
}

TEST_F(ScreenWriteTest, AWriteWithoutAConfirmationShowsNoToast)
{
    Answer answer;
    answer.text.clear();
    snack->hide();
    ASSERT_TRUE(writes->run([&] { return answer.send(); }, record()));
    answer.arrive();
    ASSERT_TRUE(test::waitUntil([&] { return !outcomes.empty(); }));
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_FALSE(snack->isActive());
}

TEST_F(ScreenWriteTest, AnyFailureClearsBusyAndShowsTheErrorToast)
{
    struct Case {
        const char *tag;
        std::exception_ptr failure;
        bool throwsBeforeSending;
        QString shown;
    };
    const QString refused = QStringLiteral("ثبت ممکن نیست");
    const Case cases[] = {
        { "refused by the server", std::make_exception_ptr(ApiException(refused)), false, refused },
        { "anything else", std::make_exception_ptr(std::runtime_error("disk")), false, ApiTexts::generic },
        { "failed before sending", std::make_exception_ptr(std::runtime_error("no request")), true, ApiTexts::generic },
    };
    // ApiException shows its own text, other exceptions show ApiTexts::generic, and a throw from
    // the send lambda before any task exists is caught the same way.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        outcomes.clear();
        snack->hide();
        Answer answer;
        answer.failure = c.failure;
        const bool sent = writes->run(
            [&]() -> QCoro::Task<QString> {
                if (c.throwsBeforeSending)
                    std::rethrow_exception(c.failure);
                return answer.send();
            },
            record());
        EXPECT_TRUE(sent);
        // In the last case no task waits on answer, so arrive does nothing and the outcome comes
        // from the earlier throw.
        answer.arrive();
        ASSERT_TRUE(test::waitUntil([&] { return !outcomes.empty(); }));
        EXPECT_FALSE(writes->busy());
        EXPECT_FALSE(outcomes[0].ok);
        EXPECT_EQ(outcomes[0].message, c.shown);
        EXPECT_TRUE(snack->isActive());
        EXPECT_TRUE(snack->isError());
        EXPECT_EQ(snack->message(), c.shown);
    }
}

TEST_F(ScreenWriteTest, AnAnswerAfterThePageIsGoneIsDroppedButTheWriteEnds)
{
    for (const bool fails : { false, true }) {
        SCOPED_TRACE(fails ? "failure" : "success");
        openPage();
        Answer answer;
        if (fails)
            answer.failure = std::make_exception_ptr(ApiException(QStringLiteral("خطا")));
        snack->hide();
        ASSERT_TRUE(writes->run([&] { return answer.send(); }, record()));
        const int changes = busyChanges;
        // Destroying the page first: the task still resumes (ended becomes 1) but reports no
        // outcome, makes no busy change and shows no toast, for success and failure alike.
        page.reset();
        answer.arrive();
        ASSERT_TRUE(test::waitUntil([&] { return answer.ended == 1; }));
        // Flushes queued events so that any late report would have been recorded.
        QCoreApplication::processEvents();
        EXPECT_TRUE(outcomes.empty());
        EXPECT_EQ(busyChanges, changes);
        EXPECT_FALSE(snack->isActive());
    }
}

TEST_F(ScreenWriteTest, WritesPerKeyRunSideBySideButEachKeyOnce)
{
    Answer first;
    Answer second;
    const auto sendFirst = [&] { return first.send(); };
    const auto sendSecond = [&] { return second.send(); };
    EXPECT_TRUE(writes->runFor(900, sendFirst, record()));
    // runFor guards each key on its own: 900 again is refused, while 901 runs beside it.
    EXPECT_FALSE(writes->runFor(900, sendFirst, record()));
    EXPECT_TRUE(writes->runFor(901, sendSecond, record()));
    EXPECT_EQ(first.sent, 1);
    EXPECT_EQ(second.sent, 1);
    EXPECT_TRUE(writes->busy(900));
    EXPECT_TRUE(writes->busy(901));
    EXPECT_FALSE(writes->busy(902));
    // A write of the whole screen waits for the rows' writes.
    EXPECT_FALSE(writes->run(sendFirst, record()));

    second.arrive();
    ASSERT_TRUE(test::waitUntil([&] { return outcomes.size() == 1; }));
    EXPECT_TRUE(writes->busy(900));
    EXPECT_FALSE(writes->busy(901));
    first.arrive();
    ASSERT_TRUE(test::waitUntil([&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(writes->busy());
    // Four changes: each of the two keys counts once going busy and once coming free, and the
    // refused runs count none.
    EXPECT_EQ(busyChanges, 4);
}

#include "tst_screenwrite.moc"
