/*
 * Drives one video page's player through the Loading, Ready, Failed and Closed states. start
 * builds a player once from the factory, connects its changed signal to playerChanged and hands it
 * to the load coroutine, which initialises and plays it. close, which the destructor also runs,
 * disconnects and releases the player. Every reader returns zero or a default outside Ready, and a
 * load that finishes after a close or a player swap changes nothing.
 */
#include "videopagestate.h"

#include "core/widgets/media/networkimages.h"
#include "dashboardlogic.h"

#include <QVideoSink>

#include <cmath>

namespace velk
{

VideoPageState::VideoPageState(QObject *parent)
    : QObject(parent)
    , m_factory(qtMediaPlayerFactory())
{
}

VideoPageState::~VideoPageState()
{
    close();
}

void VideoPageState::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
}

void VideoPageState::setSurface(QVideoSink *surface)
{
    if (surface == m_surface)
        return;
    m_surface = surface;
    // The sink is passed on only to a live player; before start, start itself hands over the
    // current one.
    if (m_player && m_status != VideoStatus::Closed)
        m_player->setVideoSurface(surface);
    Q_EMIT surfaceChanged();
}

qint64 VideoPageState::position() const
{
    return m_player && m_status == VideoStatus::Ready ? clampPosition(m_player->position(), m_player->duration()) : 0;
}

qint64 VideoPageState::duration() const
{
    // A negative duration from the player reads as 0.
    return m_player && m_status == VideoStatus::Ready ? std::max<qint64>(0, m_player->duration()) : 0;
}

bool VideoPageState::isPlaying() const
{
    return m_player && m_status == VideoStatus::Ready && m_player->isPlaying();
}

qreal VideoPageState::aspectRatio() const
{
    const qreal ratio = m_player && m_status == VideoStatus::Ready ? m_player->aspectRatio() : 0;
    return ratio > 0 ? ratio : 1;
}

QString VideoPageState::timeText() const
{
    return playerTimeText(position()) + QStringLiteral(" / ") + playerTimeText(duration());
}

void VideoPageState::start()
{
    // m_started makes start one-shot: a second call does nothing, even after a failure.
    if (m_started || m_status == VideoStatus::Closed)
        return;
    m_started = true;
    // Server addresses play only from the web: no local files or other schemes.
    const QUrl url = networkImageUrl(m_source);
    try {
        if (url.isEmpty())
            throw std::invalid_argument("not a web address");
        // An exception from the factory and a null result both reach the catch and end in Failed.
        m_player = std::shared_ptr<MediaPlayer>(m_factory(url));
        if (!m_player)
            throw std::runtime_error("no player");
    } catch (...) {
        m_player.reset();
        fail();
        return;
    }
    connect(m_player.get(), &MediaPlayer::changed, this, &VideoPageState::playerChanged);
    m_player->setVideoSurface(m_surface);
    // The coroutine is started and not awaited. Its own copy of the shared pointer keeps the
    // player alive even if close resets m_player meanwhile.
    load(m_player);
}

QCoro::Task<void> VideoPageState::load(std::shared_ptr<MediaPlayer> player)
{
    // The QPointer lets the resumed coroutine detect that the page was destroyed while it was
    // suspended.
    QPointer<VideoPageState> self(this);
    try {
        co_await player->initialize();
        // The page may have closed, or gone, while the player loaded.
        if (!self || self->m_status == VideoStatus::Closed || self->m_player != player)
            co_return;
        // The status becomes Ready before play, so the readers already reach the player when its
        // first change arrives.
        setStatus(VideoStatus::Ready);
        player->play();
    } catch (...) {
        if (!self || self->m_status == VideoStatus::Closed || self->m_player != player)
            co_return;
        fail();
    }
}

void VideoPageState::fail()
{
    m_error = failureText();
    setStatus(VideoStatus::Failed);
}

void VideoPageState::setStatus(VideoStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    // playerChanged is emitted too, because every player-derived property reads differently in and
    // out of Ready.
    Q_EMIT playerChanged();
}

void VideoPageState::close()
{
    // close can run more than once; the destructor calls it after any explicit close.
    if (m_status == VideoStatus::Closed)
        return;
    // No signal: the page is going and rebuilds nothing.
    m_status = VideoStatus::Closed;
    if (m_player) {
        // Disconnecting first keeps later signals from the released player from reaching this
        // page.
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->release();
        m_player.reset();
    }
}

void VideoPageState::togglePlay()
{
    // Play and pause are ignored until the player is Ready.
    if (!m_player || m_status != VideoStatus::Ready)
        return;
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void VideoPageState::seekTo(qreal ms)
{
    if (!m_player || m_status != VideoStatus::Ready)
        return;
    // llround rounds half away from zero, so 1500.5 becomes 1501. The result is passed through
    // clampPosition with the duration before seeking.
    m_player->seek(clampPosition(qint64(std::llround(ms)), m_player->duration()));
}

} // namespace velk
