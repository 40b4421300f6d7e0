/*
 * Converts classroom replies into ClassContent records and their student and teacher lists,
 * mapping the server's file_type text onto a ContentKind value.
 */
#include "models/classroom.h"

#include "models/reader.h"

namespace velk
{

ContentKind::Value ContentKind::fromText(const QString &fileType)
{
    // Built once on the first call; the lookup is a linear, case-sensitive search over seven
    // pairs, so "pdf" gives Pdf but "PDF" or "" gives None.
    static const QList<std::pair<QString, Value>> names {
        { QStringLiteral("image"), Image },
        { QStringLiteral("video"), Video },
        { QStringLiteral("audio"), Audio },
        { QStringLiteral("pdf"), Pdf },
        { QStringLiteral("doc"), Doc },
        { QStringLiteral("archive"), Archive },
        { QStringLiteral("file"), File },
    };
    for (const auto &[name, kind] : names) {
        if (name == fileType)
            return kind;
    }
    return None;
}

ClassContent ClassContent::fromJson(const Json &json)
{
    const Reader r(json);
    // A missing file_type falls back to "none", which matches no entry and so yields
    // ContentKind::None, the same as any unknown text.
    return { .id = r.integer("id"),
        .text = r.str("text"),
        .darsName = r.str("dars_name"),
        .className = r.str("class_name"),
        .teacherName = r.str("teacher_name"),
        .date = r.str("date"),
        .url = r.str("url"),
        .fileName = r.str("file_name"),
        .kind = ContentKind::fromText(r.str("file_type", QStringLiteral("none"))),
        .extension = r.str("extension"),
        .sizeText = r.str("size_text"),
        .hasFile = r.flag("has_file"),
        .canDelete = r.flag("can_delete") };
}

StudentClassroomData StudentClassroomData::fromJson(const Json &json)
{
    const Reader r(json);
    return { .items = r.list<ClassContent>("items"), .courses = r.list<CourseFilter>("courses") };
}

TeacherClassroomData TeacherClassroomData::fromJson(const Json &json)
{
    const Reader r(json);
    // Teachers get no course filter; only the items are read.
    return { .items = r.list<ClassContent>("items") };
}

} // namespace velk
