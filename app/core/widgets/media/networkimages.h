#pragma once

#include <QByteArray>
#include <QImage>
#include <QNetworkDiskCache>
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QThread;

namespace velk
{

/// The address a server-given image text stands for: a trimmed http or
/// https address with a host, else an empty address (the image then shows
/// its broken state). Local files, resources and other schemes never load.
QUrl networkImageUrl(const QString &address);

/// What an image address may appear as in a log line: its host and path,
/// never its query (which may carry a token or a ticket).
QString imageLogName(const QUrl &url);

/// The raster formats a server picture may have, known by its first bytes
/// (never by its name or its content type): "png", "jpeg", "gif" or
/// "webp"; empty for anything else (an SVG, a page, a text).
QByteArray rasterFormatOf(const QByteArray &head);

/// The most a server picture may be, before and after decoding.
struct ServerImageLimits {
    /// Bytes read from the network.
    qint64 maxBytes = qint64(16) * 1024 * 1024;
    /// Pixels of the picture as its header states them: beyond, it is
    /// refused before anything is decoded (a small file may unpack to
    /// gigabytes).
    qint64 maxPixels = qint64(64) * 1000 * 1000;
    /// The longest side decoded when the element gives no size.
    int maxSide = 2048;
};

/// The size a picture of `natural` size is decoded at for an element that
/// asks `requested` (its shown size in device pixels): the smallest size
/// of the same proportions that covers the element, never larger than the
/// picture, each side at most `limits.maxSide` when nothing is asked.
QSize decodedSize(const QSize &natural, const QSize &requested, const ServerImageLimits &limits = {});

/// Decodes a server picture: a raster format by its first bytes, at
/// `decodedSize` of what is asked. A null image with `*why` (for the log)
/// when it is no raster picture, too large or broken.
QImage decodeServerImage(const QByteArray &bytes, const QSize &requested, QString *why, const ServerImageLimits &limits = {});

/// The disk cache of server pictures: a folder of the user's alone (0700),
/// and no cookie or authorisation header is ever written beside a picture.
class ServerImageCache : public QNetworkDiskCache
{
    Q_OBJECT
public:
    explicit ServerImageCache(const QString &folder, qint64 maxBytes, QObject *parent = nullptr);

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;

    /// `metaData` without the headers a cache must not keep.
    static QNetworkCacheMetaData withoutSecrets(QNetworkCacheMetaData metaData);
};

class ServerImageLoader;

/// Every server picture of QML goes through here (`NetworkImage` asks
/// "image://server/<address>"): fetched on a thread of its own through one
/// network manager with the bounded disk cache, redirects within the same
/// origin only, refused unless it is a raster picture by its content,
/// decoded off the window's thread at the size it is shown, and logged
/// with its host and path only.
class ServerImages : public QQuickAsyncImageProvider
{
public:
    static constexpr const char *providerId = "server";

    /// `cacheDir` empty: "<user cache folder>/images".
    explicit ServerImages(QString cacheDir = {}, qint64 maxCacheBytes = defaultCacheBytes, ServerImageLimits limits = {});
    ~ServerImages() override;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    const QString &cacheDir() const { return m_cacheDir; }
    /// Empties the disk cache (a sign-out, a forgotten account); returns at
    /// once, the files go on the loader's thread.
    void clearCache();

    static constexpr qint64 defaultCacheBytes = qint64(64) * 1024 * 1024;

    /// Gives `engine` the provider and a network access factory whose
    /// managers follow redirects only within the same origin. Call it before
    /// the engine loads anything. Returns the provider, which the engine owns.
    static ServerImages *install(QQmlEngine &engine, QString cacheDir = {}, qint64 maxCacheBytes = defaultCacheBytes);
    /// The provider installed for `engine`, or null.
    static ServerImages *of(QQmlEngine *engine);

private:
    QString m_cacheDir;
    std::unique_ptr<QThread> m_thread;
    ServerImageLoader *m_loader = nullptr;
};

/// The network access of QML apart from pictures: every manager follows
/// redirects only within the same origin, and keeps nothing on disk.
class NetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

/// `networkImageUrl` for QML: `NetworkImages.url(text)`, and
/// `NetworkImages.source(text)`, the address an Image loads it from.
class NetworkImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QUrl url(const QString &address) const { return networkImageUrl(address); }
    /// "image://server/..." for a web address, empty for anything else.
    Q_INVOKABLE QUrl source(const QString &address) const;
};

} // namespace velk
