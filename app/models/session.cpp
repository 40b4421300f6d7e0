#include "models/session.h"

#include "core/config/appconfig.h"

namespace velk
{

namespace
{

Json objectOrEmpty(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

} // namespace

AppUser AppUser::fromJson(const Json &raw)
{
    const Json json = objectOrEmpty(raw);
    AppUser user;
    user.loginId = J::int64(J::at(json, "login_id"));
    user.userId = J::int64(J::at(json, "user_id"));
    user.studentId = J::int64(J::at(json, "student_id"));
    user.melicode = J::str(J::at(json, "melicode"));
    user.fullname = J::str(J::at(json, "fullname"), QStringLiteral("کاربر ") + AppConfig::appName());
    user.mobile = J::str(J::at(json, "mobile"));
    user.userType = J::toInt(J::at(json, "user_type"));
    user.roleLabel = J::str(J::at(json, "role_label"), QStringLiteral("کاربر"));
    user.isParent = J::toBool(J::at(json, "is_parent"));
    user.isStudentSide = J::toBool(J::at(json, "is_student_side"));
    user.isTeacher = J::toBool(J::at(json, "is_teacher"));
    user.isDeputy = J::toBool(J::at(json, "is_deputy"));
    user.className = J::str(J::at(json, "class_name"));
    return user;
}

Json AppUser::toJson() const
{
    Json json = Json::object();
    json["login_id"] = loginId;
    json["user_id"] = userId;
    json["student_id"] = studentId;
    json["melicode"] = toStd(melicode);
    json["fullname"] = toStd(fullname);
    json["mobile"] = toStd(mobile);
    json["user_type"] = userType;
    json["role_label"] = toStd(roleLabel);
    json["is_parent"] = isParent;
    json["is_student_side"] = isStudentSide;
    json["is_teacher"] = isTeacher;
    json["is_deputy"] = isDeputy;
    json["class_name"] = toStd(className);
    return json;
}

AppSchool AppSchool::fromJson(const Json &raw)
{
    const Json json = objectOrEmpty(raw);
    AppSchool school;
    school.id = J::int64(J::at(json, "id"));
    school.name = J::str(J::at(json, "name"));
    school.ty = J::toInt(J::at(json, "ty"), 1);
    school.plan = J::str(J::at(json, "plan"), QStringLiteral("full"));
    return school;
}

Json AppSchool::toJson() const
{
    Json json = Json::object();
    json["id"] = id;
    json["name"] = toStd(name);
    json["ty"] = ty;
    json["plan"] = toStd(plan);
    return json;
}

AppFeatures AppFeatures::fromJson(const Json &raw)
{
    const Json json = objectOrEmpty(raw);
    AppFeatures features;
    features.showAverageRank = J::toBool(J::at(json, "show_average_rank"));
    features.showTopStudents = J::toBool(J::at(json, "show_top_students"));
    features.teacherGradeSms = J::toBool(J::at(json, "teacher_grade_sms"));
    features.teacherCanDisciplinary = J::toBool(J::at(json, "teacher_can_disciplinary"));
    features.autoDisciplinaryOnAbsence = J::toBool(J::at(json, "auto_disciplinary_on_absence"));
    features.onlineClassOnly = J::toBool(J::at(json, "online_class_only"));
    return features;
}

Json AppFeatures::toJson() const
{
    Json json = Json::object();
    json["show_average_rank"] = showAverageRank;
    json["show_top_students"] = showTopStudents;
    json["teacher_grade_sms"] = teacherGradeSms;
    json["teacher_can_disciplinary"] = teacherCanDisciplinary;
    json["auto_disciplinary_on_absence"] = autoDisciplinaryOnAbsence;
    json["online_class_only"] = onlineClassOnly;
    return json;
}

AppSession AppSession::fromJson(const Json &raw, const std::optional<QString> &token)
{
    const Json json = objectOrEmpty(raw);
    AppSession session;
    session.token = token ? *token : J::str(J::at(json, "api_token"));
    session.user = AppUser::fromJson(J::at(json, "user"));
    session.school = AppSchool::fromJson(J::at(json, "school"));
    session.features = AppFeatures::fromJson(J::at(json, "features"));
    return session;
}

MenuLink MenuLink::fromJson(const Json &raw)
{
    const Json json = objectOrEmpty(raw);
    MenuLink link;
    link.key = J::str(J::at(json, "key"));
    link.title = J::str(J::at(json, "title"));
    link.subtitle = J::str(J::at(json, "subtitle"));
    link.icon = J::str(J::at(json, "icon"), QStringLiteral("link"));
    link.url = J::str(J::at(json, "url"));
    link.open = J::str(J::at(json, "open"), QStringLiteral("browser"));
    return link;
}

} // namespace velk
