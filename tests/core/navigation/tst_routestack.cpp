/*
 * Checks RouteStack: routes pushed as pages, sheets or dialogs, closed by finishing with a value,
 * dismissing, popping, back or closeAllAboveFirst, and the finished signal, which tells a result
 * apart from none. Closing a route closes everything above it first, top down, and the first route
 * is never closed by back or pop. A BackHandler attached to a route takes back requests; routeOf
 * maps an item to its route through the frames given to attach; outcomes are read from JavaScript
 * through then and from C++ through a coroutine.
 */
#include "core/navigation/routestack.h"

#include "support/testsupport.h"

#include <QJSEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// A route's presenting item, and an item inside it, as plain objects.
struct Presented {
    // frame is declared before inner, so it exists when inner takes it as parent, and inner,
    // destroyed first, leaves frame before frame is destroyed.
    QObject frame;
    QObject inner { &frame };
};

// Lists route kinds as numbers in stack order; the tests read 0 as a pushed page, 1 as a sheet and
// 2 as a dialog.
QStringList kinds(const RouteStack &stack)
{
    QStringList out;
    for (Route *r : stack.routes())
        out << QString::number(r->kind());
    return out;
}

} // namespace

TEST(RouteStack, ResultsAreKeptApartFromNoResult)
{
    RouteStack stack;
    // The root stays under every case, so each case ends at a count of 1 and the sheets do not
    // pile up.
    stack.push(QStringLiteral("root.qml"));
    struct Case {
        const char *name;
        std::function<void(RouteStack &, Route *)> close;
        bool hasResult;
        QVariant value;
    };
    // Finishing with a falsy value (false, empty text) or a map still counts as a result; dismiss,
    // pop, back and closeAllAboveFirst all end the sheet with hasResult false and an invalid
    // value.
    const QList<Case> cases = {
        { "finished with false", [](RouteStack &s, Route *r) { s.finishRoute(r->routeId(), false); }, true, QVariant(false) },
        { "finished with empty text", [](RouteStack &s, Route *r) { s.finishRoute(r->routeId(), QString()); }, true, QVariant(QString()) },
        { "finished with a map",
            [](RouteStack &s, Route *r) {
                s.finishRoute(r->routeId(), QVariantMap { { "gdid", 7 } });
            },
            true, QVariant(QVariantMap { { "gdid", 7 } }) },
        { "dismissed", [](RouteStack &s, Route *r) { s.dismissRoute(r->routeId()); }, false, QVariant() },
        { "popped", [](RouteStack &s, Route *) { s.pop(); }, false, QVariant() },
        { "back", [](RouteStack &s, Route *) { EXPECT_EQ(s.back(), RouteStack::Closed); }, false, QVariant() },
        { "closed from outside", [](RouteStack &s, Route *) { s.closeAllAboveFirst(); }, false, QVariant() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Route *sheet = stack.showSheet(QStringLiteral("sheet.qml"));
        QSignalSpy finished(sheet, &Route::finished);
        c.close(stack, sheet);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished[0][0].toBool(), c.hasResult);
        EXPECT_EQ(finished[0][1], c.value);
        EXPECT_FALSE(sheet->isOpen());
        EXPECT_EQ(sheet->hasResult(), c.hasResult);
        EXPECT_EQ(stack.count(), 1);
        // A second close of a closed route changes nothing.
        EXPECT_FALSE(stack.finishRoute(sheet->routeId(), true));
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(RouteStack, ClosingARouteClosesEverythingAboveItFirst)
{
    RouteStack stack;
    Route *root = stack.push(QStringLiteral("root.qml"));
    Route *page = stack.push(QStringLiteral("page.qml"));
    Route *sheet = stack.showSheet(QStringLiteral("sheet.qml"));
    // The options map turns dismissible off for the dialog; the sheet keeps true.
    Route *dialog = stack.showDialog(QStringLiteral("dialog.qml"), QJSValue(), { { "dismissible", false } });
    EXPECT_EQ(kinds(stack), (QStringList { "0", "0", "1", "2" }));
    EXPECT_TRUE(sheet->isDismissible());
    EXPECT_FALSE(dialog->isDismissible());

    QList<int> closedOrder;
    QObject::connect(&stack, &RouteStack::closed, [&](Route *r) { closedOrder << r->routeId(); });
    QSignalSpy sheetDone(sheet, &Route::finished);
    QSignalSpy pageDone(page, &Route::finished);

    // Finishing the page first closes the dialog and then the sheet above it, each without a
    // result, and then the page with the given value, leaving the root on top.
    stack.finishRoute(page->routeId(), QStringLiteral("saved"));
    EXPECT_EQ(closedOrder, (QList<int> { dialog->routeId(), sheet->routeId(), page->routeId() }));
    ASSERT_EQ(sheetDone.count(), 1);
    EXPECT_FALSE(sheetDone[0][0].toBool());
    ASSERT_EQ(pageDone.count(), 1);
    EXPECT_TRUE(pageDone[0][0].toBool());
    EXPECT_EQ(pageDone[0][1].toString(), "saved");
    EXPECT_EQ(stack.top(), root);
}

TEST(RouteStack, CloseAllAboveFirstKeepsTheRoot)
{
    RouteStack stack;
    Route *root = stack.push(QStringLiteral("root.qml"));
    stack.closeAllAboveFirst(); // nothing above: nothing happens
    EXPECT_EQ(stack.count(), 1);
    stack.push(QStringLiteral("a.qml"));
    stack.showSheet(QStringLiteral("b.qml"));
    stack.showSheet(QStringLiteral("c.qml"));
    stack.showDialog(QStringLiteral("d.qml"));
    QSignalSpy rootDone(root, &Route::finished);
    // All three kinds of route above the root close, and the root emits no finished.
    stack.closeAllAboveFirst();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.top(), root);
    EXPECT_TRUE(root->isOpen());
    EXPECT_EQ(rootDone.count(), 0);
    // The root never goes by back or pop.
    EXPECT_EQ(stack.back(), RouteStack::Refused);
    EXPECT_FALSE(stack.pop());
    EXPECT_TRUE(root->isOpen());
}

TEST(RouteStack, BackHandlerTakesBackRequests)
{
    RouteStack stack;
    Route *root = stack.push(QStringLiteral("shell.qml"));
    Route *page = stack.push(QStringLiteral("web.qml"));

    BackHandler handler;
    handler.attachTo(page);
    EXPECT_TRUE(page->interceptsBack());
    QSignalSpy activated(&handler, &BackHandler::activated);

    // With an enabled handler on the top route, back emits activated and reports Intercepted,
    // leaving the route open.
    EXPECT_EQ(stack.back(), RouteStack::Intercepted);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(page->isOpen());

    // Disabled, the route goes back as usual.
    handler.setEnabled(false);
    EXPECT_FALSE(page->interceptsBack());
    EXPECT_EQ(stack.back(), RouteStack::Closed);
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(activated.count(), 1);

    // The root's handler runs instead of refusing.
    {
        // Scoped so the handler is destroyed at the closing brace, which the checks after it rely
        // on.
        BackHandler rootHandler;
        rootHandler.attachTo(root);
        QSignalSpy rootActivated(&rootHandler, &BackHandler::activated);
        EXPECT_EQ(stack.back(), RouteStack::Intercepted);
        EXPECT_EQ(rootActivated.count(), 1);
    }
    // A handler that went away no longer intercepts.
    EXPECT_FALSE(root->interceptsBack());
    EXPECT_EQ(stack.back(), RouteStack::Refused);

    // A sheet opened over an intercepting page closes on back; the page's handler does not run.
    Route *web = stack.push(QStringLiteral("web.qml"));
    BackHandler webHandler;
    webHandler.attachTo(web);
    QSignalSpy webActivated(&webHandler, &BackHandler::activated);
    Route *sheet = stack.showSheet(QStringLiteral("sheet.qml"));
    EXPECT_EQ(stack.back(), RouteStack::Closed);
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_EQ(webActivated.count(), 0);
}

TEST(RouteStack, ItemsFindTheirRoute)
{
    RouteStack stack;
    Presented first;
    Presented second;
    Route *a = stack.push(QStringLiteral("a.qml"));
    Route *b = stack.showSheet(QStringLiteral("b.qml"));
    stack.attach(a, &first.frame);
    stack.attach(b, &second.frame);
    // routeOf climbs from an item through its parents to a frame given to attach, so the inner
    // object finds its frame's route; an unattached object or null gives null.
    EXPECT_EQ(stack.routeOf(&first.inner), a);
    EXPECT_EQ(stack.routeOf(&second.inner), b);
    QObject stray;
    EXPECT_EQ(stack.routeOf(&stray), nullptr);
    EXPECT_EQ(stack.routeOf(nullptr), nullptr);

    // finish/dismiss from inside close that item's route, not the top one.
    Route *c = stack.showDialog(QStringLiteral("c.qml"));
    // finish closes the route of the item, b, closing c above it first; b keeps 42 as its result
    // and only the root remains.
    EXPECT_TRUE(stack.finish(&second.inner, 42));
    EXPECT_FALSE(c->isOpen());
    EXPECT_EQ(b->result().toInt(), 42);
    // dismiss on an object with no route returns false and closes nothing.
    EXPECT_FALSE(stack.dismiss(&stray));
    EXPECT_EQ(stack.count(), 1);
}

TEST(RouteStack, ThenAndAwaitReportTheOutcome)
{
    QJSEngine engine;
    RouteStack stack;
    // The stack lives in this function, so the engine is told not to take ownership; otherwise its
    // garbage collector could delete an object it does not own.
    QJSEngine::setObjectOwnership(&stack, QJSEngine::CppOwnership);
    engine.globalObject().setProperty("nav", engine.newQObject(&stack));
    stack.push(QStringLiteral("root.qml"));

    const QJSValue run = engine.evaluate(R"(
        (function () {
            var log = [];
            nav.showSheet("a.qml").then(function (o) { log.push(["a", o.hasResult, o.value]) });
            nav.showDialog("b.qml").then(function (o) { log.push(["b", o.hasResult, o.value]) });
            return log;
        })()
    )");
    ASSERT_FALSE(run.isError()) << qPrintable(run.toString());
    const QList<Route *> routes = stack.routes();
    // routes[2] is the dialog and routes[1] the sheet; the dialog is finished first, so its entry
    // leads the log.
    stack.finishRoute(routes[2]->routeId(), false);
    stack.dismissRoute(routes[1]->routeId());
    ASSERT_EQ(run.property("length").toInt(), 2);
    EXPECT_EQ(run.property(0).property(0).toString(), "b");
    EXPECT_TRUE(run.property(0).property(1).toBool());
    // A false result reaches the callback as a JavaScript boolean with hasResult true, while a
    // dismissed route's value is undefined.
    EXPECT_TRUE(run.property(0).property(2).isBool());
    EXPECT_FALSE(run.property(0).property(2).toBool());
    EXPECT_EQ(run.property(1).property(0).toString(), "a");
    EXPECT_FALSE(run.property(1).property(1).toBool());
    EXPECT_TRUE(run.property(1).property(2).isUndefined());

    // C++ waits with a coroutine.
    Route *sheet = stack.showSheet(QStringLiteral("c.qml"));
    // The timer finishes the sheet after the coroutine has begun waiting; the test relies on await
    // letting the event loop run the timer.
    QTimer::singleShot(10, &stack, [&] { stack.finishRoute(sheet->routeId(), QStringLiteral("picked")); });
    const RouteOutcome outcome = test::await(waitForClose(sheet));
    EXPECT_TRUE(outcome.hasResult);
    EXPECT_EQ(outcome.value.toString(), "picked");

    // A stack torn down with open routes ends them without a result.
    auto doomed = std::make_unique<RouteStack>();
    doomed->push(QStringLiteral("root.qml"));
    Route *open = doomed->showSheet(QStringLiteral("d.qml"));
    QSignalSpy doomedDone(open, &Route::finished);
    // Destroying the stack ends the open sheet without a result; the spy has recorded the emitted
    // arguments for the checks below.
    doomed.reset();
    ASSERT_EQ(doomedDone.count(), 1);
    EXPECT_FALSE(doomedDone[0][0].toBool());
}
