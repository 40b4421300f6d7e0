#pragma once

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <atomic>

class QQmlEngine;

namespace velk
{

/// The network access of QML (every `Image` with a network source): one
/// factory per engine, whose managers share a bounded disk cache under the
/// user's cache folder and follow redirects only within the same origin.
class NetworkImageFactory : public QQmlNetworkAccessManagerFactory
{
public:
    /// `cacheDir` empty: "<user cache folder>/images".
    explicit NetworkImageFactory(QString cacheDir = {}, qint64 maxCacheBytes = defaultCacheBytes);

    QNetworkAccessManager *create(QObject *parent) override;

    const QString &cacheDir() const { return m_cacheDir; }
    qint64 maxCacheBytes() const { return m_maxBytes; }

    static constexpr qint64 defaultCacheBytes = qint64(64) * 1024 * 1024;

    /// Gives `engine` a factory, kept as long as the engine lives. Call it
    /// before the engine loads anything. A manager of `create` keeps its
    /// cache in a numbered folder under `cacheDir`, each bounded by `maxCacheBytes`.
    static void install(QQmlEngine &engine, QString cacheDir = {}, qint64 maxCacheBytes = defaultCacheBytes);

private:
    QString m_cacheDir;
    qint64 m_maxBytes;
    std::atomic<int> m_created { 0 };
};

/// The address a server-given image text stands for: a trimmed http or
/// https address with a host, else an empty address (the image then shows
/// its broken state). Local files, resources and other schemes never load.
QUrl networkImageUrl(const QString &address);

/// `networkImageUrl` for QML: `NetworkImages.url(text)`.
class NetworkImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QUrl url(const QString &address) const { return networkImageUrl(address); }
};

} // namespace velk
