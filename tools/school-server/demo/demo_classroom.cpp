/*
 * Serves a demo classroom feed. A fixed set of generated attachments is registered as GET routes
 * under /files/, and one shared list of post objects backs the list, upload and delete actions of
 * classroom.php. Posts keep relative file addresses; the list actions add the server's base
 * address at request time, newest first, optionally narrowed to one group id. An upload takes the
 * next id from a shared counter and, when it carries a file, registers the file's bytes as a new
 * GET route; delete drops posts by id. The handlers capture the server by reference, so it must
 * outlive them.
 */
#include "demo/demo.h"
#include "media.h"

#include <algorithm>
#include <map>

// classroom.php of the demo school: posts with picture, pdf, audio, video
// and archive attachments, served under /files/ as a web server serves
// them; publishing (with or without a file) and deleting are kept.
namespace velk::school::demo
{

namespace
{

// Builds one post object. has_file follows from whether url is empty, and the course name is
// chosen by gdid: 2 gets one name and every other value, including 0 from an upload without gdid,
// gets the other. can_delete is true for every post.
Json post(qint64 id, qint64 gdid, const std::string &text, const std::string &url, const std::string &fileName, const std::string &type,
    const std::string &extension, const std::string &size)
{
    return { { "id", id }, { "gdid", gdid }, { "text", text }, { "dars_name", gdid == 2 ? "علوم تجربی" : "ریاضی" }, { "class_name", "هفتم الف" },
        { "teacher_name", "علی رضایی" }, { "date", "1403/09/12" }, { "url", url }, { "file_name", fileName }, { "file_type", type }, { "extension", extension },
        { "size_text", size }, { "has_file", !url.empty() }, { "can_delete", true } };
}

// Uses the same course-naming rule as post (gdid 2 versus any other), and class_id 7 matches the
// single class listed by teacher_groups.
Json group(qint64 gdid)
{
    return { { "gdid", gdid }, { "dars_name", gdid == 2 ? "علوم تجربی" : "ریاضی" }, { "class_name", "هفتم الف" }, { "teacher_name", "علی رضایی" },
        { "class_id", 7 } };
}

// A size as the school's server writes it: "240.5 KB", "1.1 MB".
std::string sizeText(qsizetype bytes)
{
    // Below 1048576 bytes the size is shown in KB, from there on in MB, always with one decimal.
    const bool mega = bytes >= qsizetype(1024) * 1024;
    // Example: 246272 bytes is below the limit, 246272 / 1024 = 240.5, giving "240.5 KB"; 1153434
    // bytes / 1048576 ≈ 1.1, giving "1.1 MB". An empty file gives "0.0 KB".
    return QString::number(double(bytes) / (mega ? 1024.0 * 1024.0 : 1024.0), 'f', 1).toStdString() + (mega ? " MB" : " KB");
}

} // namespace

// The shared DemoState is not used: posts and ids live only in this function's handlers.
void registerClassroom(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    // Addresses are kept relative: the program installs the demo before it listens.
    const std::string base = "files/";
    // The attachments, made once per process and served by byte ranges.
    struct Served {
        const char *name;
        const char *type;
        QByteArray bytes;
    };
    // Being static, the bytes are generated on the first call only and reused by every later
    // server. The seed posts below pick entries by index (files[0] to files[4]), so reordering
    // this list changes which post gets which file.
    static const std::vector<Served> files = {
        { "tamrin.pdf", "application/pdf", pdfDocument("Tamrin - safhe 42") },
        { "azmayesh.png", "image/png", pngPicture(960, 640, QColor(0x0E, 0xA5, 0xE9), QColor(0x10, 0xB9, 0x81), QColor(0x0E, 0x74, 0x90)) },
        { "charkhe-ab.avi", "video/x-msvideo", aviClip(128, 72, 30, 10) },
        { "tozih-masale.wav", "audio/wav", wavTones(4) },
        // An empty ZIP archive: its end record alone.
        { "nemoone-soal.zip", "application/zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') },
    };
    for (const Served &file : files)
        server.setGet(QStringLiteral("/files/") + QLatin1String(file.name), Reply::raw(200, file.type, file.bytes).withRanges());
    // Url, file name and size text all come from one Served entry, so the listed size always
    // matches the bytes actually served.
    auto attached = [&base](qint64 id, qint64 gdid, const std::string &text, const Served &file, const std::string &kind, const std::string &ext) {
        return post(id, gdid, text, base + file.name, file.name, kind, ext, sizeText(file.bytes.size()));
    };
    // The list order, not the id, decides display: filtered walks it backwards, so the last seed
    // (id 5) is shown first. Post 4 has no file, so its empty url is left unprefixed.
    auto posts = std::make_shared<Json>(Json::array({
        attached(1, 1, "تمرین‌های صفحه ۴۲ را حل کنید و تا شنبه تحویل دهید.", files[0], "pdf", "pdf"),
        attached(2, 2, "تصویر آزمایش امروز: رنگ محلول پس از افزودن معرف.", files[1], "image", "png"),
        post(4, 1, "آزمون هفته آینده از فصل سوم است.", "", "", "none", "", ""),
        attached(3, 2, "فیلم آموزشی چرخه آب", files[2], "video", "avi"),
        attached(6, 2, "", files[4], "archive", "zip"),
        attached(5, 1, "توضیح صوتی حل مسئله ۳ برای کسانی که سر کلاس نبودند.", files[3], "audio", "wav"),
    }));
    // Uploaded ids start at 20, above every seeded id (1 to 6), and rise by one per upload.
    auto nextId = std::make_shared<qint64>(20);
    const QString script = QStringLiteral("classroom.php");

    // The origin is read at each call. Each matching item is copied before its url is prefixed, so
    // the stored url stays relative: "files/tamrin.pdf" is sent as origin + "files/tamrin.pdf". A
    // gdid of 0 or less matches every post.
    auto filtered = [posts, &server](qint64 gdid) {
        const std::string origin = utf8(server.baseUrl().toString());
        Json items = Json::array();
        for (auto it = posts->rbegin(); it != posts->rend(); ++it)
            if (gdid <= 0 || (*it)["gdid"] == gdid) {
                Json item = *it;
                if (!item["url"].get<std::string>().empty())
                    item["url"] = origin + item["url"].get<std::string>();
                items.push_back(std::move(item));
            }
        return items;
    };
    server.setHandler(script, QStringLiteral("student_list"), [filtered](const RecordedRequest &r) {
        // Without a JSON body or a gdid key the filter is 0, meaning all posts.
        const qint64 gdid = r.json ? r.json->value("gdid", 0LL) : 0;
        return Reply::ok({ { "items", filtered(gdid) },
            { "courses", Json::array({ { { "gdid", 1 }, { "dars_name", "ریاضی" } }, { { "gdid", 2 }, { "dars_name", "علوم تجربی" } } }) } });
    });
    server.setHandler(script, QStringLiteral("teacher_list"), [filtered](const RecordedRequest &r) {
        return Reply::ok({ { "items", filtered(r.json ? r.json->value("gdid", 0LL) : 0) } });
    });
    server.setHandler(script, QStringLiteral("teacher_groups"), [](const RecordedRequest &) {
        return Reply::ok(
            { { "classes", Json::array({ { { "class_id", 7 }, { "class_name", "هفتم الف" } } }) }, { "groups", Json::array({ group(1), group(2) }) } });
    });
    server.setHandler(script, QStringLiteral("upload"), [posts, nextId, base, &server](const RecordedRequest &r) {
        // A missing or non-numeric gdid becomes 0; such a post appears only in the unfiltered
        // list.
        const qint64 gdid = r.field("gdid").toLongLong();
        const std::string text = utf8(r.field("text"));
        // The id is taken before the file check, so every upload, with or without a file, uses
        // one.
        const qint64 id = (*nextId)++;
        if (const FormPart *file = r.part("file")) {
            // Kept for the run (text, name, size, bytes) and served as the school serves its files.
            const QString name = QString::fromUtf8(file->fileName);
            // The extension is what follows the last dot, lowercased: "Report.PDF" gives "pdf",
            // "a.tar.gz" gives "gz", and a name without a dot gives an empty extension.
            const QString ext = name.contains(u'.') ? name.section(u'.', -1).toLower() : QString();
            // Maps an extension to the client's file_type and the served content type; anything
            // not listed falls back to "file" and application/octet-stream.
            static const std::map<QString, std::pair<std::string, QByteArray>> kinds = { { "png", { "image", "image/png" } },
                { "jpg", { "image", "image/jpeg" } }, { "jpeg", { "image", "image/jpeg" } }, { "mp4", { "video", "video/mp4" } },
                { "avi", { "video", "video/x-msvideo" } }, { "wav", { "audio", "audio/wav" } }, { "mp3", { "audio", "audio/mpeg" } },
                { "pdf", { "pdf", "application/pdf" } }, { "docx", { "doc", "application/octet-stream" } }, { "zip", { "archive", "application/zip" } } };
            const auto kind = kinds.find(ext);
            // Known extensions stay on the path, unknown ones are dropped: upload 20 named "a.pdf"
            // is served at "uploads/20.pdf", and "notes.txt" at "uploads/20". Ids are unique, so
            // no upload replaces an earlier route.
            const std::string path = "uploads/" + std::to_string(id) + (kind == kinds.end() ? "" : "." + ext.toStdString());
            server.setGet(QStringLiteral("/files/") + QString::fromStdString(path),
                Reply::raw(200, kind == kinds.end() ? QByteArray("application/octet-stream") : kind->second.second, file->data).withRanges());
            posts->push_back(
                post(id, gdid, text, base + path, utf8(name), kind == kinds.end() ? "file" : kind->second.first, utf8(ext), sizeText(file->data.size())));
        } else {
            posts->push_back(post(id, gdid, text, "", "", "none", "", ""));
        }
        return Reply::ok({ { "id", id } });
    });
    server.setHandler(script, QStringLiteral("delete"), [posts](const RecordedRequest &r) {
        const qint64 id = r.json ? r.json->value("id", 0LL) : 0;
        // Removes every post with the given id; a missing id reads as 0, which no post has. The
        // reply is ok even when nothing was removed.
        posts->erase(std::remove_if(posts->begin(), posts->end(), [&](const Json &p) { return p["id"] == id; }), posts->end());
        return Reply::ok();
    });
}

} // namespace velk::school::demo
