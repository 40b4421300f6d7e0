/*
 * Tests the classroom feature in three layers: ClassroomComposer's pure text and number helpers,
 * the student and teacher page titles and course choices, and full flows against a demo school
 * server. The ClassroomScreens fixture starts an in-process SchoolServer, installs the demo data
 * and builds a StateContainer pointed at it. Each test then signs in, opens a page and reads back
 * the requests the server recorded for classroom.php, so it can check exact JSON bodies and
 * multipart parts. Asynchronous results are awaited by polling with waitUntil. The last test runs
 * the school server as a separate process and reads the client's resident memory from /proc to
 * check that a 50 MiB upload is streamed.
 */
#include "composer.h"
#include "studentclassroom.h"
#include "support/localstate.h"
#include "support/testsupport.h"
#include "teacherclassroom.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

// Unicode directional isolates. The expected texts below wrap each count or percentage in LRI then
// PDI, so the digits keep left-to-right order inside a right-to-left sentence.
const QString fsi = QStringLiteral("\u2068");
const QString pdi = QStringLiteral("\u2069");
const QString lri = QStringLiteral("\u2066");

/// A file of `size` bytes, written in pieces so that the test never holds it whole.
QString makeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path comes back when the file cannot be created.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // A 1 MiB block of 'v' bytes. The loop writes whole blocks and then a shorter last one:
    // 300*1024+7 bytes is a single write of 307207 bytes, and 50 MiB is fifty full writes. A size
    // of zero or less leaves an empty file.
    const QByteArray chunk(1 << 20, 'v');
    for (qint64 left = size; left > 0; left -= chunk.size())
        file.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    return path;
}

// Reads a field such as VmRSS or VmHWM from /proc/self/status, where a line looks like "VmRSS:
// 20480 kB", and returns it in MiB. It returns 0 when the file cannot be opened or the key is
// absent, so measurements only work on Linux.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace

TEST(ClassroomComposer, SizeTexts)
{
    // Below 1024 the count is whole with no decimal; from 1024 up it has one decimal in the
    // largest unit that fits. 5*1048576 + 104858 bytes is 5.1 MiB, and a negative size shows as
    // zero bytes.
    const std::pair<qint64, const char *> rows[] = {
        { 0, "0 بایت" },
        { 1023, "1023 بایت" },
        { 1024, "1.0 کیلوبایت" },
        { 1536, "1.5 کیلوبایت" },
        { 1048576, "1.0 مگابایت" },
        { 5 * 1048576 + 104858, "5.1 مگابایت" },
        { qint64(1) << 30, "1.0 گیگابایت" },
        // Past the last unit the number grows.
        { qint64(2048) << 30, "2048.0 گیگابایت" },
        { -5, "0 بایت" },
    };
    for (const auto &[bytes, text] : rows)
        EXPECT_EQ(ClassroomComposer::sizeTextFor(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(ClassroomComposer, TheNameSentIsWhatFollowsTheLastSeparator)
{
    // Both backslash and slash count as separators, including in a UNC path; a bare name passes
    // through unchanged, and spaces inside the name are kept.
    const std::pair<const char *, const char *> rows[] = {
        { R"(C:\a\b\report.pdf)", "report.pdf" },
        { "C:/Users/teacher/Desktop/گزارش.docx", "گزارش.docx" },
        { "/home/teacher/clip.mp4", "clip.mp4" },
        { "report.pdf", "report.pdf" },
        { R"(\\server\share\a b.zip)", "a b.zip" },
    };
    for (const auto &[path, name] : rows)
        EXPECT_EQ(ClassroomComposer::fileNameFor(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(ClassroomComposer, ProgressTextsAndFractions)
{
    // Expected text: a fixed prefix, the percentage wrapped in LRI and PDI, then a percent sign.
    const auto shown = [](int percent) { return QStringLiteral("در حال ارسال... ") + lri + QString::number(percent) + pdi + QStringLiteral("٪"); };
    EXPECT_EQ(ClassroomComposer::progressTextFor(0), shown(0));
    // 0.424 shows 42 while 0.425 shows 43, so the percentage is rounded rather than truncated.
    EXPECT_EQ(ClassroomComposer::progressTextFor(0.424), shown(42));
    EXPECT_EQ(ClassroomComposer::progressTextFor(0.425), shown(43));
    EXPECT_EQ(ClassroomComposer::progressTextFor(1), shown(100));

    EXPECT_EQ(ClassroomComposer::fractionFor(50, 200), 0.25);
    EXPECT_EQ(ClassroomComposer::fractionFor(200, 200), 1.0);
    // A total not known yet leaves the bar as it is.
    EXPECT_FALSE(ClassroomComposer::fractionFor(10, 0));
    EXPECT_FALSE(ClassroomComposer::fractionFor(0, -1));

    // check(text, hasFile) gives the message only when there is neither text nor a file; text
    // alone or a file alone passes.
    EXPECT_EQ(ClassroomComposer::check({}, false), QStringLiteral("متن یا فایل محتوا را وارد کنید"));
    EXPECT_EQ(ClassroomComposer::check({}, true), QString());
    EXPECT_EQ(ClassroomComposer::check(QStringLiteral("تکلیف"), false), QString());
}

TEST(ClassroomTitles, CountsAreIsolated)
{
    EXPECT_EQ(StudentClassroom::itemsTitleFor(3), QStringLiteral("محتواها (") + lri + QStringLiteral("3") + pdi + QStringLiteral(" مورد)"));
    EXPECT_EQ(TeacherClassroom::itemsTitleFor(12), QStringLiteral("محتواهای منتشر شده (") + lri + QStringLiteral("12") + pdi + QStringLiteral(")"));
    // choicesFor puts an entry with gdid 0 ahead of the server's courses, so one course yields two
    // choices; gdid 0 is the all-courses choice.
    const QList<CourseFilter> choices = StudentClassroom::choicesFor({ { 4, QStringLiteral("ریاضی") } });
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].gdid, 0);
    EXPECT_EQ(choices[0].darsName, QStringLiteral("همه دروس"));
    EXPECT_EQ(choices[1].gdid, 4);
}

namespace
{

/// The classroom pages' objects over the demo school, signed in as their users are.
struct ClassroomScreens : ::testing::Test {
    school::SchoolServer server;
    // Built in SetUp only after the server has started, from that server. It is declared after
    // server, so it is destroyed first.
    std::unique_ptr<StateContainer> container;
    QTemporaryDir dir;

    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so the tests never see
        // a null container.
        ASSERT_TRUE(server.start());
        school::demo::installDemo(server);
        container = std::make_unique<StateContainer>(test::localOptions(server));
    }

    // Every demo user signs in here with the same password. An ASSERT inside a helper only returns
    // from the helper, so a failed sign-in is reported and the calling test carries on.
    void signIn(const char *username) { ASSERT_TRUE(test::await(container->authProvider()->login(QString::fromLatin1(username), QStringLiteral("1234")))); }

    // Requests recorded for one classroom.php action; the tests read back() as the latest one.
    std::vector<school::RecordedRequest> requests(const char *action) const
    {
        return server.requestsFor(QStringLiteral("classroom.php"), QString::fromLatin1(action));
    }
    SnackController &snack() const { return container->snackProvider(); }

    /// The teacher's page as it opens, with group `gdid` chosen and its contents in.
    std::unique_ptr<TeacherClassroom> teacherPage(qint64 gdid)
    {
        auto page = std::make_unique<TeacherClassroom>();
        page->setState(container.get());
        // Waits for the group list first, because choose() looks the gdid up among the loaded
        // options.
        EXPECT_TRUE(waitUntil([&] { return page->group()->groups()->ready(); }));
        choose(*page, gdid);
        return page;
    }
    void choose(TeacherClassroom &page, qint64 gdid)
    {
        // Matches by gdid among the loaded options; a gdid that is not there chooses nothing.
        for (const GroupOption &g : page.group()->groupOptions())
            if (g.gdid == gdid)
                page.group()->choose(QVariant::fromValue(g));
        // A group with no posts ends in the empty state instead of ready, so either state ends the
        // wait.
        EXPECT_TRUE(waitUntil([&] { return page.contents()->ready() || page.contents()->empty(); }));
    }
    QStringList texts(const TeacherClassroom &page) const
    {
        QStringList out;
        for (const ClassContent &c : page.items())
            out << c.text;
        return out;
    }
};

} // namespace

TEST_F(ClassroomScreens, TheCourseFilterSendsTheCourseOnlyWhenOneIsChosen)
{
    signIn("1001");
    StudentClassroom page;
    page.setState(container.get());
    ASSERT_TRUE(waitUntil([&] { return page.contents()->ready(); }));
    // The first load sends no gdid key at all, not gdid 0.
    EXPECT_EQ(requests("student_list").back().json->dump(), R"({"action":"student_list"})");
    EXPECT_TRUE(page.showsFilter());
    // The demo student has the all-courses entry plus two courses, so index 2 is the second real
    // course.
    ASSERT_EQ(page.courseChoices().size(), 3);
    EXPECT_EQ(page.courseChoices()[2].darsName, QStringLiteral("علوم تجربی"));
    const qsizetype all = page.items().size();

    // A course: asked for with its id, the loading view until it is in.
    page.chooseCourse(2);
    // Choosing a course drops to the loading view and hides the filter until the new list arrives.
    EXPECT_TRUE(page.contents()->loading());
    EXPECT_FALSE(page.showsFilter());
    ASSERT_TRUE(waitUntil([&] { return page.contents()->ready(); }));
    EXPECT_EQ(requests("student_list").back().json->dump(), R"({"action":"student_list","gdid":2})");
    EXPECT_LT(page.items().size(), all);
    for (const ClassContent &c : page.items())
        EXPECT_EQ(c.darsName, QStringLiteral("علوم تجربی"));

    // A refresh of the same course keeps the contents on screen.
    const int before = static_cast<int>(requests("student_list").size());
    // Retrying the same course keeps ready() true while refreshing() is set, so the list stays on
    // screen while one more student_list request goes out.
    page.contents()->retry();
    EXPECT_TRUE(page.contents()->ready());
    EXPECT_TRUE(page.contents()->refreshing());
    ASSERT_TRUE(waitUntil([&] { return !page.contents()->refreshing(); }));
    EXPECT_EQ(static_cast<int>(requests("student_list").size()), before + 1);

    // Back to every course: no gdid is sent.
    page.chooseCourse(0);
    ASSERT_TRUE(waitUntil([&] { return page.contents()->ready(); }));
    EXPECT_EQ(requests("student_list").back().json->dump(), R"({"action":"student_list"})");
    EXPECT_EQ(page.items().size(), all);
}

TEST_F(ClassroomScreens, ACourseThatFailsKeepsTheFilterBesideTheError)
{
    signIn("1001");
    StudentClassroom page;
    page.setState(container.get());
    ASSERT_TRUE(waitUntil([&] { return page.contents()->ready(); }));
    // Only student_list fails from here on, so the list already loaded is not affected.
    ASSERT_TRUE(server.setFault(QStringLiteral("classroom.php"), QStringLiteral("student_list"), QStringLiteral("http_500_json")));
    page.chooseCourse(1);
    ASSERT_TRUE(waitUntil([&] { return page.contents()->failed(); }));
    EXPECT_FALSE(page.contents()->errorText().isEmpty());
    EXPECT_TRUE(page.showsFilter()) << "the student can pick another course";
    // gdid() keeps the course that failed, so the filter still shows that choice.
    EXPECT_EQ(page.gdid(), 1);
    // Faults are cleared before going back to all courses; otherwise that request would fail as
    // well.
    server.clearFaults();
    page.chooseCourse(0);
    ASSERT_TRUE(waitUntil([&] { return page.contents()->ready(); }));
}

TEST_F(ClassroomScreens, ATextAloneIsAPlainCallAndAFileAMultipartForm)
{
    signIn("t100");
    auto page = teacherPage(1);
    ClassroomComposer &composer = *page->composer();
    EXPECT_EQ(composer.gdid(), 1);

    // Blank: refused before anything is sent.
    composer.setText(QStringLiteral("   \n "));
    // Whitespace-only text counts as blank. The check runs before any request, and its message
    // reaches the snack bar as an error.
    composer.publish();
    EXPECT_EQ(snack().message(), QStringLiteral("متن یا فایل محتوا را وارد کنید"));
    EXPECT_TRUE(snack().isError());
    EXPECT_TRUE(requests("upload").empty());

    composer.setText(QStringLiteral("  آزمون شنبه از فصل دوم است  "));
    // The text is sent trimmed, as the recorded JSON shows. A text-only publish has no byte
    // progress, so the bar is indeterminate.
    composer.publish();
    EXPECT_TRUE(composer.busy());
    EXPECT_TRUE(composer.indeterminate());
    ASSERT_TRUE(waitUntil([&] { return !composer.busy(); }));
    EXPECT_EQ(requests("upload").back().json->dump(), R"({"action":"upload","gdid":1,"text":"آزمون شنبه از فصل دوم است"})");
    EXPECT_EQ(snack().message(), QStringLiteral("محتوای شما با موفقیت منتشر شد"));
    EXPECT_TRUE(composer.text().isEmpty());
    // Waits for the reload after publishing to finish and include the new text.
    ASSERT_TRUE(waitUntil([&] { return !page->contents()->refreshing() && texts(*page).contains(QStringLiteral("آزمون شنبه از فصل دوم است")); }));

    // A file alone: the form's fields in order, the name after the last separator.
    const QString path = makeFile(dir, QStringLiteral("نمونه سوال.pdf"), 300 * 1024 + 7);
    // 300*1024+7 bytes is 307207 bytes; 307207/1024 is about 300.007, which shows as 300.0 KB in
    // the size text.
    composer.chooseFile(QUrl::fromLocalFile(path));
    ASSERT_TRUE(composer.hasFile());
    EXPECT_EQ(composer.fileName(), QStringLiteral("نمونه سوال.pdf"));
    EXPECT_EQ(composer.sizeText(), QStringLiteral("300.0 کیلوبایت"));
    QList<double> progress;
    // Records every progress value in order, including the reset after completion.
    QObject::connect(&composer, &ClassroomComposer::progressChanged, [&] { progress << composer.progress(); });
    composer.publish();
    ASSERT_TRUE(waitUntil([&] { return !composer.busy(); }));
    const school::RecordedRequest sent = requests("upload").back();
    // A file upload is a multipart form with four parts in this order: action, gdid, text (empty
    // when there is only a file) and the file under its bare name.
    ASSERT_EQ(sent.parts.size(), 4u);
    EXPECT_EQ(sent.parts[0].name, "action");
    EXPECT_EQ(sent.parts[0].data, "upload");
    EXPECT_EQ(sent.parts[1].name, "gdid");
    EXPECT_EQ(sent.parts[1].data, "1");
    EXPECT_EQ(sent.parts[2].name, "text");
    EXPECT_EQ(sent.parts[2].data, "");
    EXPECT_EQ(sent.parts[3].name, "file");
    EXPECT_EQ(QString::fromUtf8(sent.parts[3].fileName), QStringLiteral("نمونه سوال.pdf"));
    EXPECT_EQ(sent.parts[3].data.size(), 300 * 1024 + 7);
    // The bar moved forward only, reached the end, and went back to 0 once done.
    ASSERT_GE(progress.size(), 2);
    // The last value, the reset to 0, is left out, so every earlier report must be non-decreasing.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end() - 1));
    EXPECT_EQ(progress[progress.size() - 2], 1.0);
    EXPECT_EQ(progress.back(), 0.0);
    // Success clears the chosen file as well as the text.
    EXPECT_FALSE(composer.hasFile());
    EXPECT_EQ(composer.fileSize(), 0);
    // The new post comes first in the reloaded list, with its kind taken from the file.
    ASSERT_TRUE(waitUntil([&] { return !page->contents()->refreshing() && page->items().value(0).fileName == QStringLiteral("نمونه سوال.pdf"); }));
    EXPECT_EQ(page->items()[0].kind, ContentKind::Pdf);
    EXPECT_TRUE(page->items()[0].canDelete);
}

TEST_F(ClassroomScreens, AnUploadGoesToItsGroupAndTheGroupChosenNowIsReloaded)
{
    signIn("t100");
    auto page = teacherPage(1);
    ClassroomComposer &composer = *page->composer();
    composer.setText(QStringLiteral("برگه تمرین"));
    composer.chooseFile(QUrl::fromLocalFile(makeFile(dir, QStringLiteral("tamrin2.pdf"), 64 * 1024)));
    // Delays the upload's answer so the teacher can change group while it runs.
    ASSERT_TRUE(server.delayAnswers(QStringLiteral("classroom.php"), QStringLiteral("upload"), 600));
    composer.publish();
    // Waits until the server has received the upload before switching groups.
    ASSERT_TRUE(server.waitForRequests(static_cast<int>(server.requestCount()) + 1));

    // The teacher moves on while it runs: the text and the file stay in the composer.
    choose(*page, 2);
    // The composer follows the page to gdid 2 while the running upload keeps its text.
    EXPECT_TRUE(composer.busy());
    EXPECT_EQ(composer.gdid(), 2);
    EXPECT_EQ(composer.text(), QStringLiteral("برگه تمرین"));
    // Counts teacher_list reads for one group; value("gdid", 0) treats a request without gdid as
    // 0.
    const auto reads = [&](int gdid) {
        const auto all = requests("teacher_list");
        return std::count_if(all.begin(), all.end(), [gdid](const school::RecordedRequest &r) { return r.json->value("gdid", 0) == gdid; });
    };
    const auto group2Reads = reads(2);
    ASSERT_TRUE(waitUntil([&] { return !composer.busy(); }));
    // The upload went out with the group chosen when publish() was called, 1, not the current one.
    EXPECT_EQ(requests("upload").back().field("gdid"), QStringLiteral("1"));
    // When the upload ends, the group on screen now (2) is read once more.
    ASSERT_TRUE(waitUntil([&] { return reads(2) == group2Reads + 1; })) << "the list shown now is read again";
    ASSERT_TRUE(waitUntil([&] { return !page->contents()->refreshing(); }));
    // The new post belongs to group 1, so it is absent here and shows once group 1 is chosen
    // again.
    EXPECT_FALSE(texts(*page).contains(QStringLiteral("برگه تمرین")));
    choose(*page, 1);
    EXPECT_TRUE(texts(*page).contains(QStringLiteral("برگه تمرین")));
}

TEST_F(ClassroomScreens, EveryFailedPublishKeepsTheTextAndTheFile)
{
    struct Row {
        const char *what;
        // Runs after the file is chosen and before publish(), and gets the path so a row can
        // delete the file.
        std::function<void(ClassroomScreens &, const QString &path)> arrange;
        QString toast;
    };
    const Row rows[] = {
        { "refused by the server",
            [](ClassroomScreens &t, const QString &) {
                // A fail reply carrying its own message, which the snack bar is expected to show
                // as it is.
                t.server.setReply(
                    QStringLiteral("classroom.php"), QStringLiteral("upload"), school::Reply::fail(QStringLiteral("حجم فایل بیش از حد مجاز است")));
            },
            QStringLiteral("حجم فایل بیش از حد مجاز است") },
        { "a file gone since it was picked", [](ClassroomScreens &, const QString &path) { QFile::remove(path); }, ClassroomComposer::unreadableText },
        { "a school that is not there",
            [](ClassroomScreens &t, const QString &) { t.server.setFault(QStringLiteral("classroom.php"), QStringLiteral("upload"), QStringLiteral("reset")); },
            QString() },
    };
    signIn("t100");
    for (const Row &row : rows) {
        auto page = teacherPage(1);
        ClassroomComposer &composer = *page->composer();
        const QString path = makeFile(dir, QStringLiteral("kar.pdf"), 20 * 1024);
        composer.setText(QStringLiteral("کار کلاسی"));
        composer.chooseFile(QUrl::fromLocalFile(path));
        row.arrange(*this, path);
        composer.publish();
        ASSERT_TRUE(waitUntil([&] { return !composer.busy(); })) << row.what;
        EXPECT_TRUE(snack().isError()) << row.what;
        if (!row.toast.isEmpty())
            EXPECT_EQ(snack().message(), row.toast) << row.what;
        // Holds for every row, including the deleted file: the local path never appears in the
        // message.
        EXPECT_FALSE(snack().message().contains(dir.path())) << "the path is never shown";
        EXPECT_EQ(composer.text(), QStringLiteral("کار کلاسی")) << row.what;
        EXPECT_TRUE(composer.hasFile()) << row.what;
        // A failed upload puts the bar back to 0 while keeping the text and the file.
        EXPECT_EQ(composer.progress(), 0.0);
        // Faults are cleared and the demo reinstalled so the next row starts from the demo state
        // with a fresh page.
        server.clearFaults();
        school::demo::installDemo(server);
    }
}

TEST_F(ClassroomScreens, ClosingThePageDuringAnUploadCancelsIt)
{
    signIn("t100");
    auto page = teacherPage(1);
    page->composer()->setText(QStringLiteral("در راه"));
    page->composer()->chooseFile(QUrl::fromLocalFile(makeFile(dir, QStringLiteral("dar-rah.pdf"), 32 * 1024)));
    ASSERT_TRUE(server.delayAnswers(QStringLiteral("classroom.php"), QStringLiteral("upload"), 400));
    page->composer()->publish();
    // Waits until the server has the upload before closing the page.
    ASSERT_TRUE(waitUntil([&] { return !requests("upload").empty(); }));
    // Hidden first, so isActive() below reflects only what is shown after the page closes.
    snack().hide();
    // Destroys the page and its composer while the upload is still waiting for its answer.
    page.reset();
    // The client left before the answer: the server never writes it, and nothing is shown.
    QTest::qWait(700);
    EXPECT_EQ(server.answerCount(QStringLiteral("classroom.php"), QStringLiteral("upload")), 0);
    EXPECT_FALSE(snack().isActive());
}

TEST_F(ClassroomScreens, ADeleteRunsOnceAndReloadsTheList)
{
    signIn("t100");
    auto page = teacherPage(1);
    const qsizetype before = page->items().size();
    ASSERT_GT(before, 0);
    const ClassContent first = page->items()[0];
    ASSERT_TRUE(first.canDelete);
    // A second call for the same content while the first is in flight is ignored, so deletingIds
    // holds the id once and a single request goes out.
    page->deleteContent(first);
    page->deleteContent(first);
    EXPECT_EQ(page->deletingIds(), QList<qint64> { first.id });
    ASSERT_TRUE(waitUntil([&] { return page->deletingIds().isEmpty(); }));
    EXPECT_EQ(requests("delete").size(), 1u);
    // The delete body carries only the action and the content id.
    EXPECT_EQ(requests("delete").back().json->dump(), QStringLiteral(R"({"action":"delete","id":%1})").arg(first.id).toStdString());
    EXPECT_EQ(snack().message(), QStringLiteral("محتوا حذف شد"));
    ASSERT_TRUE(waitUntil([&] { return !page->contents()->refreshing() && page->items().size() == before - 1; }));

    // A content the server does not let this teacher delete is never sent.
    ClassContent other = page->items()[0];
    // canDelete false on the local copy is enough to stop deleteContent before any request.
    other.canDelete = false;
    page->deleteContent(other);
    EXPECT_EQ(requests("delete").size(), 1u);
}

// The client's peak memory while it sends a 50 MB file to a school in its
// own process: the file is streamed from the disk, never held whole.
TEST(ClassroomUpload, AFiftyMegabyteUploadIsStreamedFromTheDisk)
{
    QProcess schoolProcess;
    // VELK_SCHOOL_SERVER comes from the build. Port 0 lets the server pick a free port, and the
    // first line it prints is read as its base URL.
    schoolProcess.start(
        QStringLiteral(VELK_SCHOOL_SERVER), { QStringLiteral("--scenario"), QStringLiteral("demo"), QStringLiteral("--port"), QStringLiteral("0") });
    ASSERT_TRUE(schoolProcess.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return schoolProcess.canReadLine(); }));
    const QUrl base(QString::fromUtf8(schoolProcess.readLine().trimmed()));
    ASSERT_TRUE(base.isValid());
    // The API base is the server's base with "api/" resolved against it; the plain base is passed
    // too.
    auto container = std::make_unique<StateContainer>(test::localOptions(base.resolved(QUrl(QStringLiteral("api/"))), base));
    ASSERT_TRUE(test::await(container->authProvider()->login(QStringLiteral("t100"), QStringLiteral("1234"))));

    QTemporaryDir dir;
    // 50 << 20 is 52428800 bytes, which is checked against fileSize().
    const qint64 size = qint64(50) << 20;
    const QString path = makeFile(dir, QStringLiteral("film.mp4"), size);
    ClassroomComposer composer;
    composer.setState(container.get());
    composer.setGdid(1);
    composer.chooseFile(QUrl::fromLocalFile(path));
    ASSERT_EQ(composer.fileSize(), size);

    // Writing "5" to /proc/self/clear_refs resets the process's peak resident size to its current
    // size, so VmHWM later measures only the upload's peak.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
    refs.write("5");
    refs.close();
    const double before = statusMiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    qint64 longestGap = 0;
    qint64 last = 0;
    // The gaps between reports while the file goes out (from the request's start to the last byte).
    QObject::connect(&composer, &ClassroomComposer::progressChanged, [&] {
        // Zero reports, such as the reset after completion, are skipped. Each other report records
        // the gap since the previous one, and the first gap is measured from the clock's start.
        if (composer.progress() <= 0)
            return;
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    composer.publish();
    // A longer timeout than the default, for the 50 MiB transfer.
    ASSERT_TRUE(waitUntil([&] { return !composer.busy(); }, std::chrono::seconds(120)));
    const double grown = statusMiB("VmHWM") - before;
    // Printed for information only; of these three numbers, only the memory growth is asserted.
    std::cout << "upload of 50 MiB: peak resident growth " << grown << " MiB, " << clock.elapsed() << " ms, longest progress gap " << longestGap << " ms\n";
    EXPECT_EQ(container->snackProvider().message(), QStringLiteral("محتوای شما با موفقیت منتشر شد"));
    // A peak growth under 10 MiB while sending 50 MiB shows the file was never held whole in
    // memory.
    EXPECT_LT(grown, 10.0);
    schoolProcess.kill();
    schoolProcess.waitForFinished();
}
