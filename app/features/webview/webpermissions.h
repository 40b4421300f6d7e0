#pragma once

#include "core/brand/brandconfig.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace velk
{

enum class WebPermission { Camera, Microphone, Location };

namespace WebTexts
{
/// The question before a page may use the camera, microphone or location.
QString permissionTitle(WebPermission permission);
QString permissionQuestion(WebPermission permission, const QString &host);
QString permissionAllow();
QString permissionDeny();
} // namespace WebTexts

/// Decides a page's request for camera, microphone or location. Only the
/// main frame of an http(s) page on one of the brand's hosts may have them,
/// and only after the user agreed; sub-frames and foreign pages never do.
/// The user's answers are kept per origin and permission for the view's life.
class WebPermissionPolicy
{
public:
    enum class Decision { Grant, Deny, Ask };

    explicit WebPermissionPolicy(BrandConfig brand = BrandRegistry::active());

    /// The permissions behind a device request: camera first, then microphone.
    static QList<WebPermission> devicePermissions(bool camera, bool microphone);
    /// scheme://host[:port], lower-cased; empty for an address that is no origin.
    static QString originKey(const QUrl &origin);

    /// Whether a page of `origin` in that frame may be asked about at all.
    bool mayRequest(const QUrl &origin, bool mainFrame) const;
    /// Grant when every permission was agreed to, Deny when the page may not
    /// have them or one was refused, Ask while one is unanswered.
    Decision decide(const QUrl &origin, bool mainFrame, const QList<WebPermission> &permissions) const;
    /// The permissions still to ask the user about, in order.
    QList<WebPermission> unanswered(const QUrl &origin, const QList<WebPermission> &permissions) const;
    /// The user's answer. Ignored for an origin that may not be asked.
    void remember(const QUrl &origin, WebPermission permission, bool agreed);

private:
    BrandConfig m_brand;
    QHash<QString, bool> m_answers;
};

/// The permission answers of one view and the loop that asks the user.
class WebPermissions : public QObject
{
    Q_OBJECT
public:
    explicit WebPermissions(QObject *parent = nullptr);

    /// The brand whose hosts may ask; forgets every answer.
    void setBrand(BrandConfig brand);

    /// Asks the user about one permission for a page: agreed, refused, or
    /// nothing when the question was dismissed.
    using Asker = std::function<QCoro::Task<std::optional<bool>>(WebPermission permission)>;
    /// A page's request for `permissions`: granted when every one was agreed
    /// to, now or earlier. Unanswered ones are asked in order and the
    /// answers kept; a dismissed question refuses only this request, and so
    /// does the end of this object while a question is open.
    QCoro::Task<bool> request(QUrl origin, bool mainFrame, QList<WebPermission> permissions, Asker ask);

    /// The permissions behind a native view's feature request, by the name
    /// of the engine's feature ("MediaAudioCapture", "MediaVideoCapture",
    /// "MediaAudioVideoCapture", "Geolocation"); none for any other feature.
    static QList<WebPermission> ofFeature(QByteArrayView feature);

private:
    WebPermissionPolicy m_policy;
};

} // namespace velk
