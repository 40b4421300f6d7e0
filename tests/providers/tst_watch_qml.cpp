/*
 * Loads a QML page that watches providers from a state container and checks loading, error,
 * refresh and release behaviour against a local server. The teacher_recent handler numbers its
 * answers, so the first display shows which fetch filled the rows. Changing the page's gdid moves
 * the watch to a new key. Destroying the page must release every watched member, and peek() is
 * used to tell that a member is gone.
 */
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

TEST(WatchQml, APageWatchesRefreshesAndReleasesItsProviders)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    int answered = 0;
    // Each answer puts the running count into the first row's display and takes 50 ms, so "1"
    // marks the first fetch and "2" marks the refresh.
    server.setHandler("grades.php", "teacher_recent", [&](const school::RecordedRequest &) {
        ++answered;
        return school::Reply::ok({ { "items", Json::array({ { { "display", std::to_string(answered) } }, { { "display", "x" } } }) } }).delayed(50);
    });
    server.setReply("settings.php", "profile", school::Reply::ok({ { "school", { { "name", "دبستان نمونه" } } } }));
    server.setReply("attendance.php", "student_list", school::Reply::fail(QStringLiteral("دسترسی ندارید")));

    StateContainer container(test::localOptions(server));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    container.registerWithQml(engine);
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/WatchPage.qml")));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto *recent = page->property("recent").value<QObject *>();
    auto *attendance = page->property("attendance").value<QObject *>();
    EXPECT_TRUE(recent->property("loading").toBool());

    // Two rows arrive per answer, so recentCount reaches 2 once the first fetch has landed.
    ASSERT_TRUE(waitUntil([&] { return page->property("recentCount").toInt() == 2; }));
    EXPECT_EQ(page->property("firstDisplay").toString(), QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return page->property("schoolName").toString() == QStringLiteral("دبستان نمونه"); }));
    ASSERT_TRUE(waitUntil([&] { return attendance->property("hasError").toBool(); }));
    EXPECT_EQ(attendance->property("errorText").toString(), QStringLiteral("دسترسی ندارید"));
    const auto sent = server.requestsFor("attendance.php", "student_list");
    ASSERT_EQ(sent.size(), 1u);
    // The page starts with gdid 3, and the attendance request carries that key and its to-date.
    EXPECT_EQ(sent[0].json->dump(), R"({"action":"student_list","gdid":3,"to":"1403/09/01"})");

    // Pull-to-refresh: the old rows stay until the new ones arrive.
    QMetaObject::invokeMethod(recent, "refresh");
    // The refresh flag is set at once, while the count still shows the old rows.
    EXPECT_TRUE(recent->property("refreshing").toBool());
    EXPECT_EQ(page->property("recentCount").toInt(), 2);
    ASSERT_TRUE(waitUntil([&] { return page->property("refreshedCount").toInt() == 1; }));
    EXPECT_EQ(page->property("firstDisplay").toString(), QStringLiteral("2"));

    // A new key moves the watch; the old member is released.
    page->setProperty("gdid", 6);
    // The third teacher_recent request is the one for the new key, after the first fetch and the
    // refresh.
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor("grades.php", "teacher_recent").size() == 3; }));
    EXPECT_EQ(server.requestsFor("grades.php", "teacher_recent").back().json->dump(), R"({"action":"teacher_recent","gdid":6})");
    // Once nothing watches it, the member for the old key is dropped, so peek(5) finds nothing.
    ASSERT_TRUE(waitUntil([&] { return !container.dataProviders().recentGradesProvider().peek(5); }));

    // Destroying the page releases every watch.
    page.reset();
    ASSERT_TRUE(waitUntil([&] { return !container.dataProviders().profileProvider().peek({}) && !container.dataProviders().recentGradesProvider().peek(6); }));
}
