#pragma once

#include "core/utils/externallinks.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velk
{

/// Opens the update address outside the application, in the system's
/// default application for it. The address comes from the server, so only
/// http and https leave: a forced update's one button must not start the
/// desktop's handler of file:, smb: or a custom scheme.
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
    ~UpdateLink() override;

    /// Tests replace the system's opener.
    void setOpener(Opener opener);

    /// "" when the address was handed over, else the error text to show.
    Q_INVOKABLE QString open(const QString &url) const;

private:
    class FunctionOpener;
    std::unique_ptr<FunctionOpener> m_opener;
};

} // namespace velk
