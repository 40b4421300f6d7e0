/*
 * Runs one media page's player through a status machine. `start` makes a player from the factory
 * for a web address, attaches the surface and runs `load` as a coroutine, which moves Loading to
 * Ready and plays, or moves to Failed. Change reports from the player are passed on as
 * `playerChanged`, unless they reveal a failure after Ready. `close` moves to Closed without
 * signals and releases the player, and a load that ends later finds the status or player changed
 * and does nothing. Position, duration and playing read zero or false unless Ready.
 */
#include "videopagestate.h"

#include "core/widgets/media/networkimages.h"

#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace velk
{

QString VideoPageState::playerTime(qint64 ms)
{
    // Negative times count as 0 and milliseconds truncate to whole seconds: 3725999 ms gives 3725
    // s, which is 1 hour, 2 minutes and 5 seconds, shown as "1:02:05".
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 seconds = total % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

qint64 VideoPageState::sliderPosition(qint64 positionMs, qint64 durationMs)
{
    // A negative duration becomes 0, so the clamp bounds are never inverted; a position of 7000
    // with a duration of 5000 gives 5000.
    return std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, durationMs));
}

qint64 VideoPageState::sliderRange(qint64 durationMs)
{
    // A duration of 0 or less, as `duration()` reports before Ready, gives 1.
    return std::max<qint64>(1, durationMs);
}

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

void VideoPageState::setFailureText(const QString &text)
{
    if (text == m_failureText)
        return;
    m_failureText = text;
    // The error text follows the failure text only while failed; in other states it is copied in
    // at the next `fail`.
    if (m_status == VideoStatus::Failed) {
        m_error = text;
        Q_EMIT statusChanged();
    }
    Q_EMIT failureTextChanged();
}

void VideoPageState::setFallbackAspectRatio(qreal ratio)
{
    // `!(ratio > 0)` also turns away NaN, which `ratio <= 0` would let through.
    if (!(ratio > 0) || qFuzzyCompare(ratio, m_fallbackRatio))
        return;
    m_fallbackRatio = ratio;
    Q_EMIT playerChanged();
}

void VideoPageState::setSurface(QVideoSink *surface)
{
    if (surface == m_surface)
        return;
    m_surface = surface;
    // Before `start` there is no player yet, and `start` hands the stored surface to the new one.
    if (m_player && m_status != VideoStatus::Closed)
        m_player->setVideoSurface(surface);
    Q_EMIT surfaceChanged();
}

qint64 VideoPageState::position() const
{
    return m_player && m_status == VideoStatus::Ready ? sliderPosition(m_player->position(), m_player->duration()) : 0;
}

qint64 VideoPageState::duration() const
{
    return m_player && m_status == VideoStatus::Ready ? std::max<qint64>(0, m_player->duration()) : 0;
}

bool VideoPageState::isPlaying() const
{
    return m_player && m_status == VideoStatus::Ready && m_player->isPlaying();
}

qreal VideoPageState::aspectRatio() const
{
    const qreal ratio = m_player && m_status == VideoStatus::Ready ? m_player->aspectRatio() : 0;
    return ratio > 0 ? ratio : m_fallbackRatio;
}

QString VideoPageState::timeText() const
{
    return playerTime(position()) + QStringLiteral(" / ") + playerTime(duration());
}

void VideoPageState::start()
{
    // `start` runs at most once, and never after `close`.
    if (m_started || m_status == VideoStatus::Closed)
        return;
    m_started = true;
    // Server addresses play only from the web: no local files or other schemes.
    const QUrl url = networkImageUrl(m_source);
    try {
        // An empty address and any exception from the factory both end in the same failure text.
        if (url.isEmpty())
            throw std::invalid_argument("not a web address");
        m_player = std::shared_ptr<MediaPlayer>(m_factory(url));
        if (!m_player)
            throw std::runtime_error("no player");
    } catch (...) {
        m_player.reset();
        fail();
        return;
    }
    connect(m_player.get(), &MediaPlayer::changed, this, &VideoPageState::playerReported);
    m_player->setVideoSurface(m_surface);
    // Not awaited: `start` returns while the player initialises, and the coroutine keeps its own
    // shared pointer to it.
    load(m_player);
}

QCoro::Task<void> VideoPageState::load(std::shared_ptr<MediaPlayer> player)
{
    // Only this guard is read after the await, because the page may already be destroyed.
    QPointer<VideoPageState> self(this);
    try {
        co_await player->initialize();
        // The page may have closed, or gone, while the player loaded.
        if (!self || self->m_status == VideoStatus::Closed || self->m_player != player)
            co_return;
        // Ready is set before playing, so `playerReported` can detect a playback failure, since it
        // checks for failure only while Ready.
        setStatus(VideoStatus::Ready);
        player->play();
    } catch (...) {
        if (!self || self->m_status == VideoStatus::Closed || self->m_player != player)
            co_return;
        fail();
    }
}

void VideoPageState::playerReported()
{
    // Playing can fail after the media loaded (a broken file, a lost host).
    if (m_status == VideoStatus::Ready && m_player && m_player->hasFailed()) {
        fail();
        return;
    }
    Q_EMIT playerChanged();
}

void VideoPageState::fail()
{
    // The text is set before the status changes, so `statusChanged` listeners read the new
    // `errorText`.
    m_error = m_failureText;
    setStatus(VideoStatus::Failed);
}

void VideoPageState::setStatus(VideoStatus status)
{
    // A second `fail` while already failed emits nothing.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    Q_EMIT playerChanged();
}

void VideoPageState::close()
{
    if (m_status == VideoStatus::Closed)
        return;
    // No signal: the page is going and rebuilds nothing.
    m_status = VideoStatus::Closed;
    if (m_player) {
        // Disconnected before release, so reports raised while releasing do not reach this page.
        disconnect(m_player.get(), nullptr, this, nullptr);
        m_player->release();
        m_player.reset();
    }
}

void VideoPageState::togglePlay()
{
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
    // `llround` rounds halves away from zero: 1234.5 becomes 1235, which is then held within 0 and
    // the duration.
    m_player->seek(sliderPosition(qint64(std::llround(ms)), m_player->duration()));
}

void VideoPageState::skip(qint64 deltaMs)
{
    if (!m_player || m_status != VideoStatus::Ready)
        return;
    // The target is not clamped here, so 3000 minus 10000 gives -7000.
    m_player->seek(skipTarget(position(), deltaMs));
}

} // namespace velk
