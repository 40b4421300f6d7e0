#include "core/widgets/media/mediaplayer.h"
#include "demo/demo.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

using namespace velk;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

// The player reads its stream on the main thread: the demo school answers
// from a thread of its own, as a real server would from elsewhere.
class ThreadedSchool
{
public:
    ThreadedSchool()
    {
        m_thread.start();
        // Built on its thread, so that everything it owns lives there.
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_server = new school::SchoolServer;
                m_server->start();
                school::demo::installDemo(*m_server);
                m_base = m_server->baseUrl();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ThreadedSchool()
    {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                delete m_server;
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QUrl url(const char *path) const { return m_base.resolved(QUrl(QString::fromLatin1(path))); }

private:
    QThread m_thread;
    QObject *m_context = nullptr;
    school::SchoolServer *m_server = nullptr;
    QUrl m_base;
};

QCoro::Task<void> initialise(MediaPlayer *player, bool *done, bool *ok)
{
    try {
        co_await player->initialize();
        *ok = true;
    } catch (...) {
        *ok = false;
    }
    *done = true;
}

} // namespace

TEST(QtMediaPlayer, PlaysTheDemoClip)
{
    ThreadedSchool school;
    const std::unique_ptr<MediaPlayer> player = qtMediaPlayerFactory()(school.url("media/principal-welcome.avi"));
    QVideoSink sink;
    int frames = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame &frame) { frames += frame.isValid() ? 1 : 0; });
    player->setVideoSurface(&sink);

    bool done = false;
    bool ok = false;
    initialise(player.get(), &done, &ok);
    ASSERT_TRUE(waitUntil([&] { return done; }, std::chrono::seconds(20)));
    ASSERT_TRUE(ok);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->isPlaying() && player->position() > 0; }, std::chrono::seconds(20)));
    EXPECT_GE(player->duration(), 2000);
    EXPECT_TRUE(waitUntil([&] { return frames > 0; }, std::chrono::seconds(10)));
    EXPECT_NEAR(player->aspectRatio(), 128.0 / 72.0, 0.01);
    player->pause();
    EXPECT_TRUE(waitUntil([&] { return !player->isPlaying(); }));
    player->release();
}

TEST(QtMediaPlayer, AMissingClipFailsToInitialise)
{
    ThreadedSchool school;
    const std::unique_ptr<MediaPlayer> player = qtMediaPlayerFactory()(school.url("media/missing.avi"));
    bool done = false;
    bool ok = true;
    initialise(player.get(), &done, &ok);
    ASSERT_TRUE(waitUntil([&] { return done; }, std::chrono::seconds(25)));
    EXPECT_FALSE(ok);
    player->release();
    EXPECT_THROW(qtMediaPlayerFactory()(QUrl()), std::invalid_argument);
}
