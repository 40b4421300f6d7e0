#include "core/widgets/media/imagezoom.h"
#include "core/widgets/media/networkimages.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

TEST(NetworkImages, OnlyWebAddressesLoad)
{
    struct Row {
        const char *address;
        const char *expected;
    };
    const Row rows[] = {
        { "https://school.example/media/a.jpg", "https://school.example/media/a.jpg" },
        { "  http://school.example/a.png  ", "http://school.example/a.png" },
        { "HTTPS://school.example/a.png", "https://school.example/a.png" },
        { "", "" },
        { "   ", "" },
        { "file:///etc/passwd", "" },
        { "qrc:/brands/velk/icon.png", "" },
        { "/media/a.jpg", "" },
        { "media/a.jpg", "" },
        { "http:///nohost.png", "" },
        { "ftp://school.example/a.png", "" },
        { "data:image/png;base64,AAAA", "" },
    };
    for (const Row &row : rows)
        EXPECT_EQ(networkImageUrl(QString::fromUtf8(row.address)).toString(), QString::fromUtf8(row.expected)) << row.address;
}

TEST(NetworkImages, ManagersCacheOnDiskAndStayOnTheirOrigin)
{
    school::SchoolServer server;
    school::SchoolServer elsewhere;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(elsewhere.start());
    server.setGet("/pic.svg", school::Reply::raw(200, "image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg'/>").header("Cache-Control", "max-age=600"));
    server.setGet("/away.svg", school::Reply::redirect(elsewhere.baseUrl().resolved(QUrl("pic.svg")).toString()));
    server.setGet("/here.svg", school::Reply::redirect(server.baseUrl().resolved(QUrl("pic.svg")).toString()));
    elsewhere.setGet("/pic.svg", school::Reply::raw(200, "image/svg+xml", "<svg/>"));

    QTemporaryDir dir;
    NetworkImageFactory factory(dir.path() + "/images", 1024 * 1024);
    QObject owner;
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(&owner));
    auto *cache = qobject_cast<QNetworkDiskCache *>(manager->cache());
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->maximumCacheSize(), 1024 * 1024);
    EXPECT_TRUE(cache->cacheDirectory().startsWith(dir.path() + "/images/"));
    // A second manager (another loader thread) keeps a folder of its own.
    std::unique_ptr<QNetworkAccessManager> second(factory.create(&owner));
    EXPECT_NE(qobject_cast<QNetworkDiskCache *>(second->cache())->cacheDirectory(), cache->cacheDirectory());

    const auto get = [&](const QString &path) {
        QNetworkReply *reply = manager->get(QNetworkRequest(server.baseUrl().resolved(QUrl(path))));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        return std::unique_ptr<QNetworkReply>(reply);
    };
    auto first = get("pic.svg");
    EXPECT_EQ(first->error(), QNetworkReply::NoError);
    EXPECT_FALSE(first->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    auto again = get("pic.svg");
    EXPECT_EQ(again->readAll(), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_TRUE(again->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_GT(cache->cacheSize(), 0);

    // A redirect within the school's server is followed, one elsewhere is not.
    auto here = get("here.svg");
    EXPECT_EQ(here->error(), QNetworkReply::NoError);
    auto away = get("away.svg");
    EXPECT_NE(away->error(), QNetworkReply::NoError);
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST(ImageZoom, ScaleStaysBetweenItsBoundsAndKeepsThePointInPlace)
{
    ImageZoom zoom;
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
    struct Row {
        qreal start;
        qreal factor;
        qreal expected;
    };
    const Row rows[] = {
        { 1.0, 2.0, 2.0 },
        { 4.0, 2.0, 5.0 },
        { 1.0, 0.5, 0.8 },
        { 0.8, 0.9, 0.8 },
        { 5.0, 1.2, 5.0 },
    };
    for (const Row &row : rows) {
        zoom.setScale(row.start);
        zoom.zoomAt(row.factor, {}, {});
        EXPECT_DOUBLE_EQ(zoom.scale(), row.expected) << row.start << " × " << row.factor;
    }

    // The content point under the pointer stays under it.
    zoom.setScale(1.0);
    const QPointF point(100, 50);
    const QPointF content = zoom.zoomAt(2.0, point, QPointF(0, 0));
    EXPECT_EQ(content, QPointF(100, 50));
    // At a bound nothing moves.
    zoom.setScale(5.0);
    EXPECT_EQ(zoom.zoomAt(2.0, point, QPointF(30, 40)), QPointF(30, 40));

    // A wheel notch is 1.2; a double click goes to 2.5 and back to 1.
    zoom.setScale(1.0);
    zoom.wheelAt(120, {}, {});
    EXPECT_NEAR(zoom.scale(), 1.2, 1e-9);
    zoom.wheelAt(-240, {}, {});
    EXPECT_NEAR(zoom.scale(), 0.8333333, 1e-6);
    zoom.setScale(1.0);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 2.5);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
    zoom.setScale(0.9);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
}
