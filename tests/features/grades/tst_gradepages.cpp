/*
 * Drives the two grades QML pages, the student report and the course detail, against a local
 * school server seeded with the demo school. Selected replies are replaced with failures, empty
 * bodies or odd option sets. The fixture starts the server, installs the demo, builds a
 * StateContainer from the server's options and registers it with the engine, all before any page
 * is loaded. load() then creates a page sized to a phone screen. all() and one() search the
 * visible item tree by objectName, so "absent" in an assertion means hidden or never created. Each
 * test waits with waitUntil for the asynchronous reply before checking the tree.
 */
#include "demo/demo.h"
#include "models/grades.h"
#include "schoolserver.h"
#include "statecontainer.h"
#include "support/localstate.h"
#include "support/testsupport.h"

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Links the statically built QML plugins into the test binary, so the qrc:/Velk/Features/Grades/
// components and their imports resolve through the engine.
Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velk_Features_GradesPlugin)

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

// The report and the course page with replies the demo school does not
// give: failures, exactly twelve grades, a school that hides the rank.
namespace
{

class GradePages : public ::testing::Test
{
protected:
    // Order matters here: the container is built from the running server's options, and it is
    // registered with the engine before load(), so every page created later sees it.
    void SetUp() override
    {
        // ASSERT in SetUp ends the test at once when the server cannot start; nothing after it
        // would have a server to talk to.
        ASSERT_TRUE(server.start());
        school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(test::localOptions(server));
        engine.addImportPath(QStringLiteral("qrc:/"));
        container->registerWithQml(engine);
    }

    // createWithInitialProperties sets properties such as "course" before the component completes,
    // so bindings first run with them. On failure the QML error text is printed and the returned
    // pointer is null.
    std::unique_ptr<QQuickItem> load(const QString &file, const QVariantMap &properties = {})
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Velk/Features/Grades/") + file));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        EXPECT_TRUE(object) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(object.release());
        if (item) {
            // The fixed 390 by 844 viewport gives every layout a definite size, so the visibility
            // of items the tests look for does not depend on a zero-sized root.
            item->setSize(QSizeF(390, 844));
        }
        return std::unique_ptr<QQuickItem>(item);
    }

    // Every item of that name in the visual tree; only the shown ones unless told otherwise.
    static QList<QQuickItem *> all(QQuickItem *root, const QString &name, bool shownOnly = true)
    {
        QList<QQuickItem *> found;
        // The lambda is held in a std::function so it can call itself. A hidden item returns
        // before its children are visited, so one hidden container hides its whole subtree from
        // the search.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (shownOnly && !item->isVisible())
                return;
            if (item->objectName() == name)
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(root);
        return found;
    }

    // Returns the first match in depth-first pre-order, or null when none is visible. Tests use
    // EXPECT_FALSE(one(...)) to check that an item is not shown.
    static QQuickItem *one(QQuickItem *root, const QString &name)
    {
        const auto found = all(root, name);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Builds n rows that differ only by course name. All share the category text and display "18",
    // so on the course page every title equals that category.
    static Json grades(int n)
    {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({ { "dars_name", "درس " + std::to_string(i) }, { "cat_name", "کلاسی" }, { "display", "18" }, { "date", "1403/08/01" } });
        return list;
    }

    // Declared before container and engine, so it is destroyed last, after the engine and the
    // container that use it.
    school::SchoolServer server;
    std::unique_ptr<StateContainer> container;
    QQmlEngine engine;
};

} // namespace

// The reply is set before load() because the page starts its fetch while it is being created.
TEST_F(GradePages, ReportFailureShowsTheErrorAndRetryFetchesAgain)
{
    server.setReply("grades.php", "student_overview", school::Reply::fail(QStringLiteral("کارنامه در دسترس نیست")));
    auto page = load(QStringLiteral("StudentGradesPage.qml"));
    ASSERT_TRUE(page);
    // Checked right after load(), before the event loop has delivered the reply, so the loading
    // placeholders must be up synchronously.
    EXPECT_TRUE(one(page.get(), "reportLoading")) << "placeholders while loading";
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "reportError") != nullptr; }));
    EXPECT_FALSE(one(page.get(), "reportBody"));
    EXPECT_FALSE(one(page.get(), "reportLoading"));
    EXPECT_EQ(one(page.get(), "errorMessage")->property("text").toString(), QStringLiteral("کارنامه در دسترس نیست"));

    // The retry invalidates the provider; this time the server answers.
    server.setReply("grades.php", "student_overview",
        school::Reply::ok({ { "grades", grades(12) }, { "options", { { "show_average_rank", false }, { "show_top_students", true } } } }));
    // Invoking the button's "clicked" signal behaves like a tap, and the page's handler retries
    // the read.
    QMetaObject::invokeMethod(one(page.get(), "retryButton"), "clicked");
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "reportBody") != nullptr; }));
    // Two recorded requests prove the retry went back to the server rather than reusing the failed
    // result.
    EXPECT_EQ(server.requestsFor("grades.php", "student_overview").size(), 2u);
    EXPECT_FALSE(one(page.get(), "reportError"));

    // Twelve grades: all listed, no all-grades action.
    EXPECT_EQ(all(one(page.get(), "latestCard"), "gradeTitle").size(), 12);
    EXPECT_FALSE(one(one(page.get(), "latestHeader"), "sectionAction"));
    // The school hides the average and the rank: two tiles.
    EXPECT_FALSE(one(page.get(), "summaryValue_avgAll"));
    EXPECT_FALSE(one(page.get(), "summaryValue_rank"));
    // The reply has no summary, so the month average has no value and reads as a dash.
    EXPECT_EQ(one(page.get(), "summaryValue_avgMonth")->property("text").toString(), QStringLiteral("—"));
    EXPECT_TRUE(one(page.get(), "summaryValue_status"));
    // Best students switched on but none sent; no courses; no months.
    EXPECT_FALSE(one(page.get(), "topStudentsCard"));
    EXPECT_FALSE(one(page.get(), "courseList"));
    EXPECT_TRUE(one(page.get(), "chartEmptyText"));
    EXPECT_FALSE(one(page.get(), "chartCanvas"));
}

TEST_F(GradePages, EmptyReportShowsEveryEmptyState)
{
    // Reply::ok() with no body: every list and summary is missing, and the page must still reach
    // its body.
    server.setReply("grades.php", "student_overview", school::Reply::ok());
    auto page = load(QStringLiteral("StudentGradesPage.qml"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "reportBody") != nullptr; }));
    QStringList shown;
    // Collects the text of every visible Text item so the empty-state messages can be found
    // wherever they sit in the tree.
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        // inherits() matches the C++ class behind QML Text items, which skips Rectangles, layouts
        // and other items without text.
        if (item->inherits("QQuickText"))
            shown.append(item->property("text").toString());
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(page.get());
    EXPECT_TRUE(shown.contains(QStringLiteral("درسی ثبت نشده است")));
    EXPECT_TRUE(shown.contains(QStringLiteral("نمره\u200cای ثبت نشده است")));
    EXPECT_TRUE(shown.contains(QStringLiteral("هنوز نمره\u200cای برای رسم نمودار ثبت نشده است")));
}

// gdid 99 has no reply set here, and the page is expected to show the course-not-found message.
// The header must keep the tapped row's name and teacher the whole time.
TEST_F(GradePages, CourseDetailKeepsTheTappedHeaderThroughAFailure)
{
    CourseSummary tapped;
    tapped.gdid = 99;
    tapped.darsName = QStringLiteral("درس ناشناخته");
    tapped.teacherName = QStringLiteral("آموزگار");
    auto page = load(QStringLiteral("CourseDetailPage.qml"), { { QStringLiteral("course"), QVariant::fromValue(tapped) } });
    ASSERT_TRUE(page);
    EXPECT_EQ(one(page.get(), "headerTitle")->property("text").toString(), tapped.darsName);
    EXPECT_EQ(one(page.get(), "headerSubtitle")->property("text").toString(), tapped.teacherName);
    EXPECT_TRUE(one(page.get(), "courseLoading"));
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "courseError") != nullptr; }));
    EXPECT_EQ(one(page.get(), "errorMessage")->property("text").toString(), QStringLiteral("این درس برای شما یافت نشد"));
    EXPECT_EQ(one(page.get(), "headerTitle")->property("text").toString(), tapped.darsName) << "the header stays";
    ASSERT_EQ(server.requestsFor("grades.php", "student_course").size(), 1u);
    // The body carries only the action and the tapped gdid, compared as serialized text.
    EXPECT_EQ(server.requestsFor("grades.php", "student_course")[0].json->dump(), R"({"action":"student_course","gdid":99})");

    QMetaObject::invokeMethod(one(page.get(), "retryButton"), "clicked");
    // The test waits on the server's request count, not on the page, because the second read fails
    // the same way.
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor("grades.php", "student_course").size() == 2u; }));
}

// The fetched course differs from the tapped row, so the header and the course card show which of
// the two each one uses.
TEST_F(GradePages, CourseDetailShowsTheFetchedCourseAndEveryGrade)
{
    // The server's course has changed since the report was fetched.
    server.setReply("grades.php", "student_course",
        school::Reply::ok({ { "course",
                                { { "gdid", 7 }, { "dars_name", "نام تازه" }, { "avg", 19.5 }, { "grade_count", 30 }, { "unit", 3 },
                                    { "status", { { "label", "عالی" }, { "color", "green" } } } } },
            { "grades", grades(30) } }));
    CourseSummary tapped;
    tapped.gdid = 7;
    tapped.darsName = QStringLiteral("ریاضی");
    tapped.teacherName = QStringLiteral("علی رضایی");
    auto page = load(QStringLiteral("CourseDetailPage.qml"), { { QStringLiteral("course"), QVariant::fromValue(tapped) } });
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "courseBody") != nullptr; }));
    EXPECT_EQ(one(page.get(), "headerTitle")->property("text").toString(), QStringLiteral("ریاضی")) << "the tapped row's name";
    EXPECT_EQ(one(page.get(), "courseHeaderName")->property("text").toString(), QStringLiteral("نام تازه")) << "the card is the fetched course";
    EXPECT_EQ(one(page.get(), "courseAverage")->property("text").toString(), QStringLiteral("19.5"));
    // The count is a right-to-left mark followed by the number in a left-to-right isolate, so "30"
    // stays whole inside the Persian text.
    EXPECT_EQ(one(page.get(), "countPill")->property("text").toString(), QStringLiteral("\u200F\u206630\u2069 نمره"));
    EXPECT_EQ(one(page.get(), "unitText")->property("text").toString(), QStringLiteral("\u200F\u20663\u2069 واحد"));
    const auto titles = all(one(page.get(), "courseGradesCard"), "gradeTitle");
    // The course page lists all thirty grades; only the report caps its latest list at twelve.
    ASSERT_EQ(titles.size(), 30) << "no limit on the course page";
    EXPECT_EQ(titles[0]->property("text").toString(), QStringLiteral("کلاسی")) << "titled by the category";
    EXPECT_TRUE(one(page.get(), "chartEmptyText")) << "no months";
}

// Ranks 3, 7, 7, 12 test that badges show the server's rank text while their colour follows list
// position. The duplicate 7 gets two different colours, and the fourth badge, rank 12, repeats the
// first colour because the palette repeats every three entries.
TEST_F(GradePages, BestStudentsShowTheServersRanksInPositionColours)
{
    Json top = Json::array();
    for (int rank : { 3, 7, 7, 12 })
        top.push_back({ { "rank", rank }, { "name", "دانش‌آموز " + std::to_string(rank) }, { "avg", 18 }, { "is_me", rank == 12 } });
    server.setReply("grades.php", "student_overview",
        school::Reply::ok({ { "summary", { { "top_students", top }, { "rank", 5 }, { "class_size", 0 } } },
            { "options", { { "show_average_rank", true }, { "show_top_students", true } } } }));
    auto page = load(QStringLiteral("StudentGradesPage.qml"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return one(page.get(), "topStudentsCard") != nullptr; }));
    const auto badges = all(page.get(), "topBadge");
    ASSERT_EQ(badges.size(), 4);
    const QStringList ranks { "3", "7", "7", "12" };
    const QList<QRgb> colours { 0xFFFF7A18, 0xFF98A0B5, 0xFFB4763A, 0xFFFF7A18 };
    for (int i = 0; i < 4; ++i) {
        // Each badge holds exactly one child, its rank text, which carries both the text and the
        // colour.
        ASSERT_EQ(badges[i]->childItems().size(), 1);
        EXPECT_EQ(badges[i]->childItems()[0]->property("text").toString(), ranks[i]) << i;
        EXPECT_EQ(badges[i]->childItems()[0]->property("color").value<QColor>(), QColor::fromRgba(colours[i])) << i;
    }
    const auto names = all(page.get(), "topName");
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[3]->property("font").value<QFont>().weight(), QFont::Black) << "the signed-in student";
    EXPECT_EQ(names[0]->property("font").value<QFont>().weight(), QFont::DemiBold);
    // A rank without a class size reads alone.
    EXPECT_EQ(one(page.get(), "summaryValue_rank")->property("text").toString(), QStringLiteral("5"));
}
