/*
 * Tests ContentTexts, the display rules for a classroom post card: the icon box per kind, title,
 * subtitle, body text, file details, preview kind, buttons, where opening leads, and some fixed
 * page texts. Most tests are tables of ClassContent values built with contentOf and checked row by
 * row, with the row as the failure label. Right-to-left order is checked with
 * test::readsRightToLeft over the expected pieces. The last test signs in to a demo SchoolServer
 * through ApiClient, lists a student's posts, and downloads each attachment both whole and by a
 * byte range, to check the size text and extension its post states.
 */
#include "contenttexts.h"
#include "demo/demo.h"
#include "schoolserver.h"
#include "support/bidilayout.h"
#include "support/testsupport.h"

#include "core/brand/brandconfig.h"
#include "core/network/apiclient.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

#include <gtest/gtest.h>

using namespace velk;
namespace school = velk::school;

namespace
{

// The brand colour passed to kindStyle; the doc and file kinds take it as their foreground.
const QColor brand(0x2F, 0x5B, 0xEA);

// Fixed id 9; the url is set only when hasFile is true and is built from the file name. kind and
// hasFile are set separately, so rows can pair any kind with no file.
ClassContent contentOf(ContentKind::Value kind, bool hasFile, const QString &fileName = QStringLiteral("tamrin.pdf"))
{
    ClassContent content;
    content.id = 9;
    content.kind = kind;
    content.hasFile = hasFile;
    content.fileName = fileName;
    content.url = hasFile ? QStringLiteral("https://school.example/files/") + fileName : QString();
    return content;
}

// Flattens buttons to "label*:icon" joined by commas, with the star marking the primary one, so a
// whole button set compares as one string; no buttons give an empty string.
QString labels(const QList<ContentButton> &buttons)
{
    QStringList out;
    for (const ContentButton &b : buttons)
        out.append(b.label + (b.primary ? QStringLiteral("*") : QString()) + QLatin1Char(':') + b.icon);
    return out.join(QLatin1Char(','));
}

} // namespace

// Each kind's box, from the server's file_type as the model reads it, so a
// type the table does not know shows the speech bubble.
TEST(ContentCard, KindStyles)
{
    // The background expected for the doc and file kinds, which is derived from the brand colour
    // instead of being a fixed colour.
    const QColor soft = mixColor(brand, QColor(Qt::white), 0.92);
    struct Row {
        const char *fileType;
        const char *icon;
        QColor background;
        QColor foreground;
    };
    // file_type is matched exactly as given: "PDF" in capitals and the unknown "spreadsheet" get
    // the same look as "none".
    const Row rows[] = {
        { "image", "image", QColor(0xFFE2FAF6), QColor(0xFF00C2A8) },
        { "video", "play_circle", QColor(0xFFF3EDFF), QColor(0xFF8B5CF6) },
        { "audio", "music_note", QColor(0xFFE4F5FE), QColor(0xFF0EA5E9) },
        { "pdf", "picture_as_pdf", QColor(0xFFFFE9EF), QColor(0xFFF43F6E) },
        { "doc", "description", soft, brand },
        { "archive", "folder_zip", QColor(0xFFFEF3DC), QColor(0xFFF59E0B) },
        { "file", "insert_drive_file", soft, brand },
        { "none", "chat_bubble", QColor(0xFFE7F7EC), QColor(0xFF16A34A) },
        { "PDF", "chat_bubble", QColor(0xFFE7F7EC), QColor(0xFF16A34A) },
        { "spreadsheet", "chat_bubble", QColor(0xFFE7F7EC), QColor(0xFF16A34A) },
    };
    for (const Row &row : rows) {
        // Built from JSON holding only file_type, so the kind comes from fromJson's own mapping.
        const ClassContent content = ClassContent::fromJson(Json { { "file_type", row.fileType } });
        const IconBoxLook style = ContentTexts::kindStyle(content, brand);
        EXPECT_EQ(style.icon, QString::fromLatin1(row.icon)) << row.fileType;
        EXPECT_EQ(style.background, row.background) << row.fileType;
        EXPECT_EQ(style.foreground, row.foreground) << row.fileType;
    }
}

TEST(ContentCard, TitleSubtitleAndText)
{
    struct Row {
        const char *course;
        const char *fileName;
        bool showCourse;
        const char *title;
    };
    // The course is the title only when showCourse is set and the course is non-empty; otherwise
    // the file name is used, and with neither there is a fixed fallback, even when a course is set
    // but hidden.
    const Row rows[] = {
        { "ریاضی", "tamrin.pdf", true, "ریاضی" },
        { "ریاضی", "tamrin.pdf", false, "tamrin.pdf" },
        { "", "tamrin.pdf", true, "tamrin.pdf" },
        { "", "", true, "محتوای درس" },
        { "ریاضی", "", false, "محتوای درس" },
    };
    for (const Row &row : rows) {
        ClassContent content = contentOf(ContentKind::Pdf, true, QString::fromUtf8(row.fileName));
        content.darsName = QString::fromUtf8(row.course);
        EXPECT_EQ(ContentTexts::title(content, row.showCourse), QString::fromUtf8(row.title)) << row.course << row.fileName << row.showCourse;
    }

    ClassContent content = contentOf(ContentKind::None, false);
    const QString klass = QStringLiteral("هفتم الف");
    const QString teacher = QStringLiteral("علی رضایی");
    const QString date = QStringLiteral("1403/09/12");
    content.className = klass;
    content.teacherName = teacher;
    content.date = date;
    // The date is digits: laid out right to left, class first, the date keeps its own order.
    const QString line = ContentTexts::subtitle(content);
    EXPECT_TRUE(test::readsRightToLeft(line, { klass, teacher, date })) << line.toStdString();
    // Three parts give two " • " separators.
    EXPECT_EQ(line.count(QStringLiteral(" • ")), 2);
    EXPECT_TRUE(line.contains(QStringLiteral("1403/09/12")));
    content.teacherName.clear();
    // An empty teacher is dropped together with its separator.
    EXPECT_EQ(ContentTexts::subtitle(content).count(QStringLiteral(" • ")), 1);
    EXPECT_TRUE(test::readsRightToLeft(ContentTexts::subtitle(content), { klass, date }));
    content.className.clear();
    content.date.clear();
    // With every part empty the subtitle is empty, with no stray separator.
    EXPECT_EQ(ContentTexts::subtitle(content), QString());

    // Only the ends are trimmed of spaces, tabs and newlines; the inner newline between the two
    // lines stays.
    content.text = QStringLiteral("  \n تمرین صفحه ۴۲\nتا شنبه \t ");
    EXPECT_EQ(ContentTexts::bodyText(content), QStringLiteral("تمرین صفحه ۴۲\nتا شنبه"));
    content.text = QStringLiteral(" \n\t ");
    EXPECT_EQ(ContentTexts::bodyText(content), QString());
}

TEST(ContentCard, FileRowDetails)
{
    struct Row {
        const char *extension;
        const char *size;
        QStringList parts;
    };
    // The extension is shown in capitals, then the size, joined by " • "; an empty part is
    // dropped, and with both empty the details are empty.
    const Row rows[] = {
        { "pdf", "2.1 MB", { QStringLiteral("PDF"), QStringLiteral("2.1 MB") } },
        { "", "2.1 MB", { QStringLiteral("2.1 MB") } },
        { "docx", "", { QStringLiteral("DOCX") } },
        { "", "", {} },
        // A size the server writes in Persian stays after the extension.
        { "zip", "۲٫۱ مگابایت", { QStringLiteral("ZIP"), QStringLiteral("۲٫۱ مگابایت") } },
    };
    for (const Row &row : rows) {
        ClassContent content = contentOf(ContentKind::Pdf, true);
        content.extension = QString::fromUtf8(row.extension);
        content.sizeText = QString::fromUtf8(row.size);
        const QString details = ContentTexts::fileDetails(content);
        if (row.parts.isEmpty()) {
            EXPECT_EQ(details, QString());
            continue;
        }
        EXPECT_EQ(details.count(QStringLiteral(" • ")), row.parts.size() - 1) << row.extension;
        for (const QString &part : row.parts)
            EXPECT_TRUE(details.contains(part)) << part.toStdString();
        // Order can only be checked when there are two parts.
        if (row.parts.size() > 1)
            EXPECT_TRUE(test::readsRightToLeft(details, row.parts)) << row.extension;
    }
}

// The preview, the button set and where opening leads, per kind, with and without a file.
TEST(ContentCard, PreviewButtonsAndOpening)
{
    struct Row {
        ContentKind::Value kind;
        bool hasFile;
        int preview;
        const char *buttons;
        int open;
        bool audio;
    };
    // Only image and video get their own preview. Audio uses the file row yet opens in the media
    // player, and every other kind downloads as its primary button and opens externally.
    const Row rows[] = {
        { ContentKind::Image, true, ContentPreviewKind::Picture, "نمایش تصویر*:zoom_in,دانلود:download", ContentOpen::ImageViewer, false },
        { ContentKind::Video, true, ContentPreviewKind::VideoPanel, "پخش*:play,دانلود:download", ContentOpen::MediaPlayer, false },
        { ContentKind::Audio, true, ContentPreviewKind::FileRow, "پخش*:play,دانلود:download", ContentOpen::MediaPlayer, true },
        { ContentKind::Pdf, true, ContentPreviewKind::FileRow, "دانلود*:download", ContentOpen::External, false },
        { ContentKind::Doc, true, ContentPreviewKind::FileRow, "دانلود*:download", ContentOpen::External, false },
        { ContentKind::Archive, true, ContentPreviewKind::FileRow, "دانلود*:download", ContentOpen::External, false },
        { ContentKind::File, true, ContentPreviewKind::FileRow, "دانلود*:download", ContentOpen::External, false },
        { ContentKind::None, true, ContentPreviewKind::FileRow, "دانلود*:download", ContentOpen::External, false },
        // Without a file: no preview, no buttons, opening does nothing.
        { ContentKind::Image, false, ContentPreviewKind::NoPreview, "", ContentOpen::Nothing, false },
        { ContentKind::Audio, false, ContentPreviewKind::NoPreview, "", ContentOpen::Nothing, false },
        { ContentKind::Pdf, false, ContentPreviewKind::NoPreview, "", ContentOpen::Nothing, false },
        { ContentKind::None, false, ContentPreviewKind::NoPreview, "", ContentOpen::Nothing, false },
    };
    for (const Row &row : rows) {
        const ClassContent content = contentOf(row.kind, row.hasFile);
        // The failure label is the enum key's name plus whether the row has a file.
        const auto label = QMetaEnum::fromType<ContentKind::Value>().valueToKey(row.kind) + std::string(row.hasFile ? " with a file" : " without");
        EXPECT_EQ(ContentTexts::previewKind(content), row.preview) << label;
        EXPECT_EQ(labels(ContentTexts::buttons(content)), QString::fromUtf8(row.buttons)) << label;
        EXPECT_EQ(ContentTexts::openTarget(content), row.open) << label;
        EXPECT_EQ(ContentTexts::isAudio(content), row.audio) << label;
    }
}

TEST(ContentCard, PageTitlesAndFixedTexts)
{
    ClassContent content = contentOf(ContentKind::Video, true);
    // With no course both titles are fixed texts; once darsName is set, both use it.
    EXPECT_EQ(ContentTexts::imageTitle(content), QStringLiteral("تصویر"));
    EXPECT_EQ(ContentTexts::mediaTitle(content), QStringLiteral("پخش محتوا"));
    content.darsName = QStringLiteral("علوم تجربی");
    EXPECT_EQ(ContentTexts::imageTitle(content), QStringLiteral("علوم تجربی"));
    EXPECT_EQ(ContentTexts::mediaTitle(content), QStringLiteral("علوم تجربی"));
    // The question carries its zero-width non-joiners.
    EXPECT_EQ(ContentTexts::deleteQuestion(), QString::fromUtf8("این محتوا برای همه دانش\u200cآموزان حذف می\u200cشود. ادامه می\u200cدهید؟"));
    EXPECT_EQ(ContentTexts::deleteTitle(), QStringLiteral("حذف محتوا"));
    EXPECT_EQ(ContentTexts::playFailure(), QStringLiteral("پخش این فایل روی دستگاه شما ممکن نیست"));
}

// The demo school's posts: one of each kind a real classroom sends, each
// attachment served (by byte ranges, as the player reads it) with the size
// its post states.
TEST(ContentCard, DemoClassroomServesEveryAttachment)
{
    school::SchoolServer server;
    ASSERT_TRUE(server.start());
    school::demo::installDemo(server);
    ApiClient api(nullptr, server.apiBase());
    Json login = Json::object();
    login["username"] = "1001";
    login["password"] = "1234";
    // The login call is sent without auth, and the session's api_token is then passed as
    // overrideToken for the list call.
    const Json session = test::await(api.call("auth.php", "login", { .auth = false, .body = login }));
    const QString token = QString::fromStdString(session["api_token"].get<std::string>());
    const StudentClassroomData data = StudentClassroomData::fromJson(test::await(api.call("classroom.php", "student_list", { .overrideToken = token })));

    QSet<int> kinds;
    QNetworkAccessManager http;
    for (const ClassContent &content : data.items) {
        kinds.insert(content.kind);
        // Posts without a file count only toward the set of kinds.
        if (!content.hasFile)
            continue;
        QNetworkRequest whole { QUrl(content.url) };
        QNetworkReply *reply = http.get(whole);
        ASSERT_TRUE(test::waitUntil([reply] { return reply->isFinished(); })) << content.url.toStdString();
        reply->deleteLater();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << content.url.toStdString();
        const QByteArray bytes = reply->readAll();
        // Expected size text: KB with one decimal below 1024 KB, MB at or above it; 1536 KiB of
        // bytes is 1536.0 KB/1024 = "1.5 MB".
        const double kb = bytes.size() / 1024.0;
        const QString expected
            = kb >= 1024 ? QString::number(kb / 1024.0, 'f', 1) + QStringLiteral(" MB") : QString::number(kb, 'f', 1) + QStringLiteral(" KB");
        EXPECT_EQ(content.sizeText, expected) << content.url.toStdString();
        EXPECT_FALSE(content.extension.isEmpty());
        // The file name must end with a dot and the stated extension.
        EXPECT_TRUE(content.fileName.endsWith(QLatin1Char('.') + content.extension));

        QNetworkRequest part { QUrl(content.url) };
        // Asks for the first four bytes only; the server must answer 206 with exactly those bytes
        // of the whole file.
        part.setRawHeader("Range", "bytes=0-3");
        QNetworkReply *ranged = http.get(part);
        ASSERT_TRUE(test::waitUntil([ranged] { return ranged->isFinished(); }));
        ranged->deleteLater();
        EXPECT_EQ(ranged->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206) << content.url.toStdString();
        EXPECT_EQ(ranged->readAll(), bytes.left(4));
    }
    // Compared as sets, so the demo must hold exactly these six kinds: an extra kind fails as well
    // as a missing one.
    const QSet<int> wanted { ContentKind::Image, ContentKind::Video, ContentKind::Audio, ContentKind::Pdf, ContentKind::Archive, ContentKind::None };
    EXPECT_EQ(kinds, wanted);
}
