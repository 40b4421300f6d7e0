/*
 * Wraps a QMediaPlayer behind the MediaPlayer interface, and the factory at the end hands out one
 * wrapper per address. The constructor forwards position, duration, playback state and metadata
 * changes to the one `changed` signal. `initialize` must be awaited after construction: it sets
 * the source and suspends until the media loads, fails or times out. The controls pass straight
 * through to the player. `release` stops playback, drops the sink and clears the source, which
 * also ends a pending `initialize`.
 */
#include "core/widgets/media/mediaplayer.h"

#include <QCoroSignal>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QSize>
#include <QVideoSink>

#include <chrono>
#include <stdexcept>

namespace velk
{

namespace
{

using namespace std::chrono_literals;

class QtMediaPlayer : public MediaPlayer
{
public:
    explicit QtMediaPlayer(QUrl url)
        : m_url(std::move(url))
        , m_player(new QMediaPlayer(this))
    {
        // Four sources feed one `changed` signal, so a listener rereads every getter on any of
        // them.
        connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::changed);
        connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::changed);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayer::changed);
        connect(m_player, &QMediaPlayer::metaDataChanged, this, &MediaPlayer::changed);
    }

    QCoro::Task<void> initialize() override
    {
        // A guarded pointer: if the player object is destroyed while the coroutine is suspended,
        // the checks below see null instead of a dangling pointer.
        QPointer<QMediaPlayer> player = m_player;
        player->setSource(m_url);
        // Loaded (or already buffering) means playable; invalid or an error means not.
        const auto settled = [](QMediaPlayer::MediaStatus status) {
            return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia
                || status == QMediaPlayer::InvalidMedia;
        };
        // Every condition is checked again after each wake-up, since a status change, an error or
        // `release` may come between two waits.
        while (player && !m_released && !settled(player->mediaStatus()) && player->error() == QMediaPlayer::NoError) {
            // The 20 s limit restarts with each status change; it is not a total. An empty result
            // means no change came in that time.
            const auto next = co_await qCoro(player.data(), &QMediaPlayer::mediaStatusChanged, 20s);
            if (!next)
                throw std::runtime_error("the media did not load in time");
        }
        if (!player || m_released)
            throw std::runtime_error("the player was released");
        // Errors can arrive without an InvalidMedia status, so both are checked.
        if (player->mediaStatus() == QMediaPlayer::InvalidMedia || player->error() != QMediaPlayer::NoError)
            throw std::runtime_error("the media cannot be played");
    }

    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void seek(qint64 ms) override { m_player->setPosition(ms); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

    // The metadata resolution wins and the sink's frame size is the fallback. For example,
    // 1920×1080 gives 1.777…. The result is 0 while neither size is known.
    qreal aspectRatio() const override
    {
        const QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
        if (size.width() > 0 && size.height() > 0)
            return qreal(size.width()) / size.height();
        if (m_sink) {
            const QSize frame = m_sink->videoSize();
            if (frame.width() > 0 && frame.height() > 0)
                return qreal(frame.width()) / frame.height();
        }
        return 0;
    }

    // The old sink's connections to this object are cut so that its size changes stop emitting
    // `changed`. `m_sink` becomes null by itself if the sink is destroyed.
    void setVideoSurface(QVideoSink *sink) override
    {
        if (m_sink)
            disconnect(m_sink, nullptr, this, nullptr);
        m_sink = sink;
        m_player->setVideoSink(sink);
        if (sink)
            connect(sink, &QVideoSink::videoSizeChanged, this, &MediaPlayer::changed);
    }

    void release() override
    {
        // A waiting initialize wakes on the status change below and gives up.
        m_released = true;
        // The sink is detached before the source is cleared, so the player stops using the
        // surface.
        m_player->stop();
        m_player->setVideoSink(nullptr);
        m_player->setSource(QUrl());
    }

private:
    QUrl m_url;
    QMediaPlayer *m_player;
    QPointer<QVideoSink> m_sink;
    bool m_released = false;
};

} // namespace

// The backend is forced only when the variable is empty, so a value already set in the environment
// is kept.
MediaPlayerFactory qtMediaPlayerFactory()
{
    // Qt 6.4's GStreamer backend stalls the main thread on some streams; the
    // FFmpeg backend of the same package plays them. Read at the first
    // player, so this must come before one exists; a user's choice stands.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return [](const QUrl &url) -> std::unique_ptr<MediaPlayer> {
        // A URL that parses but is empty is rejected too, before any player is built.
        if (!url.isValid() || url.isEmpty())
            throw std::invalid_argument("no address to play");
        return std::make_unique<QtMediaPlayer>(url);
    };
}

} // namespace velk
