#pragma once

#include "models/bundles.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velk
{

// The keys of the provider families. Keys built apart with equal values
// address one provider: equality and hashing cover every field.

/// The student's attendance filter: gdid 0 is every course; an empty date is no bound.
struct AttendanceFilter {
    Q_GADGET
    QML_VALUE_TYPE(attendanceFilter)
    Q_PROPERTY(qint64 gdid MEMBER gdid)
    Q_PROPERTY(QString from MEMBER from)
    Q_PROPERTY(QString to MEMBER to)
public:
    qint64 gdid = 0;
    QString from;
    QString to;
    bool operator==(const AttendanceFilter &) const = default;
};

/// The staff's case list: studentId 0 is every student of the class.
struct DisciplinaryQuery {
    Q_GADGET
    QML_VALUE_TYPE(disciplinaryQuery)
    Q_PROPERTY(qint64 classId MEMBER classId)
    Q_PROPERTY(qint64 studentId MEMBER studentId)
public:
    qint64 classId = 0;
    qint64 studentId = 0;
    bool operator==(const DisciplinaryQuery &) const = default;
};

/// One student's grades in one teaching group.
struct StudentCourseKey {
    Q_GADGET
    QML_VALUE_TYPE(studentCourseKey)
    Q_PROPERTY(qint64 gdid MEMBER gdid)
    Q_PROPERTY(qint64 studentId MEMBER studentId)
public:
    qint64 gdid = 0;
    qint64 studentId = 0;
    bool operator==(const StudentCourseKey &) const = default;
};

inline size_t qHash(const AttendanceFilter &k, size_t seed = 0)
{
    return qHashMulti(seed, k.gdid, k.from, k.to);
}
inline size_t qHash(const DisciplinaryQuery &k, size_t seed = 0)
{
    return qHashMulti(seed, k.classId, k.studentId);
}
inline size_t qHash(const StudentCourseKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.gdid, k.studentId);
}

/// Hashes a key for the standard containers through its qHash.
struct ProviderKeyHash {
    template <typename K> size_t operator()(const K &key) const
    {
        using ::qHash; // the plain numbers' and texts' overloads
        return qHash(key, 0);
    }
};

} // namespace velk
