#include "demo/demo.h"
#include "mediaplayer.h"
#include "mediastream.h"
#include "schoolserver.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

using namespace velk;
using namespace std::chrono_literals;
using velk::test::waitUntil;
namespace school = velk::school;

namespace
{

const char clipPath[] = "/media/principal-welcome.avi";

/// The longest time the window's thread went without running its loop,
/// while it lives: a ticking timer notes each gap.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_clock.start();
        m_last = 0;
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_worst = std::max(m_worst, now - m_last);
            m_last = now;
        });
        m_timer.start(10);
    }
    /// The worst gap since the last call.
    qint64 takeWorst()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 worst = std::max(m_worst, now - m_last);
        m_worst = 0;
        return worst;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

/// Spins the loop for `ms`, as a user waits after an action.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Initialised {
    bool done = false;
    bool ok = false;
};

QCoro::Task<void> initialise(MediaPlayer *player, Initialised *out)
{
    try {
        co_await player->initialize();
        out->ok = true;
    } catch (...) {
        out->ok = false;
    }
    out->done = true;
}

MediaOptions quickLimits()
{
    MediaOptions options;
    options.stream.stall = 1500ms;
    options.load = 4000ms;
    return options;
}

} // namespace

TEST(QtMediaPlayer, PlaysTheDemoClip)
{
    // The player reads on threads of its own: the school answers from this one.
    school::SchoolServer school;
    ASSERT_TRUE(school.start());
    school::demo::installDemo(school);
    const std::unique_ptr<MediaPlayer> player = qtMediaPlayerFactory()(school.baseUrl().resolved(QUrl(QString::fromLatin1(clipPath + 1))));
    QVideoSink sink;
    int frames = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame &frame) { frames += frame.isValid() ? 1 : 0; });
    player->setVideoSurface(&sink);

    Initialised init;
    initialise(player.get(), &init);
    ASSERT_TRUE(waitUntil([&] { return init.done; }, 20s));
    ASSERT_TRUE(init.ok);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->isPlaying() && player->position() > 0; }, 20s));
    EXPECT_GE(player->duration(), 2000);
    EXPECT_TRUE(waitUntil([&] { return frames > 0; }, 10s));
    EXPECT_NEAR(player->aspectRatio(), 128.0 / 72.0, 0.01);
    player->pause();
    EXPECT_TRUE(waitUntil([&] { return !player->isPlaying(); }));
    EXPECT_FALSE(player->hasFailed());
    // The clip was read by byte ranges: the demo school serves them.
    bool ranged = false;
    for (const auto &request : school.requests())
        ranged = ranged || request.header("Range").startsWith("bytes=");
    EXPECT_TRUE(ranged);
    player->release();
}

TEST(QtMediaPlayer, AMissingClipOrAnotherSchemeFailsToInitialise)
{
    school::SchoolServer school;
    ASSERT_TRUE(school.start());
    const std::unique_ptr<MediaPlayer> player = qtMediaPlayerFactory(quickLimits())(school.baseUrl().resolved(QUrl("media/missing.avi")));
    Initialised init;
    initialise(player.get(), &init);
    ASSERT_TRUE(waitUntil([&] { return init.done; }, 10s));
    EXPECT_FALSE(init.ok);
    player->release();
    for (const char *address : { "", "file:///etc/hostname", "rtsp://camera.example/1", "qrc:/a.avi" })
        EXPECT_THROW(qtMediaPlayerFactory()(QUrl(QString::fromLatin1(address))), std::invalid_argument) << address;
}

// Every way a media host can misbehave, and a broken file: whatever the
// player does on its own threads, the window's thread never stops running
// its loop for more than 200 ms after any action (opening, playing,
// seeking before the start and past the end, replaying after the end,
// leaving), the outcome is either playing or a failure (never a player
// that says it is ready with nothing to play), and leaving ends the
// player's thread.
TEST(QtMediaPlayer, NoHostStopsTheWindow)
{
    struct Host {
        const char *name;
        const char *fault; // on the clip's route; empty for the plain file
        bool plays;
    };
    const Host hosts[] = {
        { "a good host", "", true },
        { "a host that ignores Range", "ignore_range", true },
        { "a host that stalls before the first byte", "delay", false },
        { "a host that stalls mid-stream", "stall_mid_body", false },
        { "a host that closes mid-stream", "close_mid_body", false },
        { "a corrupt file", "corrupt_body", false },
        { "a file with no playable track", "no_playable_track", false },
        { "a redirect to another host", "redirect", false },
    };
    constexpr qint64 frameLimit = 200;
    for (const Host &host : hosts) {
        SCOPED_TRACE(host.name);
        school::SchoolServer school;
        school::SchoolServer foreign;
        ASSERT_TRUE(school.start());
        ASSERT_TRUE(foreign.start());
        school::demo::installDemo(school);
        foreign.setGet(QString::fromLatin1(clipPath), school::Reply::raw(200, "video/x-msvideo", QByteArray(1000, 'x')));
        if (*host.fault) {
            school::FaultOptions options;
            options.delayMs = 60000;
            options.location = foreign.baseUrl().resolved(QUrl(QString::fromLatin1(clipPath + 1))).toString();
            ASSERT_TRUE(school.setFault("GET", QString::fromLatin1(clipPath), QString::fromLatin1(host.fault), options));
        }
        LoopWatch watch;
        const std::unique_ptr<MediaPlayer> player = qtMediaPlayerFactory(quickLimits())(school.baseUrl().resolved(QUrl(QString::fromLatin1(clipPath + 1))));
        Initialised init;
        initialise(player.get(), &init);
        EXPECT_TRUE(waitUntil([&] { return init.done; }, 10s));
        EXPECT_LT(watch.takeWorst(), frameLimit) << "opening";
        // The page makes its picture once the player is ready.
        QVideoSink sink;
        player->setVideoSurface(&sink);

        const auto act = [&](const char *action, auto &&step) {
            step();
            settle(300);
            EXPECT_LT(watch.takeWorst(), frameLimit) << action;
        };
        act("play", [&] { player->play(); });
        if (host.plays)
            EXPECT_TRUE(waitUntil([&] { return player->position() > 0; }, 10s));
        else // loading, or playing, ends in a failure within the stall limit
            EXPECT_TRUE(waitUntil([&] { return !init.ok || player->hasFailed(); }, 6s));
        act("pause", [&] { player->pause(); });
        act("seek before the start", [&] { player->seek(-6000); });
        act("seek past the end", [&] { player->seek(player->duration() + 10000); });
        act("play at the end", [&] { player->play(); });
        if (host.plays) {
            EXPECT_TRUE(waitUntil([&] { return !player->isPlaying(); }, 10s)) << "ends";
            act("replay", [&] { player->play(); });
            EXPECT_TRUE(waitUntil([&] { return player->isPlaying(); }, 10s)) << "plays again";
            act("seek within", [&] { player->seek(1500); });
        }
        QElapsedTimer leaving;
        leaving.start();
        player->release();
        EXPECT_LT(leaving.elapsed(), 50) << "leaving";
        settle(300);
        EXPECT_LT(watch.takeWorst(), frameLimit) << "after leaving";
        EXPECT_EQ(foreign.requestCount(), 0);
    }
}

// The stream alone: ranges asked and kept, a server that ignores them read
// from the start up to the place, a stall failing the read within its
// limit, and an abort ending a waiting read at once from another thread.
TEST(MediaStream, ReadsByRangesAndNeverWaitsForEver)
{
    school::SchoolServer school;
    ASSERT_TRUE(school.start());
    QByteArray file(2000000, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7);
    school.setGet(QStringLiteral("/f"), school::Reply::raw(200, "application/octet-stream", file).withRanges());
    school.setGet(QStringLiteral("/whole"), school::Reply::raw(200, "application/octet-stream", file));
    school.setGet(QStringLiteral("/stall"), school::Reply::raw(200, "application/octet-stream", file).withRanges());
    ASSERT_TRUE(school.setFault("GET", "/stall", "stall_mid_body"));

    // Reads on a thread of their own, as the player's do; the stream's
    // download runs on this one.
    struct Reader : QThread {
        std::function<void()> work;
        void run() override { work(); }
    };
    const auto readAt = [&](const char *path, qint64 at, qint64 length, MediaStreamLimits limits = {}) {
        MediaStream stream(school.baseUrl().resolved(QUrl(QString::fromLatin1(path))), limits);
        QByteArray got;
        bool ok = false;
        Reader reader;
        reader.work = [&] {
            ok = stream.waitForStart() && stream.seek(at);
            while (ok && got.size() < length) {
                const QByteArray part = stream.read(length - got.size());
                if (part.isEmpty())
                    break;
                got += part;
            }
        };
        reader.start();
        EXPECT_TRUE(waitUntil([&] { return reader.isFinished(); }, 10s));
        reader.wait();
        return std::make_tuple(ok, got, stream.servesRanges(), stream.requestCount());
    };

    // Held ahead of the reader: a little, so that the place is far off.
    MediaStreamLimits near;
    near.ahead = 128 * 1024;
    const auto [ok, got, ranges, requests] = readAt("f", 1500000, 1000, near);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, file.mid(1500000, 1000));
    EXPECT_TRUE(ranges);
    EXPECT_EQ(requests, 2) << "the first request, then the range at the place";

    const auto [wholeOk, wholeGot, wholeRanges, wholeRequests] = readAt("whole", 1500000, 1000, near);
    EXPECT_TRUE(wholeOk);
    EXPECT_EQ(wholeGot, file.mid(1500000, 1000)) << "read up to the place";
    EXPECT_FALSE(wholeRanges);

    MediaStreamLimits quick;
    quick.stall = 400ms;
    QElapsedTimer timer;
    timer.start();
    const auto [stallOk, stallGot, stallRanges, stallRequests] = readAt("stall", 0, file.size(), quick);
    EXPECT_LT(stallGot.size(), file.size());
    EXPECT_LT(timer.elapsed(), 5000);
    Q_UNUSED(stallOk)
    Q_UNUSED(stallRanges)
    Q_UNUSED(stallRequests)

    // A read waiting on a host that never answers ends when the stream is aborted.
    school.setGet(QStringLiteral("/never"), school::Reply::raw(200, "application/octet-stream", file).delayed(60000));
    MediaStream never(school.baseUrl().resolved(QUrl(QStringLiteral("never"))));
    bool started = true;
    Reader waiting;
    waiting.work = [&] { started = never.waitForStart(); };
    waiting.start();
    settle(200);
    EXPECT_FALSE(waiting.isFinished());
    timer.restart();
    never.abort();
    EXPECT_TRUE(waitUntil([&] { return waiting.isFinished(); }, 2s));
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_FALSE(started);
    waiting.wait();
}
