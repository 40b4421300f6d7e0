/*
 * Checks the brand records: which record an id selects, the sign-in lines built from the active
 * brand, colours derived from the primary colour, which hosts a brand counts as its own, which web
 * base overrides are accepted, and how addresses are rewritten onto a brand's web base.
 * BrandRegistry hands out BrandConfig values by id, and the host and rewrite tables read webBase
 * from them, so a test that changes webBase works on its own copy. Some expectations are written
 * against VELK_BRAND_ID, the brand the build chose, so they hold whichever brand is active.
 */
#include "core/brand/appbrand.h"
#include "core/brand/brandconfig.h"
#include "core/config/appconfig.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace velk;

TEST(Brand, RegistryChoosesRecordById)
{
    // An empty or unknown id falls back to the default record, and ids are matched after trimming
    // and ignoring case, so padded upper-case text still selects its record.
    EXPECT_EQ(BrandRegistry::forId(QString()).id, "velk");
    EXPECT_EQ(BrandRegistry::forId(QStringLiteral("nope")).id, "velk");
    EXPECT_EQ(BrandRegistry::forId(QStringLiteral("  TOVARA ")).id, "tovara");
    EXPECT_EQ(BrandRegistry::active().id, QStringLiteral(VELK_BRAND_ID));
    // isDefault is expected to be true exactly when the build chose the default id.
    EXPECT_EQ(ActiveBrand::isDefault(), QStringLiteral(VELK_BRAND_ID) == QStringLiteral("velk"));

    const BrandConfig tovara = BrandRegistry::forId(QStringLiteral("tovara"));
    EXPECT_EQ(tovara.displayName, QStringLiteral("توارا"));
    EXPECT_EQ(tovara.tagline, QStringLiteral("نرم افزار هوشمند مدارس"));
    // Asset paths are relative, in a folder named for the brand id; appIcon and splashLogoWhite
    // are expected to be fixed file names resolved the same way.
    EXPECT_EQ(tovara.asset(QStringLiteral("icon.png")), "brands/tovara/icon.png");
    EXPECT_EQ(tovara.appIcon(), "brands/tovara/icon.png");
    EXPECT_EQ(tovara.splashLogoWhite(), "brands/tovara/splash_logo_white.png");
    EXPECT_EQ(tovara.updateBrandKey(), "w_tovara");
    // A brand without these links keeps them empty instead of taking the default brand's.
    EXPECT_TRUE(tovara.instagramUrl.isEmpty());
    EXPECT_TRUE(tovara.eitaaUrl.isEmpty());

    const BrandConfig velkBrand = BrandRegistry::forId(QStringLiteral("velk"));
    EXPECT_EQ(velkBrand.displayName, QStringLiteral("ولک"));
    EXPECT_EQ(velkBrand.tagline, QStringLiteral("سامانه آموزش هوشمند"));
    // The API base is the web base with one segment appended, which joins correctly only because
    // every web base ends in a slash, as the loop below requires of each record.
    EXPECT_EQ(velkBrand.apiBase(), velkBrand.webBase + "api/");
    for (const BrandConfig &record : BrandRegistry::records()) {
        EXPECT_TRUE(record.webBase.startsWith("https://")) << qPrintable(record.id);
        EXPECT_TRUE(record.webBase.endsWith('/')) << qPrintable(record.id);
    }
}

TEST(Brand, SignInLinesNameTheBrand)
{
    // Built in C++, where a brand named in Latin letters would be isolated;
    // the brands' Persian names stand as they are.
    const AppBrand brand;
    // Both lines are compared with displayName and tagline exactly as they stand, with no
    // direction marks added around the name.
    EXPECT_EQ(brand.platformTitle(), QStringLiteral("پلتفرم آموزش هوشمند ") + brand.displayName());
    EXPECT_EQ(brand.signature(), brand.displayName() + QStringLiteral(" • ") + brand.tagline());
}

TEST(Brand, DerivedColours)
{
    const BrandConfig b = BrandRegistry::forId(QStringLiteral("velk"));
    // 0x1C, 0x23, 0xBA are 28, 35, 186; each derived shade below is checked on one channel.
    EXPECT_EQ(b.primary(), QColor(0x1C, 0x23, 0xBA));
    // 92 % toward white: 0x1C + (255 - 0x1C) * 0.92 = 236.8
    EXPECT_NEAR(b.primarySoft().redF() * 255, 28 + (255 - 28) * 0.92, 0.6);
    // Deep scales toward black: 186 * 0.68 = 126.48; the 0.6 tolerance allows for channels stored
    // in 8 bits.
    EXPECT_NEAR(b.primaryDeep().blueF() * 255, 186 * 0.68, 0.6);
    // Light is 18 % toward white: 35 + 220 * 0.18 = 74.6.
    EXPECT_NEAR(b.primaryLight().greenF() * 255, 35 + (255 - 35) * 0.18, 0.6);
    const BrandGradient g = b.brandGradient();
    // The gradient runs from the top-right corner to the bottom-left in unit coordinates, with the
    // primary colour as its middle stop of three.
    EXPECT_EQ(g.start, QPointF(1, 0));
    EXPECT_EQ(g.end, QPointF(0, 1));
    ASSERT_EQ(g.colors.size(), 3);
    EXPECT_EQ(g.colors[1], b.primary());
    // Alpha moves too.
    const QColor half = mixColor(QColor(0, 0, 0, 0), QColor(255, 255, 255, 255), 0.5);
    // Halfway from transparent black to opaque white gives alpha 0.5, so mixColor interpolates
    // alpha as well as the colour channels.
    EXPECT_NEAR(half.alphaF(), 0.5, 0.01);
}

TEST(Brand, AllowedHosts)
{
    struct Case {
        const char *brand;
        const char *host;
        bool allowed;
    };
    // An empty host counts as allowed. Any other host must be the brand's domain or a subdomain of
    // it, compared without case and only on a label boundary, so a name that merely ends in the
    // domain's text, or carries more labels after it, is refused. The second brand owns two
    // domains, and neither brand accepts the other's.
    const Case cases[] = {
        { "velk", "", true },
        // Loopback is no one's own with an https web base.
        { "velk", "localhost", false },
        { "velk", "127.0.0.1", false },
        { "velk", "::1", false },
        { "velk", "velk.example", true },
        { "velk", "APP.Velk.Example", true },
        { "velk", "deep.app.velk.example", true },
        { "velk", "xvelk.example", false },
        { "velk", "velk.example.evil", false },
        { "velk", "tovara-school.example", false },
        { "tovara", "tovara-school.example", true },
        { "tovara", "app.tovara.example", true },
        { "tovara", "www.tovara-school.example", true },
        { "tovara", "atovara-school.example", false },
        { "tovara", "velk.example", false },
    };
    for (const Case &c : cases) {
        // fromLatin1 is enough because every brand and host in the table is ASCII; the streamed
        // pair names the failing row.
        EXPECT_EQ(BrandRegistry::forId(QString::fromLatin1(c.brand)).isAllowedHost(QString::fromLatin1(c.host)), c.allowed) << c.brand << " " << c.host;
    }
}

// A development web base on loopback makes the loopback hosts its own, on
// its port only.
TEST(Brand, LoopbackHostsOnlyWithALoopbackWebBase)
{
    struct Case {
        const char *base;
        const char *host;
        int port;
        bool allowed;
    };
    // Loopback names are interchangeable, bracketed or not, but the port must be the web base's
    // own. Port -1 means none was given and matches only a base on the scheme's default port: with
    // the localhost base, -1 and 80 pass and 8080 fails. A loopback base still accepts the brand's
    // own domain.
    const Case cases[] = {
        { "http://127.0.0.1:8080/", "127.0.0.1", 8080, true },
        { "http://127.0.0.1:8080/", "LOCALHOST", 8080, true },
        { "http://127.0.0.1:8080/", "::1", 8080, true },
        { "http://127.0.0.1:8080/", "[::1]", 8080, true },
        { "http://127.0.0.1:8080/", "127.0.0.1", 8081, false },
        { "http://127.0.0.1:8080/", "127.0.0.1", -1, false },
        { "http://localhost/", "127.0.0.1", -1, true },
        { "http://localhost/", "127.0.0.1", 80, true },
        { "http://localhost/", "127.0.0.1", 8080, false },
        { "https://school.example/", "127.0.0.1", 443, false },
        { "http://127.0.0.1:8080/", "velk.example", 443, true },
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh copy of the record, so the webBase set here reaches
        // neither the next case nor the registry.
        BrandConfig brand = BrandRegistry::forId(QStringLiteral("velk"));
        brand.webBase = QString::fromLatin1(c.base);
        EXPECT_EQ(brand.isAllowedHost(QString::fromLatin1(c.host), c.port), c.allowed) << c.base << " " << c.host << ":" << c.port;
    }
    BrandConfig brand = BrandRegistry::forId(QStringLiteral("velk"));
    brand.webBase = QStringLiteral("http://127.0.0.1:8080/");
    EXPECT_TRUE(brand.isAllowedUrl(QUrl(QStringLiteral("http://localhost:8080/a"))));
    // Without a port the address means port 80, not the base's 8080; a ws scheme is refused even
    // on the right host and port.
    EXPECT_FALSE(brand.isAllowedUrl(QUrl(QStringLiteral("http://localhost/a"))));
    EXPECT_FALSE(brand.isAllowedUrl(QUrl(QStringLiteral("ws://localhost/a"))));
}

TEST(Brand, WebBaseOverride)
{
    struct Case {
        const char *value;
        bool accepted;
    };
    // An https base is accepted for any host, http only for a loopback host (any 127 address,
    // localhost or the bracketed IPv6 loopback); the value must be absolute and end in a slash.
    const Case cases[] = {
        { "https://school.example/", true },
        { "http://127.0.0.1:8080/", true },
        { "http://127.2.3.4/", true },
        { "http://localhost:1/", true },
        { "http://[::1]:9000/", true },
        { "http://school.example/", false },
        { "http://192.168.1.2/", false },
        { "https://school.example", false },
        { "ftp://127.0.0.1/", false },
        { "/relative/", false },
        { "not an address", false },
    };
    for (const Case &c : cases) {
        const WebBaseOverride result = checkWebBaseOverride(QString::fromLatin1(c.value));
        // Exactly one of base and refusal is set: an accepted value carries no refusal text and a
        // refused one carries no base.
        EXPECT_EQ(!result.base.isEmpty(), c.accepted) << c.value;
        EXPECT_EQ(result.refusal.isEmpty(), c.accepted) << c.value;
    }
}

// The active brand in this test build is the default one unless the build
// chose another; the table is written for the web base of the active record.
TEST(Brand, RewriteToBrandWeb)
{
    const QString base = BrandRegistry::active().webBase;
    const QUrl baseUrl(base);
    // The origin is scheme plus authority, so a port in the web base carries into the expected
    // rewrites.
    const QString origin = baseUrl.scheme() + "://" + baseUrl.authority();
    struct Case {
        QString in;
        QString out;
    };
    // Blank input gives empty output. A relative path joins onto the base, while one starting with
    // a slash joins onto the origin and drops the base's path. Addresses on either brand's hosts
    // move to the active origin keeping path, query and fragment; foreign hosts and other schemes
    // come back as given, trimmed.
    const QList<Case> cases = {
        { "", "" },
        { "   ", "" },
        { "chatroom.php?x=1", base + "chatroom.php?x=1" },
        { "  /menuapp.php  ", origin + "/menuapp.php" },
        { base + "home.php#top", base + "home.php#top" },
        { "  " + base + "a.php ", base + "a.php" },
        { "https://app.tovara.example/t.php?a=1#f", origin + "/t.php?a=1#f" },
        { "https://tovara-school.example/x", origin + "/x" },
        { "https://www.velk.example/y?q", origin + "/y?q" },
        { "https://cdn.tovara-school.example/z", origin + "/z" },
        { "https://elsewhere.org/page", "https://elsewhere.org/page" },
        { "tel:+982112345", "tel:+982112345" },
        { "https://mirror-velk.example-cdn.org/p", origin + "/p" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppConfig::rewriteToBrandWeb(c.in), c.out) << qPrintable(c.in);

    // A managed address with an explicit port keeps it on a web base without one.
    if (baseUrl.port() == -1)
        EXPECT_EQ(AppConfig::rewriteToBrandWeb("https://app.tovara.example:8443/p"), baseUrl.scheme() + "://" + baseUrl.host() + ":8443/p");
}

// The rule for either brand standing as the active one, with its own web base.
TEST(Brand, RewriteForBothBrands)
{
    const BrandConfig velkBrand = BrandRegistry::forId(QStringLiteral("velk"));
    const BrandConfig tovara = BrandRegistry::forId(QStringLiteral("tovara"));
    struct Case {
        const BrandConfig *active;
        QString in;
        QString out;
    };
    // The two-argument form rewrites for the given record instead of the active one. An http
    // address takes the base's https; 443 is dropped as the https default while 8080 is kept; user
    // info is kept; dot segments are resolved, but percent escapes are neither decoded nor encoded
    // again.
    const QList<Case> cases = {
        { &tovara, "menuapp.php", "https://app.tovara.example/menuapp.php" },
        { &tovara, " https://app.tovara.example/a?b#c ", "https://app.tovara.example/a?b#c" },
        { &tovara, "https://app.velk.example/x?y=1#z", "https://app.tovara.example/x?y=1#z" },
        { &tovara, "https://files.tovara-school.example/f.pdf", "https://app.tovara.example/f.pdf" },
        { &tovara, "http://app.velk.example:8080/p", "https://app.tovara.example:8080/p" },
        { &tovara, "http://app.velk.example:443/p", "https://app.tovara.example/p" },
        { &tovara, "https://example.org/p", "https://example.org/p" },
        { &velkBrand, "https://app.tovara.example/t", "https://app.velk.example/t" },
        { &velkBrand, "https://cdn.velk.example/t", "https://app.velk.example/t" },
        { &velkBrand, "https://app.velk.example/t", "https://app.velk.example/t" },
        { &velkBrand, "mailto:office@school.org", "mailto:office@school.org" },
        { &velkBrand, "", "" },
        // Path, query and fragment keep their bytes: escapes stay escaped, raw text stays raw.
        { &tovara, "https://app.velk.example/a%20b/%D9%81.pdf?q=%2F%26x&r=ف#%23frag", "https://app.tovara.example/a%20b/%D9%81.pdf?q=%2F%26x&r=ف#%23frag" },
        { &tovara, "https://app.velk.example/files/فایل%20نو.pdf", "https://app.tovara.example/files/فایل%20نو.pdf" },
        { &tovara, "a%20b.php?name=%D9%81#x%20y", "https://app.tovara.example/a%20b.php?name=%D9%81#x%20y" },
        { &tovara, "/dir/./sub/../%7Efile?x=%2B", "https://app.tovara.example/dir/%7Efile?x=%2B" },
        { &tovara, "?only=%20query", "https://app.tovara.example/?only=%20query" },
        { &tovara, "https://app.tovara.example/a%20b", "https://app.tovara.example/a%20b" },
        { &tovara, "https://user@app.velk.example/p%41", "https://user@app.tovara.example/p%41" },
        { &tovara, "https://example.org/a%20b", "https://example.org/a%20b" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppConfig::rewriteToBrandWeb(c.in, *c.active), c.out) << qPrintable(c.active->id) << " " << qPrintable(c.in);
}
