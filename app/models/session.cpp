/*
 * Builds the signed-in session's records from a server reply, each through a Reader, so a missing
 * member takes the default given here or in the struct. AppSession::fromJson reads its three
 * nested objects with the matching fromJson and takes its token either from the caller or from the
 * reply's api_token. isHeaderSafeText is the check a token must pass before it can travel in a
 * request header. MenuLink parses one account-page link the same way.
 */
#include "models/session.h"

#include "core/config/appconfig.h"
#include "models/reader.h"

namespace velk
{

AppUser AppUser::fromJson(const Json &raw)
{
    const Reader json(raw);
    AppUser user;
    user.loginId = json.integer("login_id");
    user.userId = json.integer("user_id");
    user.studentId = json.integer("student_id");
    user.melicode = json.str("melicode");
    // The fallback text also goes through DisplayText::fromServer, as every str value does.
    user.fullname = json.str("fullname", QStringLiteral("کاربر ") + AppConfig::appName());
    user.mobile = json.str("mobile");
    user.userType = static_cast<int>(json.integer("user_type"));
    user.roleLabel = json.str("role_label", QStringLiteral("کاربر"));
    user.isParent = json.flag("is_parent");
    user.isStudentSide = json.flag("is_student_side");
    user.isTeacher = json.flag("is_teacher");
    user.isDeputy = json.flag("is_deputy");
    user.className = json.str("class_name");
    return user;
}

AppSchool AppSchool::fromJson(const Json &raw)
{
    const Reader json(raw);
    AppSchool school;
    school.id = json.integer("id");
    school.name = json.str("name");
    // The fallback 1 matches the struct's default, so a missing ty and a default-built school
    // agree.
    school.ty = static_cast<int>(json.integer("ty", 1));
    school.plan = json.str("plan", QStringLiteral("full"));
    return school;
}

AppFeatures AppFeatures::fromJson(const Json &raw)
{
    const Reader json(raw);
    AppFeatures features;
    features.showAverageRank = json.flag("show_average_rank");
    features.showTopStudents = json.flag("show_top_students");
    features.teacherGradeSms = json.flag("teacher_grade_sms");
    features.teacherCanDisciplinary = json.flag("teacher_can_disciplinary");
    features.autoDisciplinaryOnAbsence = json.flag("auto_disciplinary_on_absence");
    features.onlineClassOnly = json.flag("online_class_only");
    return features;
}

AppSession AppSession::fromJson(const Json &raw, const std::optional<QString> &token)
{
    const Reader json(raw);
    AppSession session;
    // An engaged token wins even when it is empty. The profile refresh passes the current token
    // here, so the "me" reply's api_token is never read.
    session.token = token ? *token : json.str("api_token");
    session.user = AppUser::fromJson(json.at("user"));
    session.school = AppSchool::fromJson(json.at("school"));
    session.features = AppFeatures::fromJson(json.at("features"));
    return session;
}

bool isHeaderSafeText(const QString &text)
{
    for (const QChar c : text) {
        // Other_Control covers CR, LF and tab, so "ab\r\nX" stops at '\r' and gives false. An
        // empty text passes.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

MenuLink MenuLink::fromJson(const Json &raw)
{
    const Reader json(raw);
    MenuLink link;
    link.key = json.str("key");
    link.title = json.str("title");
    link.subtitle = json.str("subtitle");
    link.icon = json.str("icon", QStringLiteral("link"));
    link.url = json.str("url");
    // Like icon, open falls back to the struct's own default.
    link.open = json.str("open", QStringLiteral("browser"));
    return link;
}

} // namespace velk
