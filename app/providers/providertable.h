/*
 * Lists every data provider once, as X-macro rows grouped into five area tables that
 * VELK_DATA_PROVIDERS chains together. A consumer defines X to expand each row into what it needs.
 * The DataProviders header expands the rows once into a `member##Provider()` accessor and once
 * into a `Family<Key>` member, so adding a row adds both with no other edit to that class. The Key
 * column sets the type the family is keyed on, and so the key type its body builder must accept.
 * Rows keyed by NoKey all use noBody.
 */
#pragma once

// The data providers, one table per area: each row names a provider once.
//   X(member, Key, script, action, body, parse)
// `member` gives the C++ accessor (`member##Provider()`) and the QML name
// ("memberProvider"); `body` builds the request body from the key; `parse`
// turns the reply's data into the published QVariant. The bodies and
// parsers are the functions of dataproviders.cpp.

#define VELK_DASHBOARD_PROVIDERS(X)                                                                                                                            \
    X(dashboard, NoKey, "dashboard.php", "index", noBody, whole<DashboardData>)                                                                                \
    X(notifications, NoKey, "dashboard.php", "notifications", noBody, itemsOf<NotificationItem>)                                                               \
    X(profile, NoKey, "settings.php", "profile", noBody, whole<ProfileData>)

// Notes inside a table must be block comments. Backslash continuations are spliced before comments
// are removed, so a line comment would swallow the rest of the macro. Each row is its own family,
// so rows that share a parser, such as the three GroupsBundle rows, still hold separate fetched
// data. gradeBatchDetail is keyed by a QString group id. studentCourseGrades is keyed by
// StudentCourseKey, so one gdid together with one studentId addresses one member.
#define VELK_GRADES_PROVIDERS(X)                                                                                                                               \
    X(studentGrades, NoKey, "grades.php", "student_overview", noBody, whole<StudentGradesData>)                                                                \
    X(courseDetail, qint64, "grades.php", "student_course", gdidBody, whole<CourseDetailData>)                                                                 \
    X(teacherGradeGroups, NoKey, "grades.php", "teacher_groups", noBody, whole<GroupsBundle>)                                                                  \
    X(teacherGroupStudents, qint64, "grades.php", "teacher_students", gdidBody, whole<TeacherGroupData>)                                                       \
    X(recentGrades, qint64, "grades.php", "teacher_recent", gdidBody, itemsOf<RecentGrade>)                                                                    \
    X(classSheet, qint64, "grades.php", "class_sheet", gdidBody, whole<ClassSheetData>)                                                                        \
    /* key 0: every group */                                                                                                                                   \
    X(gradeBatches, qint64, "grades.php", "batches", optionalGdidBody, itemsOf<GradeBatch>)                                                                    \
    X(gradeBatchDetail, QString, "grades.php", "batch_detail", groupIdBody, whole<BatchDetailData>)                                                            \
    X(studentCourseGrades, StudentCourseKey, "grades.php", "student_course_grades", studentCourseBody, whole<StudentCourseGrades>)

// studentAttendance is keyed by the whole AttendanceFilter, so two filters with equal gdid, from
// and to share one member. sessionDetail has a qint64 key like its neighbours but builds its body
// with atdBody rather than gdidBody.
#define VELK_ATTENDANCE_PROVIDERS(X)                                                                                                                           \
    X(studentAttendance, AttendanceFilter, "attendance.php", "student_list", studentAttendanceBodyOf, whole<StudentAttendanceData>)                            \
    X(teacherAttendanceGroups, NoKey, "attendance.php", "teacher_groups", noBody, whole<GroupsBundle>)                                                         \
    X(teacherAttendanceStudents, qint64, "attendance.php", "teacher_students", gdidBody, whole<TeacherAttendanceData>)                                         \
    X(attendanceSessions, qint64, "attendance.php", "teacher_sessions", gdidBody, itemsOf<AttendanceSession>)                                                  \
    X(sessionDetail, qint64, "attendance.php", "session_detail", atdBody, whole<SessionDetailData>)

// The block note above applies to studentClassroom only. teacherClassroom goes through gdidBody,
// not optionalGdidBody.
#define VELK_CLASSROOM_PROVIDERS(X)                                                                                                                            \
    /* key 0: every course */                                                                                                                                  \
    X(studentClassroom, qint64, "classroom.php", "student_list", optionalGdidBody, whole<StudentClassroomData>)                                                \
    X(teacherClassroom, qint64, "classroom.php", "teacher_list", gdidBody, whole<TeacherClassroomData>)                                                        \
    X(classroomGroups, NoKey, "classroom.php", "teacher_groups", noBody, whole<GroupsBundle>)

// The last three rows parse with their own option parsers instead of whole or itemsOf.
// disciplinaryStudents sends its qint64 key through classIdBody.
#define VELK_DISCIPLINARY_PROVIDERS(X)                                                                                                                         \
    X(studentDisciplinary, NoKey, "disciplinary.php", "student_list", noBody, whole<StudentDisciplinaryData>)                                                  \
    X(disciplinaryList, DisciplinaryQuery, "disciplinary.php", "list", disciplinaryListBodyOf, itemsOf<DisciplinaryItem>)                                      \
    X(disciplinaryClasses, NoKey, "disciplinary.php", "classes", noBody, classOptions)                                                                         \
    X(disciplinaryCauses, NoKey, "disciplinary.php", "causes", noBody, causeOptions)                                                                           \
    X(disciplinaryStudents, qint64, "disciplinary.php", "class_students", classIdBody, studentOptions)

// The areas expand in this order, and so do the rows within each table.
#define VELK_DATA_PROVIDERS(X)                                                                                                                                 \
    VELK_DASHBOARD_PROVIDERS(X)                                                                                                                                \
    VELK_GRADES_PROVIDERS(X)                                                                                                                                   \
    VELK_ATTENDANCE_PROVIDERS(X)                                                                                                                               \
    VELK_CLASSROOM_PROVIDERS(X)                                                                                                                                \
    VELK_DISCIPLINARY_PROVIDERS(X)
