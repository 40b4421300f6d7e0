#include "core/widgets/media/networkimages.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

#include <memory>

namespace velk
{

NetworkImageFactory::NetworkImageFactory(QString cacheDir, qint64 maxCacheBytes)
    : m_cacheDir(cacheDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images") : std::move(cacheDir))
    , m_maxBytes(maxCacheBytes)
{
}

QNetworkAccessManager *NetworkImageFactory::create(QObject *parent)
{
    // Called on the engine's loader threads: everything here is per manager.
    auto *manager = new QNetworkAccessManager(parent);
    // A server image may redirect within its own site, never elsewhere.
    manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // Managers of different threads never share a folder: the disk cache
    // expects to be the only one writing to its own.
    const QString dir = m_cacheDir + QLatin1Char('/') + QString::number(m_created.fetch_add(1));
    auto *cache = new QNetworkDiskCache(manager);
    QDir().mkpath(dir);
    cache->setCacheDirectory(dir);
    cache->setMaximumCacheSize(m_maxBytes);
    manager->setCache(cache);
    return manager;
}

namespace
{

// The engine does not own its factory: this child of the engine does.
class FactoryHolder : public QObject
{
public:
    FactoryHolder(QQmlEngine &engine, std::unique_ptr<NetworkImageFactory> factory)
        : QObject(&engine)
        , m_factory(std::move(factory))
    {
        engine.setNetworkAccessManagerFactory(m_factory.get());
    }

private:
    std::unique_ptr<NetworkImageFactory> m_factory;
};

} // namespace

void NetworkImageFactory::install(QQmlEngine &engine, QString cacheDir, qint64 maxCacheBytes)
{
    new FactoryHolder(engine, std::make_unique<NetworkImageFactory>(std::move(cacheDir), maxCacheBytes));
}

QUrl networkImageUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

} // namespace velk
