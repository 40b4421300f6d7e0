#include "core/widgets/states/pullrefresh.h"
#include "models/dashboard.h"
#include "providers/watch.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{
/// Lets the event loop run for `ms` milliseconds.
void rest(int ms)
{
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(ms));
}
} // namespace

TEST(PullRefresh, DragAndWheelThresholds)
{
    // Without a watch nothing starts, but the gestures are still judged.
    PullRefresh pull;
    pull.setPullThreshold(72);
    pull.setWheelThreshold(240);
    EXPECT_FALSE(pull.release(71.9));
    EXPECT_FALSE(pull.release(200));
    EXPECT_FALSE(pull.request());

    struct Step {
        bool atTop;
        int delta;
        bool taken;
        int gathered;
    };
    // Travel gathers only at the top and only upwards; leaving the top or
    // turning down starts again from nothing, a step without travel (the
    // end of a scroll phase) keeps what was gathered.
    const Step steps[] = {
        { false, 120, false, 0 },
        { true, 120, true, 120 },
        { true, -120, false, 0 },
        { true, 100, true, 100 },
        { false, 100, false, 0 },
        { true, 60, true, 60 },
        { true, 0, false, 60 },
        { true, -1, false, 0 },
    };
    for (const Step &step : steps) {
        EXPECT_EQ(pull.wheel(step.atTop, step.delta), step.taken) << step.atTop << " " << step.delta;
        EXPECT_EQ(pull.wheelGathered(), step.gathered) << step.atTop << " " << step.delta;
    }
}

class PullRefreshServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setHandler("dashboard.php", "index", [this](const school::RecordedRequest &) {
            ++answered;
            if (failNext)
                return school::Reply::fail(QStringLiteral("خطای سرور")).delayed(150);
            return school::Reply::ok({ { "greeting", std::to_string(answered) } }).delayed(150);
        });
        container = std::make_unique<StateContainer>(test::localOptions(server));
        engine.addImportPath(QStringLiteral("qrc:/"));
        container->registerWithQml(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Velk.Core
            QtObject {
                id: root
                property Watch watch: Watch { provider: "dashboardProvider" }
                property PullRefresh pull: PullRefresh { read: root.watch; pullThreshold: 72; wheelThreshold: 240 }
            })",
            QUrl(QStringLiteral("qrc:/pull.qml")));
        root.reset(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        watch = root->property("watch").value<Watch *>();
        pull = root->property("pull").value<PullRefresh *>();
        ASSERT_TRUE(waitUntil([&] { return watch->hasValue(); }));
    }

    school::SchoolServer server;
    int answered = 0;
    bool failNext = false;
    std::unique_ptr<StateContainer> container;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    Watch *watch = nullptr;
    PullRefresh *pull = nullptr;
};

TEST_F(PullRefreshServer, StaysBusyUntilTheNewResultAndIgnoresRequestsMeanwhile)
{
    QSignalSpy finished(pull, &PullRefresh::finished);
    EXPECT_FALSE(pull->release(40));
    EXPECT_EQ(server.requestsFor("dashboard.php", "index").size(), 1u);

    EXPECT_TRUE(pull->release(90));
    EXPECT_TRUE(pull->isBusy());
    ASSERT_TRUE(server.waitForRequests(2));
    // The request is out but not answered: still busy, the old data shown.
    EXPECT_TRUE(pull->isBusy());
    EXPECT_EQ(watch->value().value<DashboardData>().greeting, "1");
    // A key or another pull meanwhile asks nothing more.
    EXPECT_FALSE(pull->request());
    EXPECT_TRUE(pull->wheel(true, 480));
    ASSERT_TRUE(waitUntil([&] { return !pull->isBusy(); }));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(watch->value().value<DashboardData>().greeting, "2");
    EXPECT_EQ(server.requestsFor("dashboard.php", "index").size(), 2u);
}

TEST_F(PullRefreshServer, AFailureEndsTheRefreshAndTheWheelStartsOne)
{
    failNext = true;
    EXPECT_TRUE(pull->wheel(true, 120));
    EXPECT_FALSE(pull->isBusy());
    EXPECT_TRUE(pull->wheel(true, 120));
    EXPECT_TRUE(pull->isBusy());
    EXPECT_EQ(pull->wheelGathered(), 0);
    ASSERT_TRUE(waitUntil([&] { return !pull->isBusy(); }));
    EXPECT_TRUE(watch->hasError());
    EXPECT_EQ(watch->errorText(), QStringLiteral("خطای سرور"));

    // A watch that goes away mid-refresh ends it too.
    failNext = false;
    EXPECT_TRUE(pull->request());
    root->setProperty("watch", QVariant::fromValue<QObject *>(nullptr));
    delete watch;
    EXPECT_FALSE(pull->isBusy());
}

TEST_F(PullRefreshServer, OneTurnOfTheWheelRefreshesOnceAndLeavesNoIndicator)
{
    // A wheel turned on at the top: a step every 50 ms for a second, far
    // past the threshold and past the end of the refresh it started.
    pull->setWheelPause(300);
    QSignalSpy started(pull, &PullRefresh::started);
    // Each notch comes as a step with travel and one without, as the X
    // server's scroll phases send it.
    for (int step = 0; step < 20; ++step) {
        EXPECT_TRUE(pull->wheel(true, 120));
        EXPECT_FALSE(pull->wheel(true, 0));
        rest(50);
    }
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return !pull->isBusy(); }));
    // The wheel rests: nothing half gathered is left to draw.
    ASSERT_TRUE(waitUntil([&] { return pull->wheelGathered() == 0; }));
    rest(400);
    EXPECT_EQ(server.requestsFor("dashboard.php", "index").size(), 2u);
    EXPECT_EQ(started.count(), 1);

    // A turn that stops short of the threshold leaves no indicator behind.
    EXPECT_TRUE(pull->wheel(true, 120));
    EXPECT_EQ(pull->wheelGathered(), 120);
    ASSERT_TRUE(waitUntil([&] { return pull->wheelGathered() == 0; }));
    EXPECT_EQ(started.count(), 1);

    // After the rest the next turn refreshes again, once.
    EXPECT_TRUE(pull->wheel(true, 120));
    EXPECT_TRUE(pull->wheel(true, 120));
    EXPECT_EQ(started.count(), 2);
    ASSERT_TRUE(server.waitForRequests(3));
}

TEST_F(PullRefreshServer, AWindowBusyWithTheNewDataDoesNotSplitTheTurn)
{
    // The wheel turns on at a step every 100 ms by the windowing system's
    // clock, but the window hands the steps over late, with more than the
    // rest between two of them: the steps' own times say the wheel never
    // rested, so the turn reloads once.
    pull->setWheelPause(300);
    QSignalSpy started(pull, &PullRefresh::started);
    QObject target;
    ulong time = 1000000;
    const auto step = [&] {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(time += 100);
        QCoreApplication::sendEvent(&target, &event);
        return pull->wheel(true, 120);
    };
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(waitUntil([&] { return !pull->isBusy(); }));
    rest(500);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(step());
    EXPECT_EQ(started.count(), 1);
    // A rest by the steps' own times begins a new turn.
    time += 1000;
    EXPECT_TRUE(step());
    EXPECT_TRUE(step());
    EXPECT_EQ(started.count(), 2);
    ASSERT_TRUE(waitUntil([&] { return !pull->isBusy(); }));
}
