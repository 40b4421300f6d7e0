/*
 * Turns server image texts into checked web addresses and serves them to QML through an
 * asynchronous image provider. A request id is a base64url address. `requestImageResponse` makes a
 * response and queues its load onto a loader that lives on a thread of its own. The loader fetches
 * through one network manager, made when first needed, with a private disk cache. It then decodes
 * on a one-thread pool after checking the format and the size limits. The response keeps its
 * result under a mutex and says `finished`; a cancel sets a flag and queues an abort by the
 * response's number.
 */
#include "core/widgets/media/networkimages.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cmath>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcImages, "velk.images")

namespace velk
{

namespace
{

// Read, write and enter for the owner, nothing for group or others: mode 0700.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

/// `folder` and every folder below it: the owner's alone.
void keepPrivate(const QString &folder)
{
    QFile::setPermissions(folder, ownerOnly);
    // Hidden folders count, and the walk goes down every level, so folders the disk cache made are
    // narrowed too.
    QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (below.hasNext())
        QFile::setPermissions(below.next(), ownerOnly);
}

/// Makes `folder` with each level it adds for it the owner's alone.
void makePrivateFolder(const QString &folder)
{
    QDir().mkpath(folder);
    keepPrivate(folder);
}

bool isSecretHeader(const QByteArray &name)
{
    // Listed in lower case because the name is trimmed and lowercased before the lookup; HTTP
    // header names ignore case.
    static const QByteArray secret[]
        = { "set-cookie", "set-cookie2", "cookie", "authorization", "proxy-authorization", "www-authenticate", "proxy-authenticate" };
    const QByteArray lower = name.trimmed().toLower();
    return std::find(std::begin(secret), std::end(secret), lower) != std::end(secret);
}

} // namespace

QUrl networkImageUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The scheme check ignores case, so "HTTPS:" passes, while "file:", "qrc:" or an address
    // without a host gives an empty address.
    QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

QString imageLogName(const QUrl &url)
{
    // Scheme, user info, port, query and fragment are all left out.
    return url.host() + url.path();
}

QByteArray rasterFormatOf(const QByteArray &head)
{
    // Each check looks at a well-known signature; WEBP needs at least 12 bytes, since its marker
    // sits at bytes 8 to 11.
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

QSize decodedSize(const QSize &natural, const QSize &requested, const ServerImageLimits &limits)
{
    // An empty natural size comes back unchanged, which avoids dividing by zero below.
    if (natural.isEmpty())
        return natural;
    const qreal w = natural.width();
    const qreal h = natural.height();
    qreal scale = 1;
    // Both sides asked: the larger ratio, so the picture covers the element on both axes. Example:
    // 4000x2000 asked as 400x400 gives max(0.1, 0.2) = 0.2, so 800x400.
    if (requested.width() > 0 && requested.height() > 0)
        scale = std::max(requested.width() / w, requested.height() / h);
    else if (requested.width() > 0)
        scale = requested.width() / w;
    else if (requested.height() > 0)
        scale = requested.height() / h;
    else
        scale = std::min<qreal>(1, limits.maxSide / std::max(w, h));
    // Never beyond the picture, never beyond the longest side allowed.
    scale = std::min({ scale, qreal(1), limits.maxSide * 2 / std::max(w, h) });
    // Rounding up keeps the size covering, and the floor of 1 keeps a very thin picture at least
    // one pixel across.
    return QSize(std::max(1, int(std::ceil(w * scale))), std::max(1, int(std::ceil(h * scale))));
}

QImage decodeServerImage(const QByteArray &bytes, const QSize &requested, QString *why, const ServerImageLimits &limits)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return QImage();
    };
    // Sixteen bytes are enough for every signature checked.
    const QByteArray format = rasterFormatOf(bytes.left(16));
    if (format.isEmpty())
        return fail(QStringLiteral("not a raster picture"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The reader is held to the sniffed format, so no other plugin takes over; auto transform
    // applies the picture's stated orientation.
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    // The size comes from the header, before any pixel is decoded.
    const QSize natural = reader.size();
    if (natural.isEmpty())
        return fail(QStringLiteral("no picture size: ") + reader.errorString());
    // Multiplied in 64 bits so two large sides cannot overflow. By default 8000x8000 passes and
    // 8001x8000 is refused.
    if (qint64(natural.width()) * natural.height() > limits.maxPixels)
        return fail(QStringLiteral("picture of %1 x %2 is too large").arg(natural.width()).arg(natural.height()));
    const QSize size = decodedSize(natural, requested, limits);
    // The reader scales while decoding, so the plugin can decode straight at the smaller size
    // where it supports that.
    if (size != natural)
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("cannot decode: ") + reader.errorString());
    return image;
}

ServerImageCache::ServerImageCache(const QString &folder, qint64 maxBytes, QObject *parent)
    : QNetworkDiskCache(parent)
{
    // The folder is made and narrowed before the base class is pointed at it.
    makePrivateFolder(folder);
    setCacheDirectory(folder);
    setMaximumCacheSize(maxBytes);
    // The cache lays out its own folders below; they are the user's alone too.
    keepPrivate(folder);
}

QNetworkCacheMetaData ServerImageCache::withoutSecrets(QNetworkCacheMetaData metaData)
{
    // Every other header keeps its place and spelling, and duplicates of a kept header all stay.
    QNetworkCacheMetaData::RawHeaderList kept;
    for (const auto &header : metaData.rawHeaders()) {
        if (!isSecretHeader(header.first))
            kept.append(header);
    }
    metaData.setRawHeaders(kept);
    return metaData;
}

// Metadata reaches disk through prepare when an entry is written and through updateMetaData when
// it is refreshed; both strip the same headers.
QIODevice *ServerImageCache::prepare(const QNetworkCacheMetaData &metaData)
{
    return QNetworkDiskCache::prepare(withoutSecrets(metaData));
}

void ServerImageCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    QNetworkDiskCache::updateMetaData(withoutSecrets(metaData));
}

// ---- The loader -----------------------------------------------------------

namespace
{

/// One picture on its way to an element. The engine keeps it until it has
/// said `finished`, whatever happened to the element meanwhile.
class ServerImageResponse : public QQuickImageResponse
{
public:
    // The loader finds its reply by this number, so it never needs a pointer the engine may
    // already have deleted.
    explicit ServerImageResponse(quint64 id)
        : m_id(id)
    {
    }

    QQuickTextureFactory *textureFactory() const override
    {
        const QMutexLocker lock(&m_mutex);
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override
    {
        const QMutexLocker lock(&m_mutex);
        return m_error;
    }
    void cancel() override;

    /// Once, from the loader's threads.
    void finish(QImage image, QString error)
    {
        {
            // The lock is released before the signal, so receivers can read the image and the
            // error without waiting on it.
            const QMutexLocker lock(&m_mutex);
            m_image = std::move(image);
            m_error = std::move(error);
        }
        Q_EMIT finished();
    }

    quint64 id() const { return m_id; }
    bool isCancelled() const { return m_cancelled; }
    // Set by the provider right after construction; cancel queues its abort onto this object's
    // thread.
    ServerImageLoader *loader = nullptr;

private:
    const quint64 m_id;
    // Atomic because cancel sets it on the engine's side while load and the decoding task read it
    // on other threads.
    std::atomic<bool> m_cancelled { false };
    mutable QMutex m_mutex;
    QImage m_image;
    QString m_error;
};

} // namespace

/// Lives on the provider's thread: fetches, then hands the bytes to a
/// decoding thread. One decoding at a time bounds what a page of large
/// pictures holds at once.
class ServerImageLoader : public QObject
{
public:
    ServerImageLoader(QString cacheDir, qint64 maxCacheBytes, ServerImageLimits limits)
        : m_cacheDir(std::move(cacheDir))
        , m_maxCacheBytes(maxCacheBytes)
        , m_limits(limits)
    {
        m_decoding.setMaxThreadCount(1);
    }

    // Blocks until every queued and running decoding is done before the members are destroyed.
    ~ServerImageLoader() override { m_decoding.waitForDone(); }

    void load(ServerImageResponse *response, const QUrl &url, const QSize &requested)
    {
        // A cancel that came before this queued load still gets a finish.
        if (response->isCancelled()) {
            response->finish({}, QStringLiteral("cancelled"));
            return;
        }
        QNetworkRequest request(url);
        // A cached copy is used even when stale; the network is asked only when none is kept.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        // Thirty seconds with no data transferred aborts the reply, which then finishes with an
        // error.
        request.setTransferTimeout(30000);
        QNetworkReply *reply = manager().get(request);
        const quint64 id = response->id();
        m_running[id] = reply;
        // Checks the announced total as well as the bytes received, so a large announced length is
        // aborted before its body arrives.
        connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply](qint64 received, qint64 total) {
            if (received > m_limits.maxBytes || total > m_limits.maxBytes)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, response, url, requested, id] {
            // Erased first, so a later abort for this id finds nothing; the reply is deleted only
            // after this handler returns.
            m_running.erase(id);
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A transport error or any status of 400 or more fails. The reason gives the status
            // when there is one, else the error code.
            if (reply->error() != QNetworkReply::NoError || status >= 400) {
                const QString why = reply->error() == QNetworkReply::OperationCanceledError
                    ? QStringLiteral("cancelled or too large")
                    : QStringLiteral("not loaded (%1)").arg(status ? status : int(reply->error()));
                // A cancelled response is not logged, but it is still finished.
                if (!response->isCancelled())
                    qCInfo(lcImages).noquote() << "picture" << imageLogName(url) << why;
                response->finish({}, why);
                return;
            }
            // The body and the limits are copied into the task, so it uses nothing of the loader.
            const QByteArray bytes = reply->readAll();
            const ServerImageLimits limits = m_limits;
            m_decoding.start([response, bytes, url, requested, limits] {
                if (response->isCancelled()) {
                    response->finish({}, QStringLiteral("cancelled"));
                    return;
                }
                QString why;
                QImage image = decodeServerImage(bytes, requested, &why, limits);
                if (image.isNull())
                    qCWarning(lcImages).noquote() << "picture" << imageLogName(url) << "refused:" << why;
                response->finish(std::move(image), why);
            });
        });
    }

    void abort(quint64 id)
    {
        // An unknown id or a reply already gone is ignored; an aborted reply still finishes its
        // response.
        const auto it = m_running.find(id);
        if (it != m_running.end() && it->second)
            it->second->abort();
    }

    void clearCache()
    {
        // Runs on the loader's thread, which owns the cache. Before the first fetch there is no
        // cache object, and the folder is made again only when manager creates one.
        if (m_cache)
            m_cache->clear();
        // Nothing fetched yet, or left by an earlier run: the folder goes too.
        QDir(m_cacheDir).removeRecursively();
        if (m_cache) {
            m_cache->setCacheDirectory(m_cacheDir);
            makePrivateFolder(m_cacheDir);
        }
    }

private:
    QNetworkAccessManager &manager()
    {
        // Made on first use on the loader's thread, as a child of the loader; the cache is a child
        // of the manager.
        if (!m_http) {
            m_http = new QNetworkAccessManager(this);
            // A server picture may redirect within its own site, never elsewhere.
            m_http->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
            m_cache = new ServerImageCache(m_cacheDir, m_maxCacheBytes, m_http);
            m_http->setCache(m_cache);
        }
        return *m_http;
    }

    QString m_cacheDir;
    qint64 m_maxCacheBytes;
    ServerImageLimits m_limits;
    QNetworkAccessManager *m_http = nullptr;
    ServerImageCache *m_cache = nullptr;
    // Only replies still in flight; an entry leaves when its reply finishes.
    std::unordered_map<quint64, QPointer<QNetworkReply>> m_running;
    QThreadPool m_decoding;
};

namespace
{

void ServerImageResponse::cancel()
{
    // Set before the abort is queued, so a load or decoding task that has not started yet finishes
    // at once as "cancelled".
    m_cancelled = true;
    // The loader drops it by its number: once this has finished, the
    // engine may have deleted it.
    QMetaObject::invokeMethod(
        loader, [loader = loader, id = m_id] { loader->abort(id); }, Qt::QueuedConnection);
}

// Pre-incremented, so the first id is 1; one counter for every provider in the process.
std::atomic<quint64> nextResponse { 0 };

} // namespace

ServerImages::ServerImages(QString cacheDir, qint64 maxCacheBytes, ServerImageLimits limits)
    : m_cacheDir(cacheDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images") : std::move(cacheDir))
    , m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("velk-images"));
    m_loader = new ServerImageLoader(m_cacheDir, maxCacheBytes, limits);
    // The loader lives on this thread and is deleted there once the thread's loop ends.
    m_loader->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_loader, &QObject::deleteLater);
    m_thread->start();
}

ServerImages::~ServerImages()
{
    // Stops the loop and waits, so the loader and its work are gone before the provider.
    m_thread->quit();
    m_thread->wait();
}

QQuickImageResponse *ServerImages::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto *response = new ServerImageResponse(++nextResponse);
    response->loader = m_loader;
    // The id is the address as base64url, the way `source` builds it; anything else yields an
    // empty address.
    const QUrl url = networkImageUrl(QString::fromUtf8(QByteArray::fromBase64(id.toLatin1(), QByteArray::Base64UrlEncoding)));
    if (url.isEmpty()) {
        // Said later: the engine listens only once it has the response.
        QMetaObject::invokeMethod(
            m_loader, [response] { response->finish({}, QStringLiteral("not a web address")); }, Qt::QueuedConnection);
        return response;
    }
    // Queued, so this call returns to the engine at once.
    QMetaObject::invokeMethod(
        m_loader, [loader = m_loader, response, url, requestedSize] { loader->load(response, url, requestedSize); }, Qt::QueuedConnection);
    return response;
}

void ServerImages::clearCache()
{
    // Queued like the loads, so the cache is only touched on the loader's thread, after the loads
    // queued before it.
    QMetaObject::invokeMethod(
        m_loader, [loader = m_loader] { loader->clearCache(); }, Qt::QueuedConnection);
}

namespace
{

// The engine does not own its network factory: this child of the engine does.
class FactoryHolder : public QObject
{
public:
    explicit FactoryHolder(QQmlEngine &engine)
        : QObject(&engine)
    {
        // The factory lives as long as this child of the engine.
        engine.setNetworkAccessManagerFactory(&m_factory);
    }

private:
    NetworkAccessFactory m_factory;
};

} // namespace

ServerImages *ServerImages::install(QQmlEngine &engine, QString cacheDir, qint64 maxCacheBytes)
{
    // The factory is set first; the engine owns the provider once it has been added.
    new FactoryHolder(engine);
    auto *images = new ServerImages(std::move(cacheDir), maxCacheBytes);
    engine.addImageProvider(QString::fromLatin1(providerId), images);
    return images;
}

ServerImages *ServerImages::of(QQmlEngine *engine)
{
    // Null when no "server" provider is installed or it is of another type.
    return engine ? dynamic_cast<ServerImages *>(engine->imageProvider(QString::fromLatin1(providerId))) : nullptr;
}

QNetworkAccessManager *NetworkAccessFactory::create(QObject *parent)
{
    // No cache is set on these managers; only the redirect rule is changed.
    auto *manager = new QNetworkAccessManager(parent);
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    return manager;
}

QUrl NetworkImages::source(const QString &address) const
{
    const QUrl url = networkImageUrl(address);
    if (url.isEmpty())
        return {};
    // Base64url without padding keeps slashes, queries and percent signs inside one path segment,
    // which `requestImageResponse` decodes again.
    return QUrl(QStringLiteral("image://%1/").arg(QLatin1String(ServerImages::providerId))
        + QString::fromLatin1(url.toEncoded().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
}

} // namespace velk
