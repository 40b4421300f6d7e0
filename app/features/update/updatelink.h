#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velk
{

/// Opens the update address outside the application, in the system's
/// default application for it.
class UpdateLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static const QString invalidText;
    static const QString noBrowserText;

    using Opener = std::function<bool(const QUrl &)>;

    explicit UpdateLink(QObject *parent = nullptr);

    /// Tests replace the system's opener.
    void setOpener(Opener opener) { m_opener = std::move(opener); }

    /// "" when the address was handed over, else the error text to show.
    Q_INVOKABLE QString open(const QString &url) const;

    /// The address to open, or an invalid URL when it cannot be opened:
    /// empty, unparsable or without a scheme.
    static QUrl parse(const QString &url);

private:
    Opener m_opener;
};

} // namespace velk
