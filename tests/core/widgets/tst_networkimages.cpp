/*
 * Tests the media helpers behind the picture screens. networkImageUrl decides which addresses may
 * be fetched. rasterFormatOf, decodedSize and decodeServerImage judge downloaded bytes and shrink
 * them. ServerImages serves pictures to QML through an image provider with a disk cache, and
 * ImageZoom keeps a zoom scale within bounds. The helpers in the anonymous namespace build the
 * input: png makes real picture bytes, crc32 lets a test rewrite a PNG header that still passes
 * its checksum, load runs one request through the provider as an Image element would, and
 * LogCapture records log lines while it lives.
 */
#include "core/widgets/media/imagezoom.h"
#include "core/widgets/media/networkimages.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include "media.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

// Each row pairs an address with the URL expected back, where an empty string means refused. The
// rows show surrounding spaces trimmed and the scheme lowercased, while other schemes, relative
// paths and host-less addresses are refused.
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

namespace
{

// Encodes a solid-colour RGB32 image as PNG, so tests feed the provider real bytes whose decoded
// size they can predict.
QByteArray png(int width, int height, QColor color = QColor(0x2f, 0x5b, 0xea))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// CRC-32 as PNG chunks carry it.
quint32 crc32(const QByteArray &bytes)
{
    // Bitwise reflected CRC: it starts at all ones, folds in each byte low bit first, and the
    // result is inverted on return.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The value 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Result of one provider request: on failure the image stays null and error holds the response's
// message.
struct Loaded {
    QImage image;
    QString error;
};

/// One picture through the provider, as an Image element asks it.
Loaded load(ServerImages &images, const QUrl &url, QSize requested = QSize(300, 170))
{
    const QString id = NetworkImages().source(url.toString()).toString().mid(QStringLiteral("image://server/").size());
    std::unique_ptr<QQuickImageResponse> response(images.requestImageResponse(id, requested));
    bool finished = false;
    QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { finished = true; });
    // EXPECT rather than ASSERT: a timeout records a failure, but the response is still read.
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    Loaded out;
    out.error = response->errorString();
    // The factory is held in a unique_ptr and freed once its image is copied out. A null factory
    // leaves the image null.
    if (std::unique_ptr<QQuickTextureFactory> texture { response->textureFactory() })
        out.image = texture->image();
    return out;
}

/// Every message of `category` while it lives.
struct LogCapture {
    // These are static because the handler must be a captureless lambda convertible to
    // QtMessageHandler. As a result, only one LogCapture can be active at a time.
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
    LogCapture()
    {
        lines.clear();
        // Each message is stored as "category text" and then handed to the previous handler, so
        // normal output continues.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            lines.append(QString::fromLatin1(context.category) + QLatin1Char(' ') + text);
            if (previous)
                previous(type, context, text);
        });
    }
    // Restores the previous handler. The captured lines stay readable after the capture ends.
    ~LogCapture() { qInstallMessageHandler(previous); }
};

// Keeps only the group and other permission bits; 0 means no one but the owner may read, write or
// enter the path.
int mode(const QString &path)
{
    return int(QFileInfo(path).permissions()
        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther));
}

} // namespace

// Rows pair leading bytes with the expected format name, where empty means not a raster picture.
// Only the bytes count, so SVG text, HTML, a RIFF of another kind and empty input all give an
// empty result.
TEST(ServerImages, RasterPicturesByTheirContentOnly)
{
    const QByteArray picture = png(8, 6);
    struct Row {
        const char *name;
        QByteArray head;
        const char *format;
    };
    const Row rows[] = {
        { "png", picture, "png" },
        { "jpeg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), "jpeg" },
        { "gif", "GIF89a\x01\x00", "gif" },
        { "webp", QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16), "webp" },
        { "svg", school::svgNamingALocalFile(), "" },
        { "svg with a byte-order mark", "\xEF\xBB\xBF<svg xmlns='http://www.w3.org/2000/svg'/>", "" },
        { "html", "<!DOCTYPE html><html>", "" },
        { "riff that is not webp", QByteArray("RIFF\x10\x00\x00\x00AVI LIST", 16), "" },
        { "empty", QByteArray(), "" },
    };
    for (const Row &row : rows)
        EXPECT_EQ(rasterFormatOf(row.head), QByteArray(row.format)) << row.name;
}

TEST(ServerImages, DecodedAtTheSizeShown)
{
    struct Row {
        QSize natural;
        QSize requested;
        QSize decoded;
    };
    // The expected sizes fit a scale that covers the requested box, capped at 1 and at a longest
    // side. For example, 800x450 into 390x190 takes the larger ratio, 390/800 = 0.4875, giving 390
    // x 219.375, shown as 220. With no size asked the cap is 2048. The 40000x100 strip stays at
    // scale 1 and is brought to 4096 x 10.24, shown as 11.
    const Row rows[] = {
        { { 5600, 5600 }, { 300, 170 }, { 300, 300 } }, // covers the element
        { { 800, 450 }, { 390, 190 }, { 390, 220 } }, { { 800, 450 }, { 1600, 900 }, { 800, 450 } }, // never larger than the picture
        { { 5600, 5600 }, { 0, 0 }, { 2048, 2048 } }, // no size asked: the longest side allowed
        { { 800, 450 }, { 0, 0 }, { 800, 450 } }, { { 5600, 2800 }, { 280, 0 }, { 280, 140 } },
        { { 40000, 100 }, { 300, 170 }, { 4096, 11 } }, // a strip: bounded all the same
    };
    for (const Row &row : rows)
        EXPECT_EQ(decodedSize(row.natural, row.requested), row.decoded) << row.natural.width() << "x" << row.natural.height();

    QString why;
    // why receives the refusal reason and is printed only if the size is wrong.
    const QImage big = decodeServerImage(png(5600, 5600), QSize(300, 170), &why);
    EXPECT_EQ(big.size(), QSize(300, 300)) << why.toStdString();
    // A file that says it is 30000 x 30000 is refused before anything is decoded.
    QByteArray bomb = png(1, 1);
    // In a PNG, the IHDR data starts at byte 16 with width, then height, as big-endian 32-bit
    // values. Overwriting them claims 30000 x 30000 while the pixels stay 1x1.
    qToBigEndian<quint32>(30000, bomb.data() + 16);
    qToBigEndian<quint32>(30000, bomb.data() + 20);
    // The chunk CRC covers the 4-byte type and 13 data bytes from offset 12 and is stored at 29.
    // Without recomputing it, the file would fail as corrupt rather than as too large.
    qToBigEndian<quint32>(crc32(bomb.mid(12, 17)), bomb.data() + 29);
    EXPECT_TRUE(decodeServerImage(bomb, QSize(300, 170), &why).isNull());
    EXPECT_TRUE(why.contains(QStringLiteral("too large"))) << why.toStdString();
    EXPECT_TRUE(decodeServerImage(school::svgNamingALocalFile(), QSize(300, 170), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("not a raster picture"));
}

// Through the provider as the screens ask it: cached on disk in folders of
// the user's alone without the reply's cookies, on its own origin only,
// SVGs refused, logged by host and path only, and cleared on request.
TEST(ServerImages, LoadsCachesAndRefuses)
{
    // A second server acts as another origin; its request count shows whether the redirect to it
    // was followed.
    school::SchoolServer server;
    school::SchoolServer elsewhere;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(elsewhere.start());
    // Set-Cookie carries a marker that the cache files are later searched for, and max-age lets
    // the second load come from disk.
    server.setGet(
        "/pic.png", school::Reply::raw(200, "image/png", png(800, 450)).header("Cache-Control", "max-age=600").header("Set-Cookie", "session=s3cret; Path=/"));
    // named.svg serves PNG bytes under an SVG type, while the server fault makes slide.png return
    // SVG content under a PNG path.
    server.setGet("/named.svg", school::Reply::raw(200, "image/svg+xml", png(40, 30)));
    server.setGet("/slide.png", school::Reply::raw(200, "image/png", png(40, 30)));
    ASSERT_TRUE(server.setFault("GET", "/slide.png", "svg_image"));
    server.setGet("/here.png", school::Reply::redirect(server.baseUrl().resolved(QUrl("pic.png")).toString()));
    server.setGet("/away.png", school::Reply::redirect(elsewhere.baseUrl().resolved(QUrl("pic.png")).toString()));
    elsewhere.setGet("/pic.png", school::Reply::raw(200, "image/png", png(10, 10)));

    QTemporaryDir dir;
    const QString folder = dir.filePath("cache/images");
    // The cache folder does not exist yet; the provider creates it, with a size cap of 1 MiB.
    ServerImages images(folder, 1024 * 1024);
    const auto url = [&](const char *path) { return server.baseUrl().resolved(QUrl(QString::fromLatin1(path))); };

    // 800x450 into 390x190 gives 390x220, as in DecodedAtTheSizeShown. The second load, into
    // 100x100, scales by 100/450, giving 177.8 wide, shown as 178.
    const Loaded first = load(images, url("pic.png"), QSize(390, 190));
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_EQ(first.image.size(), QSize(390, 220));
    const Loaded again = load(images, url("pic.png"), QSize(100, 100));
    EXPECT_EQ(again.image.size(), QSize(178, 100));
    EXPECT_EQ(server.requestsFor(QString()).size(), 1u) << "the second came from the disk cache";

    // Cached, in folders nobody else may enter, and without the cookie.
    EXPECT_EQ(mode(folder), 0);
    // Every subfolder the cache made must also lack group and other bits. The seen > 0 check makes
    // sure the walk found something to check.
    QDirIterator folders(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int seen = 0;
    while (folders.hasNext()) {
        ++seen;
        EXPECT_EQ(mode(folders.next()), 0) << folders.filePath().toStdString();
    }
    EXPECT_GT(seen, 0);
    // Every cached file is read whole and searched for the cookie value and for the header name in
    // any letter case.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    int cached = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++cached;
        EXPECT_FALSE(bytes.contains("s3cret")) << files.filePath().toStdString();
        EXPECT_FALSE(bytes.toLower().contains("set-cookie")) << files.filePath().toStdString();
    }
    EXPECT_GT(cached, 0);

    // A picture is what its bytes are, whatever its name or type says.
    EXPECT_EQ(load(images, url("named.svg")).image.size(), QSize(40, 30));
    // Installed before slide.png and none.png fail, so both failures land in the captured lines.
    LogCapture log;
    const Loaded svg = load(images, url("slide.png"));
    EXPECT_TRUE(svg.image.isNull());
    EXPECT_EQ(svg.error, QStringLiteral("not a raster picture"));

    // A redirect within the server is followed, one elsewhere is not.
    EXPECT_FALSE(load(images, url("here.png")).image.isNull());
    // The cross-origin redirect yields no image, and the other server receives no request.
    EXPECT_TRUE(load(images, url("away.png")).image.isNull());
    EXPECT_EQ(elsewhere.requestCount(), 0);

    // A failure names the host and the path, never the query.
    const Loaded missing = load(images, server.baseUrl().resolved(QUrl("none.png?token=live-token-123")));
    EXPECT_TRUE(missing.image.isNull());
    EXPECT_FALSE(missing.error.contains(QStringLiteral("live-token")));
    const QString logged = LogCapture::lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(logged.contains(QStringLiteral("127.0.0.1/none.png"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("127.0.0.1/slide.png"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("live-token"))) << logged.toStdString();

    // Cleared on request: nothing of it stays on disk, and it fills again.
    images.clearCache();
    EXPECT_TRUE(waitUntil([&] {
        QDirIterator left(folder, QDir::Files, QDirIterator::Subdirectories);
        return !left.hasNext();
    }));
    EXPECT_FALSE(load(images, url("pic.png")).image.isNull());
    EXPECT_EQ(mode(folder), 0);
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
    // Each row sets a start scale and multiplies it by a factor. The results show the scale held
    // within 0.8 to 5.0: 4 × 2 stops at 5, and 1 × 0.5 stops at 0.8.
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
    // zoomAt returns the new content offset. The expected value keeps the point under the pointer:
    // (0 + 100) × 2 − 100 = 100 and (0 + 50) × 2 − 50 = 50.
    const QPointF content = zoom.zoomAt(2.0, point, QPointF(0, 0));
    EXPECT_EQ(content, QPointF(100, 50));
    // At a bound nothing moves.
    zoom.setScale(5.0);
    // At 5 the factor is clamped away entirely, so the offset passed in comes back unchanged.
    EXPECT_EQ(zoom.zoomAt(2.0, point, QPointF(30, 40)), QPointF(30, 40));

    // A wheel notch is 1.2; a double click goes to 2.5 and back to 1.
    zoom.setScale(1.0);
    zoom.wheelAt(120, {}, {});
    EXPECT_NEAR(zoom.scale(), 1.2, 1e-9);
    // -240 is two notches down, each dividing by 1.2: 1.2 / 1.2 / 1.2 ≈ 0.8333.
    zoom.wheelAt(-240, {}, {});
    EXPECT_NEAR(zoom.scale(), 0.8333333, 1e-6);
    zoom.setScale(1.0);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 2.5);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
    // From 0.9, a double click goes to 1, not to 2.5.
    zoom.setScale(0.9);
    zoom.doubleClickAt({}, {});
    EXPECT_DOUBLE_EQ(zoom.scale(), 1.0);
}
