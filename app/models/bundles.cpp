/*
 * Reads the replies that combine several parts: the profile from its user and school objects plus
 * the top-level menu, and a student's disciplinary items with their summary.
 */
#include "models/bundles.h"

#include "models/reader.h"

namespace velk
{

ProfileData ProfileData::fromJson(const Json &data)
{
    // Reader only refers to its object: the maps must outlive it.
    const Json userPart = J::map(J::at(data, "user"));
    const Json schoolPart = J::map(J::at(data, "school"));
    const Reader user(userPart);
    const Reader school(schoolPart);
    ProfileData out;
    out.melicode = user.str("melicode");
    out.mobile = user.str("mobile");
    out.roleLabel = user.str("role_label");
    out.className = user.str("class_name");
    out.schoolName = school.str("name");
    out.menu = listOf<MenuLink>(J::at(data, "menu"));
    return out;
}

StudentDisciplinaryData StudentDisciplinaryData::fromJson(const Json &data)
{
    // Brace order follows the members' order: items first, then the summary read from the summary
    // object.
    return { listOf<DisciplinaryItem>(J::at(data, "items")), DisciplinarySummary::fromJson(J::map(J::at(data, "summary"))) };
}

} // namespace velk
