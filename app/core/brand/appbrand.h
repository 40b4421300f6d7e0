#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

/// The active brand's names and logo for the start-up pages.
class AppBrand : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString splashLogo READ splashLogo CONSTANT)
    /// The sign-in page's title: "پلتفرم آموزش هوشمند <name>".
    Q_PROPERTY(QString platformTitle READ platformTitle CONSTANT)
    /// The line under the sign-in card: "<name> • <tagline>".
    Q_PROPERTY(QString signature READ signature CONSTANT)

public:
    using QObject::QObject;
    QString displayName() const;
    QString tagline() const;
    /// The white logo as a resource address.
    QString splashLogo() const;
    QString platformTitle() const;
    QString signature() const;
};

} // namespace velk
