/*
 * Tests RoleSwitch's rule for showing the teaching side and the change signal it emits as the
 * session and student flag are set.
 */
#include "core/widgets/basics/roleswitch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velk;

TEST(RoleSwitch, TheTeachingSideOnlyForASessionOffTheStudentSide)
{
    struct Row {
        const char *tag;
        bool hasSession;
        bool studentSide;
        bool teacherSide;
    };
    const Row rows[] = {
        { "no session shows the student's page", false, false, false },
        { "no session, student flag", false, true, false },
        { "a student", true, true, false },
        { "a teacher, a deputy, staff", true, false, true },
    };
    // teacherSideFor is true only with a session that is not on the student side.
    for (const Row &r : rows)
        EXPECT_EQ(RoleSwitch::teacherSideFor(r.hasSession, r.studentSide), r.teacherSide) << r.tag;
}

TEST(RoleSwitch, FollowsTheSessionItIsGiven)
{
    RoleSwitch rule;
    QSignalSpy changed(&rule, &RoleSwitch::changed);
    EXPECT_FALSE(rule.teacherSide());
    rule.setHasSession(true);
    EXPECT_TRUE(rule.teacherSide());
    rule.setStudentSide(true); // an account switch to a student
    EXPECT_FALSE(rule.teacherSide());
    // Setting the same value again emits nothing, so only the two real changes are counted.
    rule.setStudentSide(true);
    EXPECT_EQ(changed.size(), 2);
}
