#pragma once

#include "core/network/json.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// Who is signed in, as the server describes the user of a session.
struct AppUser {
    Q_GADGET
    QML_VALUE_TYPE(appUser)
    Q_PROPERTY(qint64 loginId MEMBER loginId)
    Q_PROPERTY(qint64 userId MEMBER userId)
    Q_PROPERTY(qint64 studentId MEMBER studentId)
    Q_PROPERTY(QString melicode MEMBER melicode)
    Q_PROPERTY(QString fullname MEMBER fullname)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(int userType MEMBER userType)
    Q_PROPERTY(QString roleLabel MEMBER roleLabel)
    Q_PROPERTY(bool isParent MEMBER isParent)
    Q_PROPERTY(bool isStudentSide MEMBER isStudentSide)
    Q_PROPERTY(bool isTeacher MEMBER isTeacher)
    Q_PROPERTY(bool isDeputy MEMBER isDeputy)
    Q_PROPERTY(QString className MEMBER className)
public:
    qint64 loginId = 0;
    qint64 userId = 0;
    qint64 studentId = 0;
    QString melicode;
    QString fullname;
    QString mobile;
    int userType = 0;
    QString roleLabel;
    bool isParent = false;
    bool isStudentSide = false;
    bool isTeacher = false;
    bool isDeputy = false;
    QString className;

    /// Never fails: a missing member takes its default; the default name is
    /// "کاربر " and the brand's display name.
    static AppUser fromJson(const Json &json);
    bool operator==(const AppUser &) const = default;
};

struct AppSchool {
    Q_GADGET
    QML_VALUE_TYPE(appSchool)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int ty MEMBER ty)
    Q_PROPERTY(QString plan MEMBER plan)
public:
    qint64 id = 0;
    QString name;
    /// The school's type code as the server sends it; kept, not used by the client.
    int ty = 1;
    QString plan = QStringLiteral("full");

    static AppSchool fromJson(const Json &json);
    bool operator==(const AppSchool &) const = default;
};

/// The school's switches; each is off unless the server turns it on.
struct AppFeatures {
    Q_GADGET
    QML_VALUE_TYPE(appFeatures)
    Q_PROPERTY(bool showAverageRank MEMBER showAverageRank)
    Q_PROPERTY(bool showTopStudents MEMBER showTopStudents)
    Q_PROPERTY(bool teacherGradeSms MEMBER teacherGradeSms)
    Q_PROPERTY(bool teacherCanDisciplinary MEMBER teacherCanDisciplinary)
    Q_PROPERTY(bool autoDisciplinaryOnAbsence MEMBER autoDisciplinaryOnAbsence)
    Q_PROPERTY(bool onlineClassOnly MEMBER onlineClassOnly)
public:
    bool showAverageRank = false;
    bool showTopStudents = false;
    bool teacherGradeSms = false;
    bool teacherCanDisciplinary = false;
    bool autoDisciplinaryOnAbsence = false;
    bool onlineClassOnly = false;

    static AppFeatures fromJson(const Json &json);
    bool operator==(const AppFeatures &) const = default;
};

/// The signed-in session as every sign-in and the profile refresh return it.
/// It is never stored on the machine.
struct AppSession {
    Q_GADGET
    QML_VALUE_TYPE(appSession)
    Q_PROPERTY(velk::AppUser user MEMBER user)
    Q_PROPERTY(velk::AppSchool school MEMBER school)
    Q_PROPERTY(velk::AppFeatures features MEMBER features)
public:
    /// Not a QML property: screens have no use for the bearer token.
    QString token;
    AppUser user;
    AppSchool school;
    AppFeatures features;

    /// `token`, when given, is used instead of the reply's `api_token`.
    static AppSession fromJson(const Json &json, const std::optional<QString> &token = std::nullopt);
};

/// Whether a text from the server may travel in a request header or an
/// address: it holds no control characters (CR and LF would end the header
/// and start one of the server's choosing; the others have no place in a
/// token or an address either).
bool isHeaderSafeText(const QString &text);

/// One server-given link of the account page.
struct MenuLink {
    Q_GADGET
    QML_VALUE_TYPE(menuLink)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString open MEMBER open)
public:
    QString key;
    QString title;
    QString subtitle;
    QString icon = QStringLiteral("link");
    QString url;
    QString open = QStringLiteral("browser");

    static MenuLink fromJson(const Json &json);
    bool operator==(const MenuLink &) const = default;
};

} // namespace velk
