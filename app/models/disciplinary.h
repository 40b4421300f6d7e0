#pragma once

#include "core/network/json.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// One disciplinary case; `canEdit` says whether the signed-in user may edit and delete it.
struct DisciplinaryItem {
    Q_GADGET
    QML_VALUE_TYPE(disciplinaryItem)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 studentId MEMBER studentId CONSTANT)
    Q_PROPERTY(QString studentName MEMBER studentName CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(qint64 causeId MEMBER causeId CONSTANT)
    Q_PROPERTY(QString causeName MEMBER causeName CONSTANT)
    Q_PROPERTY(QString teacherName MEMBER teacherName CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool canEdit MEMBER canEdit CONSTANT)
public:
    qint64 id = 0;
    qint64 studentId = 0;
    QString studentName;
    QString title;
    QString description;
    qint64 causeId = 0;
    QString causeName;
    QString teacherName;
    QString date;
    bool canEdit = false;

    static DisciplinaryItem fromJson(const Json &json);
    bool operator==(const DisciplinaryItem &) const = default;
};

/// A cause of a case; `id` is sent as `cause_id`.
struct CauseOption {
    Q_GADGET
    QML_VALUE_TYPE(causeOption)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    qint64 id = 0;
    QString name;

    static CauseOption fromJson(const Json &json);
    bool operator==(const CauseOption &) const = default;
};

/// A student's case counts: all of them and those of the last month.
struct DisciplinarySummary {
    Q_GADGET
    QML_VALUE_TYPE(disciplinarySummary)
    Q_PROPERTY(qint64 total MEMBER total CONSTANT)
    Q_PROPERTY(qint64 lastMonth MEMBER lastMonth CONSTANT)
public:
    qint64 total = 0;
    qint64 lastMonth = 0;

    static DisciplinarySummary fromJson(const Json &json);
    bool operator==(const DisciplinarySummary &) const = default;
};

} // namespace velk
