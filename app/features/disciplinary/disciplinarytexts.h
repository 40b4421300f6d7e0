#pragma once

#include "models/disciplinary.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// One entry of a case tile's menu: what it reads and what it answers.
struct CaseMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(caseMenuEntry)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label;
    QString value;
    bool operator==(const CaseMenuEntry &) const = default;
};

/// The rules of the case tile, shared by the student's list and the staff's
/// case management: its title, its second line, the cause pill and the menu.
class DisciplinaryTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The student's name when the tile names the student and the server
    /// sent one; else the cause; else the case's own title.
    Q_INVOKABLE static QString tileTitle(const velk::DisciplinaryItem &item, bool showStudent);
    /// "<date> • <teacher>", or the date alone without a teacher; both
    /// isolated, the line right to left.
    Q_INVOKABLE static QString tileSubtitle(const velk::DisciplinaryItem &item);
    /// The cause pill shows beside a student's name only (the title then
    /// names the student, the pill the cause).
    Q_INVOKABLE static bool showsCausePill(const velk::DisciplinaryItem &item, bool showStudent);
    /// "ویرایش" (edit) and "حذف" (delete), each only when the tile can do it, in that order.
    Q_INVOKABLE static QList<velk::CaseMenuEntry> menuEntries(bool canEdit, bool canDelete);
};

} // namespace velk
