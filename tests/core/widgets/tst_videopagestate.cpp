/*
 * Tests VideoPageState, which asks a factory for a MediaPlayer, awaits its asynchronous
 * initialize, then plays and reports status, times and slider values, and releases the player on
 * close. FakePlayer's initialize waits on its proceed signal, so the Fixture's letInitialiseEnd
 * decides when loading ends, and its fail flags make a chosen stage throw. The tests cover normal
 * playback, the formatting helpers, that every failure ends in one failure text, and that a load
 * ending after close, or after the state is gone, changes nothing.
 */
#include "videopagestate.h"

#include "support/testsupport.h"

#include <QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velk;
using velk::test::waitUntil;

namespace
{

// A player whose initialisation waits until the test lets it go on.
class FakePlayer : public MediaPlayer
{
    Q_OBJECT
public:
    bool failInit = false;
    bool failPlay = false;
    bool failed = false;
    bool playing = false;
    bool released = false;
    qint64 pos = 0;
    qint64 length = 0;
    qreal ratio = 0;
    QList<qint64> seeks;

    // Suspends on proceed, so initialising ends only when the test emits it. It then throws if
    // failInit is set; otherwise it reports a 65-second length and a 16:9 ratio.
    QCoro::Task<void> initialize() override
    {
        co_await qCoro(this, &FakePlayer::proceed);
        if (failInit)
            throw std::runtime_error("cannot initialise");
        length = 65'000;
        ratio = 16.0 / 9.0;
    }
    // Throws when failPlay is set, so the state sees playback fail to start.
    void play() override
    {
        if (failPlay)
            throw std::runtime_error("cannot start");
        playing = true;
        Q_EMIT changed();
    }
    void pause() override
    {
        playing = false;
        Q_EMIT changed();
    }
    // Records every target, so tests can compare the exact list of seeks.
    void seek(qint64 ms) override { seeks.append(ms); }
    qint64 position() const override { return pos; }
    qint64 duration() const override { return length; }
    bool isPlaying() const override { return playing; }
    bool hasFailed() const override { return failed; }
    qreal aspectRatio() const override { return ratio; }
    void setVideoSurface(QVideoSink *) override { }
    void release() override { released = true; }

Q_SIGNALS:
    void proceed();
};

// The factory reads failMake, failInit and failPlay when start calls it, not at construction, so
// setting them after the Fixture is built but before start takes effect.
struct Fixture {
    VideoPageState state;
    FakePlayer *player = nullptr;
    int made = 0;
    bool failMake = false;
    bool failInit = false;
    bool failPlay = false;

    Fixture()
    {
        // Counts each call in made and keeps a raw pointer to the player it returns; the returned
        // unique_ptr hands ownership to the state.
        state.setFactory([this](const QUrl &) -> std::unique_ptr<MediaPlayer> {
            ++made;
            if (failMake)
                throw std::runtime_error("no player here");
            auto fake = std::make_unique<FakePlayer>();
            fake->failInit = failInit;
            fake->failPlay = failPlay;
            player = fake.get();
            return fake;
        });
        state.setSource(QStringLiteral("https://school.example/media/welcome.mp4"));
    }

    // Emitting proceed resumes the awaiting initialize; processEvents runs any queued follow-up
    // before the test checks the status.
    void letInitialiseEnd()
    {
        Q_EMIT player->proceed();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(VideoPageState, PlaysOnceInitialised)
{
    Fixture f;
    EXPECT_EQ(f.state.status(), VideoStatus::Loading);
    f.state.start();
    EXPECT_EQ(f.state.status(), VideoStatus::Loading);
    ASSERT_TRUE(f.player);
    EXPECT_FALSE(f.player->playing);
    // No player answer yet: aspect 1, times at zero.
    EXPECT_EQ(f.state.aspectRatio(), 1.0);
    EXPECT_EQ(f.state.timeText(), "00:00 / 00:00");

    f.letInitialiseEnd();
    EXPECT_EQ(f.state.status(), VideoStatus::Ready);
    EXPECT_TRUE(f.state.errorText().isEmpty());
    EXPECT_TRUE(f.state.isPlaying());
    EXPECT_NEAR(f.state.aspectRatio(), 16.0 / 9.0, 1e-9);
    // 5400 ms shows as 00:05, with part seconds dropped, and the 65000 ms length shows as 01:05.
    f.player->pos = 5'400;
    EXPECT_EQ(f.state.timeText(), "00:05 / 01:05");

    f.state.togglePlay();
    EXPECT_FALSE(f.state.isPlaying());
    f.state.togglePlay();
    EXPECT_TRUE(f.state.isPlaying());
    f.state.seekTo(1234.6);
    f.state.seekTo(99'999);
    f.state.seekTo(-3);
    // The steps go from the position shown and are not held within the media.
    f.player->pos = 4'000;
    f.state.skipBack();
    f.player->pos = 60'000;
    f.state.skipForward();
    // seekTo rounds 1234.6 to 1235 and holds targets within 0 to 65000. The 10-second skips are
    // not held: 4000 − 10000 = −6000 and 60000 + 10000 = 70000.
    EXPECT_EQ(f.player->seeks, (QList<qint64> { 1235, 65'000, 0, -6'000, 70'000 }));
    EXPECT_EQ(f.state.sliderTo(), 65'000);
    // A second start does nothing.
    f.state.start();
    EXPECT_EQ(f.made, 1);

    FakePlayer *player = f.player;
    f.state.close();
    // Passes if the player was released or the state no longer holds one.
    EXPECT_TRUE(player->released || !f.state.player());
    EXPECT_EQ(f.state.status(), VideoStatus::Closed);
}

TEST(VideoPageState, TimeTextsAndSliderNumbers)
{
    struct Row {
        qint64 ms;
        const char *text;
    };
    // Below an hour times read mm:ss, and from an hour on h:mm:ss with unpadded hours. Part
    // seconds are dropped (65400 gives 01:05), and negative times read 00:00.
    const Row times[] = {
        { 0, "00:00" },
        { 59'000, "00:59" },
        { 65'000, "01:05" },
        { 65'400, "01:05" },
        { 3'599'999, "59:59" },
        { 3'600'000, "1:00:00" },
        { 3'723'000, "1:02:03" },
        { 3'725'000, "1:02:05" },
        { 36'000'000, "10:00:00" },
        { -5, "00:00" },
    };
    for (const Row &row : times)
        EXPECT_EQ(VideoPageState::playerTime(row.ms), QString::fromLatin1(row.text)) << row.ms;

    struct Slider {
        qint64 position;
        qint64 duration;
        qint64 value;
        qint64 range;
    };
    // The slider value is the position held within 0 to duration. The range is the duration, but
    // at least 1.
    const Slider sliders[] = {
        { -10, 5'000, 0, 5'000 },
        { 7'000, 5'000, 5'000, 5'000 },
        { 2'500, 5'000, 2'500, 5'000 },
        { 100, 0, 0, 1 }, // no duration yet: a range of at least 1
        { 100, -1, 0, 1 },
    };
    for (const Slider &row : sliders) {
        EXPECT_EQ(VideoPageState::sliderPosition(row.position, row.duration), row.value) << row.position << "/" << row.duration;
        EXPECT_EQ(VideoPageState::sliderRange(row.duration), row.range) << row.duration;
    }
    EXPECT_EQ(VideoPageState::skipTarget(4'000, -VideoPageState::skipMs), -6'000);
    EXPECT_EQ(VideoPageState::skipTarget(60'000, VideoPageState::skipMs), 70'000);
}

TEST(VideoPageState, EveryFailureEndsInTheSameText)
{
    struct Row {
        const char *name;
        bool make;
        bool init;
        bool play;
    };
    // Each row makes one stage throw. When making the player fails there is no player, so no
    // proceed is sent.
    const Row rows[] = {
        { "making the player", true, false, false },
        { "initialising it", false, true, false },
        { "starting playback", false, false, true },
    };
    for (const Row &row : rows) {
        Fixture f;
        f.failMake = row.make;
        f.failInit = row.init;
        f.failPlay = row.play;
        f.state.start();
        if (!row.make)
            f.letInitialiseEnd();
        EXPECT_EQ(f.state.status(), VideoStatus::Failed) << row.name;
        EXPECT_EQ(f.state.errorText(), "پخش ویدیو ممکن نشد") << row.name;
        EXPECT_FALSE(f.state.isPlaying()) << row.name;
    }

    // Playing that fails after the media loaded ends there too.
    {
        Fixture f;
        f.state.start();
        f.letInitialiseEnd();
        ASSERT_EQ(f.state.status(), VideoStatus::Ready);
        // A failure the player reports through changed after Ready also moves the state to Failed.
        f.player->failed = true;
        Q_EMIT f.player->changed();
        EXPECT_EQ(f.state.status(), VideoStatus::Failed);
        EXPECT_EQ(f.state.errorText(), "پخش ویدیو ممکن نشد");
    }
    // A page may name its own failure text (the classroom's media), and its
    // fallback proportions.
    {
        Fixture f;
        f.state.setFailureText(QStringLiteral("پخش این فایل روی دستگاه شما ممکن نیست"));
        f.state.setFallbackAspectRatio(16.0 / 9.0);
        EXPECT_NEAR(f.state.aspectRatio(), 16.0 / 9.0, 1e-9);
        f.failInit = true;
        f.state.start();
        f.letInitialiseEnd();
        EXPECT_EQ(f.state.errorText(), "پخش این فایل روی دستگاه شما ممکن نیست");
    }

    // Only web addresses play: the factory is not even asked.
    for (const char *address : { "file:///home/user/video.mp4", "", "  ", "qrc:/a.mp4", "rtsp://camera.example/1" }) {
        Fixture f;
        f.state.setSource(QString::fromUtf8(address));
        f.state.start();
        // made stays 0: the address is refused before the factory is called, rtsp included.
        EXPECT_EQ(f.made, 0) << address;
        EXPECT_EQ(f.state.status(), VideoStatus::Failed) << address;
        EXPECT_EQ(f.state.errorText(), "پخش ویدیو ممکن نشد") << address;
    }
}

TEST(VideoPageState, ALoadEndingAfterThePageClosedChangesNothing)
{
    for (const bool failing : { false, true }) {
        Fixture f;
        f.failInit = failing;
        f.state.start();
        FakePlayer *player = f.player;
        // The running load keeps the player alive after the page let go.
        QObject::connect(player, &QObject::destroyed, [&] { f.player = nullptr; });
        QSignalSpy status(&f.state, &VideoPageState::statusChanged);
        QSignalSpy changed(&f.state, &VideoPageState::playerChanged);
        // close releases the player, but the pending initialize keeps it alive. When the load
        // ends, the state emits nothing and stays Closed, and the destroyed connection then clears
        // f.player.
        f.state.close();
        EXPECT_TRUE(player->released);
        ASSERT_TRUE(f.player) << "released but kept until its load ends";
        f.letInitialiseEnd();
        EXPECT_EQ(f.state.status(), VideoStatus::Closed) << failing;
        EXPECT_TRUE(f.state.errorText().isEmpty()) << failing;
        EXPECT_EQ(status.count(), 0) << failing;
        EXPECT_EQ(changed.count(), 0) << failing;
        EXPECT_FALSE(player->playing) << failing;
        EXPECT_TRUE(waitUntil([&] { return f.player == nullptr; }));
    }

    // The page itself may go while the player loads.
    auto state = std::make_unique<VideoPageState>();
    FakePlayer *player = nullptr;
    state->setFactory([&](const QUrl &) -> std::unique_ptr<MediaPlayer> {
        auto fake = std::make_unique<FakePlayer>();
        player = fake.get();
        return fake;
    });
    state->setSource("https://school.example/v.mp4");
    state->start();
    QPointer<FakePlayer> alive(player);
    // Destroying the state mid-load leaves the player alive; once proceed resumes initialize, the
    // player goes away.
    state.reset();
    ASSERT_TRUE(alive);
    Q_EMIT player->proceed();
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
}

#include "tst_videopagestate.moc"
