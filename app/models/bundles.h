#pragma once

#include "core/network/json.h"
#include "models/disciplinary.h"
#include "models/session.h"
#include "models/shared.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

// The bundles: replies that carry several parts no single record covers.

/// The settings page's profile: the user's own fields, the school's name
/// and the menu links.
struct ProfileData {
    Q_GADGET
    QML_VALUE_TYPE(profileData)
    Q_PROPERTY(QString melicode MEMBER melicode CONSTANT)
    Q_PROPERTY(QString mobile MEMBER mobile CONSTANT)
    Q_PROPERTY(QString roleLabel MEMBER roleLabel CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
    Q_PROPERTY(QString schoolName MEMBER schoolName CONSTANT)
    Q_PROPERTY(QList<velk::MenuLink> menu MEMBER menu CONSTANT)
public:
    /// The national identity number.
    QString melicode;
    QString mobile;
    QString roleLabel;
    QString className;
    QString schoolName;
    QList<MenuLink> menu;
    static ProfileData fromJson(const Json &data);
};

/// A student's disciplinary records and their counts.
struct StudentDisciplinaryData {
    Q_GADGET
    QML_VALUE_TYPE(studentDisciplinaryData)
    Q_PROPERTY(QList<velk::DisciplinaryItem> items MEMBER items CONSTANT)
    Q_PROPERTY(velk::DisciplinarySummary summary MEMBER summary CONSTANT)
public:
    QList<DisciplinaryItem> items;
    DisciplinarySummary summary;
    static StudentDisciplinaryData fromJson(const Json &data);
};

} // namespace velk
