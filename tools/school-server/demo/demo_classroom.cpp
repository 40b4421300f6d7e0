#include "demo/demo.h"

#include <algorithm>
#include <map>

// classroom.php of the demo school: posts with image, pdf and video
// attachments; publishing (with or without a file) and deleting are kept.
namespace velk::school::demo
{

namespace
{

Json post(qint64 id, qint64 gdid, const std::string &text, const std::string &url, const std::string &fileName, const std::string &type,
    const std::string &extension, const std::string &size)
{
    return { { "id", id }, { "gdid", gdid }, { "text", text }, { "dars_name", gdid == 2 ? "علوم تجربی" : "ریاضی" }, { "class_name", "هفتم الف" },
        { "teacher_name", "علی رضایی" }, { "date", "1403/09/12" }, { "url", url }, { "file_name", fileName }, { "file_type", type }, { "extension", extension },
        { "size_text", size }, { "has_file", !url.empty() }, { "can_delete", true } };
}

Json group(qint64 gdid)
{
    return { { "gdid", gdid }, { "dars_name", gdid == 2 ? "علوم تجربی" : "ریاضی" }, { "class_name", "هفتم الف" }, { "teacher_name", "علی رضایی" },
        { "class_id", 7 } };
}

} // namespace

void registerClassroom(SchoolServer &server, const std::shared_ptr<DemoState> &)
{
    // Addresses are kept relative: the program installs the demo before it listens.
    const std::string base = "files/";
    auto posts = std::make_shared<Json>(Json::array({
        post(1, 1, "تمرین‌های صفحه ۴۲ را حل کنید.", base + "tamrin.pdf", "tamrin.pdf", "pdf", "pdf", "240 KB"),
        post(2, 2, "تصویر آزمایش امروز", base + "azmayesh.jpg", "azmayesh.jpg", "image", "jpg", "1.2 MB"),
        post(3, 2, "فیلم آموزشی چرخه آب", base + "charkhe-ab.mp4", "charkhe-ab.mp4", "video", "mp4", "18 MB"),
        post(4, 1, "آزمون هفته آینده از فصل سوم است.", "", "", "none", "", ""),
    }));
    auto nextId = std::make_shared<qint64>(20);
    const QString script = QStringLiteral("classroom.php");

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
        const qint64 gdid = r.field("gdid").toLongLong();
        const std::string text = utf8(r.field("text"));
        const qint64 id = (*nextId)++;
        if (const FormPart *file = r.part("file")) {
            // Kept for the run (text, name, size, bytes) and served as the school serves its files.
            const QString name = QString::fromUtf8(file->fileName);
            const QString ext = name.contains(u'.') ? name.section(u'.', -1).toLower() : QString();
            static const std::map<QString, std::pair<std::string, QByteArray>> kinds = { { "png", { "image", "image/png" } },
                { "jpg", { "image", "image/jpeg" } }, { "jpeg", { "image", "image/jpeg" } }, { "mp4", { "video", "video/mp4" } },
                { "avi", { "video", "video/x-msvideo" } }, { "wav", { "audio", "audio/wav" } }, { "mp3", { "audio", "audio/mpeg" } },
                { "pdf", { "pdf", "application/pdf" } }, { "docx", { "doc", "application/octet-stream" } }, { "zip", { "archive", "application/zip" } } };
            const auto kind = kinds.find(ext);
            const std::string path = "uploads/" + std::to_string(id) + (kind == kinds.end() ? "" : "." + ext.toStdString());
            server.setGet(QStringLiteral("/files/") + QString::fromStdString(path),
                Reply::raw(200, kind == kinds.end() ? QByteArray("application/octet-stream") : kind->second.second, file->data).withRanges());
            const double kb = double(file->data.size()) / 1024;
            const std::string size = (kb >= 1024 ? QString::number(kb / 1024, 'f', 1) + " MB" : QString::number(kb, 'f', 1) + " KB").toStdString();
            posts->push_back(post(id, gdid, text, base + path, utf8(name), kind == kinds.end() ? "file" : kind->second.first, utf8(ext), size));
        } else {
            posts->push_back(post(id, gdid, text, "", "", "none", "", ""));
        }
        return Reply::ok({ { "id", id } });
    });
    server.setHandler(script, QStringLiteral("delete"), [posts](const RecordedRequest &r) {
        const qint64 id = r.json ? r.json->value("id", 0LL) : 0;
        posts->erase(std::remove_if(posts->begin(), posts->end(), [&](const Json &p) { return p["id"] == id; }), posts->end());
        return Reply::ok();
    });
}

} // namespace velk::school::demo
