// The web session's profiles against the real web engine: made on first
// use, one per mode, and in memory only, so that nothing of a user's web
// session reaches the disk or a later run.
#include "websession.h"

#include "support/testsupport.h"

#include <QGuiApplication>
#include <QQuickWebEngineProfile>
#include <QTemporaryDir>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::await;

namespace
{

class RecordingOpener final : public UrlOpener
{
public:
    bool openUrl(const QUrl &) override { return true; }
};

WebSessionOptions withOpener(UrlOpener &opener)
{
    WebSessionOptions options;
    options.opener = &opener;
    return options;
}

} // namespace

TEST(WebSession, ProfilesAreMadeOnFirstUseOnePerMode)
{
    RecordingOpener opener;
    WebSession session(withOpener(opener));
    EXPECT_FALSE(session.hasProfile(false));
    EXPECT_FALSE(session.hasProfile(true));
    // A clear before any view starts nothing.
    await(session.clearAll());
    EXPECT_FALSE(session.hasProfile(false));
    EXPECT_FALSE(session.hasProfile(true));

    QQuickWebEngineProfile *mobile = session.profile(false);
    ASSERT_TRUE(mobile);
    EXPECT_TRUE(session.hasProfile(false));
    EXPECT_FALSE(session.hasProfile(true)) << "a mobile view makes only its profile";
    EXPECT_EQ(session.profile(false), mobile);
    QQuickWebEngineProfile *desktop = session.profile(true);
    ASSERT_TRUE(desktop);
    EXPECT_NE(desktop, mobile);
    EXPECT_NE(desktop->httpUserAgent(), mobile->httpUserAgent());
    for (QQuickWebEngineProfile *profile : { mobile, desktop }) {
        EXPECT_TRUE(profile->isOffTheRecord());
        EXPECT_EQ(profile->persistentCookiesPolicy(), QQuickWebEngineProfile::NoPersistentCookies);
        EXPECT_EQ(profile->httpCacheType(), QQuickWebEngineProfile::MemoryHttpCache);
    }
}

int main(int argc, char **argv)
{
    // A data and cache folder of the test's own, before anything reads them.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Tests run as root in the containers; the engine's sandbox refuses that.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velk-websession-test"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
