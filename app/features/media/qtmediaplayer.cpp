#include "mediaplayer.h"
#include "mediastream.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMutex>
#include <QPointer>
#include <QSize>
#include <QThread>
#include <QVideoFrame>
#include <QVideoSink>

#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace velk
{

namespace
{

/// The threads that players ran on and that have not ended yet. The
/// process waits a moment for them as it ends, so that no player is torn
/// down while the libraries under it already are.
class PlayerThreads
{
public:
    static PlayerThreads &instance()
    {
        static PlayerThreads threads;
        return threads;
    }

    void add(QThread *thread)
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_routine) {
            m_routine = true;
            qAddPostRoutine([] { PlayerThreads::instance().waitForAll(); });
        }
        m_threads.append(thread);
        QObject::connect(thread, &QThread::finished, thread, [this, thread] {
            {
                const QMutexLocker lock(&m_mutex);
                m_threads.removeAll(thread);
            }
            thread->deleteLater();
        });
    }

private:
    void waitForAll()
    {
        QList<QThread *> threads;
        {
            const QMutexLocker lock(&m_mutex);
            threads = m_threads;
        }
        // Released players end their threads at once; a bounded wait covers
        // one still closing its file.
        const QDeadlineTimer deadline(3000);
        for (QThread *thread : threads)
            thread->wait(deadline);
    }

    QMutex m_mutex;
    QList<QThread *> m_threads;
    bool m_routine = false;
};

} // namespace

/// What the player on its thread last said.
struct PlayerSnapshot {
    qint64 position = 0;
    qint64 duration = 0;
    bool playing = false;
    bool ended = false;
    QSize resolution;
    QMediaPlayer::MediaStatus status = QMediaPlayer::NoMedia;
    bool failed = false;
    bool hasVideo = false;
    bool hasAudio = false;
    /// The source was handed over (or could not be): loading has settled.
    bool opened = false;
};

} // namespace velk

Q_DECLARE_METATYPE(velk::PlayerSnapshot)

namespace velk
{

namespace
{

/// Lives on a thread of its own with the Qt player, which opens, reads and
/// stops there (the FFmpeg backend does all three in the calls), so that a
/// stalled file never holds the window. It hears only of what the window's
/// side posts to it, and tells by queued signals.
class PlayerCore : public QObject
{
    Q_OBJECT
public:
    PlayerCore(MediaStream *stream, QUrl url)
        : m_stream(stream)
        , m_url(std::move(url))
    {
    }

    void open(QObject *frames)
    {
        m_player = new QMediaPlayer(this);
        // Qt 6.4's FFmpeg renderer writes into an audio sink that never
        // opened when the machine has no audio device, and crashes the
        // process on the first sound: without a device, play without sound.
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            m_audio = new QAudioOutput(this);
            m_player->setAudioOutput(m_audio);
        }
        // Frames go to a sink of this side's and on to the window's side by
        // queued calls: the page's own sink may go at any time without
        // waiting for this thread.
        m_sink = new QVideoSink(this);
        m_player->setVideoSink(m_sink);
        connect(m_sink, SIGNAL(videoFrameChanged(QVideoFrame)), frames, SLOT(frameArrived(QVideoFrame)), Qt::QueuedConnection);
        connect(m_player, &QMediaPlayer::positionChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::durationChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::metaDataChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::hasVideoChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::hasAudioChanged, this, &PlayerCore::publish);
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
            qCInfo(lcMedia).noquote() << "media" << m_url.host() + m_url.path() << "cannot be played:" << text;
            m_failed = true;
            publish();
        });

        if (!m_stream->waitForStart()) {
            m_failed = true;
        } else {
            // The backend opens and probes the file here, reading the stream.
            m_player->setSourceDevice(m_stream, m_url);
        }
        m_opened = true;
        publish();
    }

    void play()
    {
        if (m_player && !m_failed)
            m_player->play();
    }
    void pause()
    {
        if (m_player && !m_failed)
            m_player->pause();
    }
    void seek(qint64 ms)
    {
        if (!m_player || m_failed)
            return;
        // Any target is taken: before the start is the start, past the end the end.
        const qint64 length = m_player->duration();
        m_player->setPosition(std::clamp<qint64>(ms, 0, length > 0 ? length : 0));
    }

    /// Stops and lets go of everything, then ends the thread.
    void shutdown()
    {
        if (m_player) {
            m_player->stop();
            m_player->setVideoSink(nullptr);
            m_player->setSourceDevice(nullptr);
            delete m_player;
            m_player = nullptr;
        }
        delete m_stream;
        m_stream = nullptr;
        QThread *thread = this->thread();
        deleteLater();
        thread->quit();
    }

Q_SIGNALS:
    void snapshot(velk::PlayerSnapshot);

private:
    void publish()
    {
        PlayerSnapshot s;
        s.opened = m_opened;
        s.failed = m_failed;
        if (m_player) {
            s.position = m_player->position();
            s.duration = m_player->duration();
            s.playing = m_player->playbackState() == QMediaPlayer::PlayingState;
            s.status = m_player->mediaStatus();
            s.ended = s.status == QMediaPlayer::EndOfMedia;
            s.resolution = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
            s.hasVideo = m_player->hasVideo();
            s.hasAudio = m_player->hasAudio();
            s.failed = s.failed || s.status == QMediaPlayer::InvalidMedia;
        }
        Q_EMIT snapshot(s);
    }

    MediaStream *m_stream;
    QUrl m_url;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QVideoSink *m_sink = nullptr;
    bool m_failed = false;
    bool m_opened = false;
};

/// The window's side of a player: the last state its thread told, the
/// commands posted to it, and the frames handed to the page's sink. Nothing
/// here waits for the player's thread.
class QtMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    QtMediaPlayer(QUrl url, MediaOptions options)
        : m_url(std::move(url))
        , m_options(options)
    {
    }

    ~QtMediaPlayer() override { release(); }

    QCoro::Task<void> initialize() override
    {
        if (m_core || m_released)
            throw std::logic_error("initialised twice or after release");
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("velk-player"));
        PlayerThreads::instance().add(thread);
        // Made here, so that its download runs on this (the window's) thread.
        auto *stream = new MediaStream(m_url, m_options.stream);
        // A stream that stalls or is cut short fails the player, whatever
        // the backend makes of the missing bytes (often a silent stop).
        stream->setFailureHandler([self = QPointer<QtMediaPlayer>(this)] {
            if (self)
                self->streamFailed();
        });
        // Only release calls it, before the player's thread may delete the stream.
        m_abortStream = [stream] { stream->abort(); };
        stream->moveToThread(thread);
        m_core = new PlayerCore(stream, m_url);
        m_core->moveToThread(thread);
        connect(m_core, &PlayerCore::snapshot, this, &QtMediaPlayer::apply, Qt::QueuedConnection);
        thread->start();
        QMetaObject::invokeMethod(
            m_core, [core = m_core, frames = this] { core->open(frames); }, Qt::QueuedConnection);

        QPointer<QtMediaPlayer> self(this);
        // One signal, said once: the awaiter resumes once.
        if (!m_settled) {
            const auto settled = co_await qCoro(this, &QtMediaPlayer::settled, m_options.load);
            if (!settled && self && !m_released) {
                qCInfo(lcMedia).noquote() << "media" << m_url.host() + m_url.path() << "did not load in time";
                throw std::runtime_error("the media did not load in time");
            }
        }
        if (!self || m_released)
            throw std::runtime_error("the player was released");
        if (hasFailed())
            throw std::runtime_error("the media cannot be played");
        if (!m_last.hasVideo && !m_last.hasAudio)
            throw std::runtime_error("the media has nothing to play");
    }

    void play() override
    {
        post([](PlayerCore *core) { core->play(); });
    }
    void pause() override
    {
        post([](PlayerCore *core) { core->pause(); });
    }
    void seek(qint64 ms) override
    {
        post([ms](PlayerCore *core) { core->seek(ms); });
    }
    qint64 position() const override { return m_last.position; }
    qint64 duration() const override { return m_last.duration; }
    bool isPlaying() const override { return m_last.playing && !hasFailed(); }
    bool hasFailed() const override { return m_last.failed || m_streamFailed; }

    qreal aspectRatio() const override
    {
        const QSize size = m_frameSize.isValid() ? m_frameSize : m_last.resolution;
        return size.width() > 0 && size.height() > 0 ? qreal(size.width()) / size.height() : 0;
    }

    void setVideoSurface(QVideoSink *sink) override { m_surface = sink; }

    void release() override
    {
        if (m_released)
            return;
        m_released = true;
        // Every read the player waits in ends now; then its thread stops it.
        if (m_abortStream)
            m_abortStream();
        if (m_core) {
            disconnect(m_core, nullptr, this, nullptr);
            QMetaObject::invokeMethod(
                m_core, [core = m_core] { core->shutdown(); }, Qt::QueuedConnection);
            m_core = nullptr;
        }
        m_surface = nullptr;
        settle();
    }

Q_SIGNALS:
    /// Loading ended (the source was handed over or could not be) or the
    /// player was released; said once.
    void settled();

private Q_SLOTS:
    void frameArrived(const QVideoFrame &frame)
    {
        if (m_released)
            return;
        if (frame.isValid() && frame.size() != m_frameSize) {
            m_frameSize = frame.size();
            Q_EMIT changed();
        }
        if (m_surface)
            m_surface->setVideoFrame(frame);
    }

private:
    void apply(const PlayerSnapshot &snapshot)
    {
        if (m_released)
            return;
        m_last = snapshot;
        if (snapshot.opened)
            settle();
        Q_EMIT changed();
    }

    void streamFailed()
    {
        if (m_released || m_streamFailed)
            return;
        m_streamFailed = true;
        Q_EMIT changed();
    }

    void settle()
    {
        if (m_settled)
            return;
        m_settled = true;
        Q_EMIT settled();
    }

    template <typename Command> void post(Command command)
    {
        if (m_released || !m_core)
            return;
        QMetaObject::invokeMethod(
            m_core, [core = m_core, command] { command(core); }, Qt::QueuedConnection);
    }

    QUrl m_url;
    MediaOptions m_options;
    PlayerCore *m_core = nullptr;
    std::function<void()> m_abortStream;
    PlayerSnapshot m_last;
    QSize m_frameSize;
    QPointer<QVideoSink> m_surface;
    bool m_released = false;
    bool m_settled = false;
    bool m_streamFailed = false;
};

} // namespace

MediaPlayerFactory qtMediaPlayerFactory(MediaOptions options)
{
    // Qt 6.4's GStreamer backend stalls the main thread on some streams; the
    // FFmpeg backend of the same package reads through the client's own
    // stream. Read at the first player, so this must come before one
    // exists; a user's choice stands.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    qRegisterMetaType<PlayerSnapshot>();
    // The backend's shared parts are made here, on the window's thread,
    // rather than on the first player's, which ends with its player.
    QMediaDevices::audioOutputs();
    return [options](const QUrl &url) -> std::unique_ptr<MediaPlayer> {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
            throw std::invalid_argument("no web address to play");
        return std::make_unique<QtMediaPlayer>(url, options);
    };
}

} // namespace velk

#include "qtmediaplayer.moc"
