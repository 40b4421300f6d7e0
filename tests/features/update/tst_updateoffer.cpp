/*
 * Checks UpdateOffer, which turns an UpdateController's state into a request to show the
 * optional-update dialog. A local school server answers the app_update call on settings.php, and
 * check() runs to completion before the test goes on. The offer is built in QML's order.
 * offerRequested should arrive only after the event loop turns, once per optional update and never
 * for a forced one. Watching a dialog route lets its dismissal mark the update dismissed; a
 * destroyed offer or a non-route object changes nothing.
 */
#include "core/navigation/routestack.h"
#include "core/network/apiclient.h"
#include "providers/updatecontroller.h"
#include "schoolserver.h"
#include "updateoffer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

// Each test gets a fresh server, client and controller. api is declared before update, so update,
// which is built from *api, is destroyed first.
struct UpdateOfferTest : ::testing::Test {
    school::SchoolServer server;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<UpdateController> update;

    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        api = std::make_unique<ApiClient>(nullptr, server.apiBase());
        update = std::make_unique<UpdateController>(*api);
    }

    // Sets the server's reply, then blocks until check() finishes, so the controller's state is
    // current on the next line.
    void answer(bool has, bool force)
    {
        school::Json data = school::Json::object();
        data["has_update"] = has;
        data["force_update"] = force;
        data["update_url"] = "https://example.invalid/get";
        data["title"] = "عنوان";
        server.setReply("settings.php", "app_update", school::Reply::ok(data));
        QCoro::waitFor(update->check());
    }

    // Built as QML builds it: the dependency first, then complete.
    std::unique_ptr<UpdateOffer> makeOffer()
    {
        auto offer = std::make_unique<UpdateOffer>();
        // classBegin, then the dependency, then componentComplete, as QML does it; the offer is
        // expected to act on the controller's state only at completion.
        offer->classBegin();
        offer->setUpdate(update.get());
        offer->componentComplete();
        return offer;
    }

    // Delivers queued events, which is when a queued offerRequested reaches the spy.
    static void turnLoop() { QCoreApplication::processEvents(); }
};

TEST_F(UpdateOfferTest, OffersAnOptionalUpdateOnceAfterTheLoopTurns)
{
    answer(true, false);
    auto offer = makeOffer();
    QSignalSpy offered(offer.get(), &UpdateOffer::offerRequested);
    // The update is already known here, yet there is no emission until the loop turns, so the
    // offer is queued rather than emitted during construction.
    EXPECT_EQ(offered.count(), 0) << "not while the gate is being built";
    turnLoop();
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered.at(0).at(0).value<AppUpdateInfo>().title, QStringLiteral("عنوان"));

    // Another answer with the same news offers nothing more.
    QCoro::waitFor(update->check());
    // A second check with the same news must not queue another offer.
    turnLoop();
    EXPECT_EQ(offered.count(), 1);
}

TEST_F(UpdateOfferTest, OffersWhenTheNewsArrivesLater)
{
    auto offer = makeOffer();
    QSignalSpy offered(offer.get(), &UpdateOffer::offerRequested);
    turnLoop();
    EXPECT_EQ(offered.count(), 0) << "no update reported";
    answer(true, true);
    turnLoop();
    // A forced update should raise no offer, so the later optional answer is the first one that
    // counts.
    EXPECT_EQ(offered.count(), 0) << "a forced update is the overlay's, not a dialog";
    answer(true, false);
    turnLoop();
    EXPECT_EQ(offered.count(), 1);
}

TEST_F(UpdateOfferTest, ClosingTheDialogDismissesTheNotice)
{
    answer(true, false);
    auto offer = makeOffer();
    RouteStack stack;
    // The dialog's contents do not matter; only its dismissal by routeId is watched.
    Route *dialog = stack.showDialog(QVariant(), QJSValue(), {});
    offer->watchDialog(dialog);
    stack.dismissRoute(dialog->routeId());
    EXPECT_TRUE(update->state().dismissed);
    EXPECT_FALSE(update->state().showOptional());
}

TEST_F(UpdateOfferTest, NothingHappensOnceTheGateIsGone)
{
    answer(true, false);
    auto offer = makeOffer();
    RouteStack stack;
    Route *dialog = stack.showDialog(QVariant(), QJSValue(), {});
    offer->watchDialog(dialog);
    // Destroying the offer before the loop turns: neither the queued offer nor the later dismissal
    // may touch the controller, so dismissed stays false and the optional notice stays up.
    offer.reset();
    // The queued offer and the dialog's close both find no gate.
    turnLoop();
    stack.dismissRoute(dialog->routeId());
    EXPECT_FALSE(update->state().dismissed);
    EXPECT_TRUE(update->state().showOptional());
}

TEST_F(UpdateOfferTest, RouteOfAnotherKindIsIgnored)
{
    answer(true, false);
    auto offer = makeOffer();
    QObject notARoute;
    // An object that is not a Route, and null, are both expected to be ignored without marking
    // anything dismissed.
    offer->watchDialog(&notARoute);
    offer->watchDialog(nullptr);
    EXPECT_FALSE(update->state().dismissed);
}

} // namespace
