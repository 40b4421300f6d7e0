/*
 * Checks the dashboard and classroom records parsed from server JSON. It covers defaults for
 * missing parts, a full reply read from the dashboard.json fixture, media guessed from a message's
 * link, the flags a message derives from its media and link, news links, and the kind of classroom
 * content. An empty string sent by the server is kept rather than replaced by a default.
 * guessMediaFromLink is tested both directly and through SystemMessage::fromJson, which falls back
 * to the guess when the media is missing, null or empty.
 */
#include "core/brand/brandconfig.h"
#include "models/classroom.h"
#include "models/dashboard.h"

#include "modeltest.h"

using namespace velk;
using velk::test::expectParses;
using velk::test::json;

TEST(DashboardModels, Defaults)
{
    const DashboardData empty = DashboardData::fromJson(json("{}"));
    EXPECT_EQ(empty.greeting, QStringLiteral("سلام"));
    // The default name joins a fixed prefix with the active brand's display name, so it follows
    // whichever brand is registered as active.
    EXPECT_EQ(empty.fullname, QStringLiteral("کاربر ") + BrandRegistry::active().displayName);
    EXPECT_EQ(empty.schoolName, "");
    EXPECT_EQ(empty.unreadNotifications, 0);
    EXPECT_TRUE(empty.slider.isEmpty() && empty.news.isEmpty() && empty.messages.isEmpty() && empty.shortcuts.isEmpty() && empty.stats.isEmpty());

    // The string "3" is read as 3, a null school_name becomes empty, and the empty fullname is not
    // replaced by the default.
    const DashboardData blanks = DashboardData::fromJson(json(R"({"greeting":"","user":{"fullname":"","school_name":null},"unread_notifications":"3"})"));
    EXPECT_EQ(blanks.greeting, ""); // an empty greeting stays empty
    EXPECT_EQ(blanks.fullname, "");
    EXPECT_EQ(blanks.unreadNotifications, 3);

    // A user that is not an object falls back to defaultFullname().
    const DashboardData badUser = DashboardData::fromJson(json(R"({"user":"someone"})"));
    EXPECT_EQ(badUser.fullname, DashboardData::defaultFullname());
}

TEST(DashboardModels, FullReply)
{
    // VELK_TEST_DATA names the test data directory; the fixture helper fails the test if
    // dashboard.json cannot be read or parsed.
    const DashboardData data = DashboardData::fromJson(velk::test::fixture(QStringLiteral(VELK_TEST_DATA), QStringLiteral("dashboard.json")));
    EXPECT_EQ(data.greeting, QStringLiteral("صبح بخیر"));
    EXPECT_EQ(data.fullname, QStringLiteral("سارا احمدی"));
    EXPECT_EQ(data.schoolName, QStringLiteral("دبیرستان نمونه"));
    ASSERT_EQ(data.slider.size(), 2);
    EXPECT_TRUE(data.slider[0].hasLink());
    EXPECT_FALSE(data.slider[1].hasLink());
    ASSERT_EQ(data.news.size(), 1);
    EXPECT_EQ(data.news[0].ago, QStringLiteral("۲ ساعت پیش"));
    ASSERT_EQ(data.messages.size(), 3);
    EXPECT_TRUE(data.messages[0].isVideo());
    EXPECT_TRUE(data.messages[1].isImage());
    EXPECT_TRUE(data.messages[2].isExternalLink());
    ASSERT_EQ(data.shortcuts.size(), 2);
    EXPECT_EQ(data.shortcuts[0].type, "native");
    EXPECT_EQ(data.shortcuts[1], (ShortcutItem { "", QStringLiteral("سامانه"), "", "web", "web", "menuapp.php", "" }));
    ASSERT_EQ(data.stats.size(), 2);
    EXPECT_EQ(data.stats[1].value, QStringLiteral("—"));
    EXPECT_EQ(data.unreadNotifications, 4);
}

TEST(DashboardModels, StatsShortcutsNotifications)
{
    // A missing value becomes the dash placeholder, a number is turned into its text, and an empty
    // string stays empty.
    expectParses<StatItem>(R"({"label":"معدل"})", { QStringLiteral("معدل"), QStringLiteral("—") });
    expectParses<StatItem>(R"({"label":"غیبت","value":3})", { QStringLiteral("غیبت"), "3" });
    expectParses<StatItem>(R"({"value":""})", { "", "" });
    // Designated initializers name only the members that differ from a default-built ShortcutItem;
    // a null type and an empty type both leave type at that default.
    expectParses<ShortcutItem>(R"({"key":"grades","type":null})", { .key = "grades" });
    expectParses<ShortcutItem>(R"({"type":""})", { .type = "" });
    expectParses<NotificationItem>(R"({"title":"T","text":"X","kind":"grade","date":"d","ago":"a"})", { "T", "X", "grade", "d", "a" });
}

TEST(DashboardModels, MediaGuess)
{
    struct Case {
        const char *link;
        const char *media;
    };
    const Case cases[] = {
        { "https://school.example/files/clip.MP4?token=1", "video" }, { "https://school.example/v/a.webm", "video" },
        { "http://school.example/m.mov", "video" }, { "https://school.example/p/photo.jpeg", "image" }, { "https://school.example/p/photo.PNG#frag", "image" },
        { "https://cdn.example/a.b/photo.webp?x=1.mp4", "image" }, // the query is not part of the path
        { "https://school.example/news/item", "link" }, { "https://school.example/doc.pdf", "link" }, { "ftp://school.example/notes.txt", "" },
        { "school.example/photo", "" }, { "photo.jpg", "image" }, { "Https://school.example/page", "" }, // the web-address test is case-sensitive
    };
    for (const Case &c : cases) {
        EXPECT_EQ(guessMediaFromLink(QString::fromUtf8(c.link)), QString::fromUtf8(c.media)) << c.link;
        // Built with an empty media, so fromJson has to fall back to the guess from the link.
        const SystemMessage message = SystemMessage::fromJson(Json { { "media", "" }, { "link", c.link } });
        EXPECT_EQ(message.media, QString::fromUtf8(c.media)) << c.link;
    }
}

TEST(DashboardModels, MessageFlags)
{
    struct Case {
        const char *json;
        const char *media;
        bool isImage, isVideo, hasMedia, isExternalLink;
    };
    // isImage and isVideo need the matching media word, matched case-sensitively, plus a non-empty
    // link, where spaces count as non-empty. hasMedia follows either of them, media link gives
    // isExternalLink, and a missing or null media is guessed from the link.
    const Case cases[] = {
        { R"({"media":"image","link":"https://s/a"})", "image", true, false, true, false },
        { R"({"media":"image","link":""})", "image", false, false, false, false },
        { R"({"media":"video","link":"x"})", "video", false, true, true, false },
        { R"({"media":"Video","link":"https://s/a.mp4"})", "Video", false, false, false, false },
        { R"({"media":"link","link":"https://s/page"})", "link", false, false, false, true },
        { R"({"link":"https://s/a.gif"})", "image", true, false, true, false }, // guessed when missing
        { R"({"media":null,"link":"https://s/a.m4v"})", "video", false, true, true, false },
        { R"({"link":"ftp://s/readme.txt"})", "", false, false, false, false },
        { R"({"media":"","link":""})", "", false, false, false, false },
        { R"({"media":"image","link":"   "})", "image", true, false, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const SystemMessage m = SystemMessage::fromJson(json(c.json));
        EXPECT_EQ(m.media, QString::fromUtf8(c.media));
        EXPECT_EQ(m.isImage(), c.isImage);
        EXPECT_EQ(m.isVideo(), c.isVideo);
        EXPECT_EQ(m.hasMedia(), c.hasMedia);
        EXPECT_EQ(m.isExternalLink(), c.isExternalLink);
    }
    // A missing tone defaults to info, but an empty tone sent by the server is kept.
    EXPECT_EQ(SystemMessage::fromJson(json("{}")).tone, "info");
    EXPECT_EQ(SystemMessage::fromJson(json(R"({"tone":""})")).tone, "");
}

TEST(DashboardModels, NewsLink)
{
    struct Case {
        const char *link;
        bool hasLink;
    };
    const Case cases[] = {
        { "  https://school.example/news/1  ", true },
        { "http://school.example", true },
        { "school.example/news/1", false },
        { "", false },
        { "   ", false },
        { "HTTP://school.example", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewsItem::fromJson(Json { { "link", c.link } }).hasLink(), c.hasLink) << c.link;
}

TEST(ClassroomModels, KindAndPlayable)
{
    struct Case {
        const char *json;
        ContentKind::Value kind;
        bool playable;
    };
    // file_type is matched exactly and case-sensitively, and unknown words, non-strings and a
    // missing member give None. Only image, video and audio that have a file are playable, and
    // has_file accepts both true and "1".
    const Case cases[] = {
        { R"({"file_type":"image","has_file":true})", ContentKind::Image, true },
        { R"({"file_type":"video","has_file":"1"})", ContentKind::Video, true },
        { R"({"file_type":"audio","has_file":true})", ContentKind::Audio, true },
        { R"({"file_type":"audio","has_file":false})", ContentKind::Audio, false },
        { R"({"file_type":"pdf","has_file":true})", ContentKind::Pdf, false },
        { R"({"file_type":"PDF","has_file":true})", ContentKind::None, false },
        { R"({"file_type":"doc"})", ContentKind::Doc, false },
        { R"({"file_type":"archive"})", ContentKind::Archive, false },
        { R"({"file_type":"file"})", ContentKind::File, false },
        { R"({"file_type":"none"})", ContentKind::None, false },
        { R"({"file_type":""})", ContentKind::None, false },
        { R"({"file_type":5})", ContentKind::None, false },
        { R"({})", ContentKind::None, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const ClassContent content = ClassContent::fromJson(json(c.json));
        EXPECT_EQ(content.kind, c.kind);
        EXPECT_EQ(content.isPlayable(), c.playable);
    }
}

TEST(ClassroomModels, Replies)
{
    // The id "9" is read as 9, and can_delete "0" counts as false.
    const StudentClassroomData student = StudentClassroomData::fromJson(json(R"({
        "items":[{"id":"9","text":"تکلیف","dars_name":"D","class_name":"C","teacher_name":"T","date":"1403/07/09",
                  "url":"https://s/f.mp3","file_name":"f.mp3","file_type":"audio","extension":"mp3","size_text":"1 MB",
                  "has_file":true,"can_delete":"0"}],
        "courses":[{"gdid":1,"dars_name":"D"}]})"));
    ASSERT_EQ(student.items.size(), 1);
    const ClassContent &c = student.items[0];
    EXPECT_EQ(c.id, 9);
    EXPECT_EQ(c.fileName, "f.mp3");
    EXPECT_EQ(c.sizeText, "1 MB");
    EXPECT_EQ(c.extension, "mp3");
    EXPECT_FALSE(c.canDelete);
    EXPECT_TRUE(c.isPlayable());
    EXPECT_EQ(student.courses, (QList<CourseFilter> { { 1, "D" } }));

    // An empty item compares equal to a default-built ClassContent. Items given as an object
    // instead of an array give an empty list.
    const TeacherClassroomData teacher = TeacherClassroomData::fromJson(json(R"({"items":[{"can_delete":true},{}],"courses":[{}]})"));
    ASSERT_EQ(teacher.items.size(), 2);
    EXPECT_TRUE(teacher.items[0].canDelete);
    EXPECT_EQ(teacher.items[1], ClassContent {});
    EXPECT_TRUE(TeacherClassroomData::fromJson(json(R"({"items":{}})")).items.isEmpty());
}
