#pragma once

#include "mediaplayer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

namespace VideoStatusNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(VideoStatus)
/// Where a player page stands: loading (spinner), ready (the video or the
/// audio artwork with the controls), failed (the error text) or closed.
enum Value { Loading, Ready, Failed, Closed };
Q_ENUM_NS(Value)
} // namespace VideoStatusNs
using VideoStatus = VideoStatusNs::Value;

/// The state of a page that plays one video or audio address (the school
/// message's video page, the classroom's media page): `start` makes the
/// player for the address, initialises it and starts playback; any failure
/// on the way (making, initialising, starting, or playing later) ends in
/// `failureText` (the failure's own text is not shown). `close` releases the
/// player; a load that ends after it changes nothing. Only http and https
/// addresses play.
///
/// The player comes from `qtMediaPlayerFactory()` unless a test gives
/// another with `setFactory`. The time texts and the slider's numbers are
/// the static rules below.
class VideoPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    /// What a failure shows; "پخش ویدیو ممکن نشد" unless the page says otherwise.
    Q_PROPERTY(QString failureText READ failureText WRITE setFailureText NOTIFY failureTextChanged)
    /// The picture's proportions while the player reports none.
    Q_PROPERTY(qreal fallbackAspectRatio READ fallbackAspectRatio WRITE setFallbackAspectRatio NOTIFY playerChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(QVideoSink *surface READ surface WRITE setSurface NOTIFY surfaceChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY playerChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY playerChanged)
    /// The slider's upper bound: the duration, at least 1.
    Q_PROPERTY(qint64 sliderTo READ sliderTo NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playerChanged)
    /// Width over height; `fallbackAspectRatio` while the player reports none.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY playerChanged)
    /// "position / duration" in the player's time format.
    Q_PROPERTY(QString timeText READ timeText NOTIFY playerChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY playerChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY playerChanged)

public:
    explicit VideoPageState(QObject *parent = nullptr);
    ~VideoPageState() override;

    static QString defaultFailureText() { return QStringLiteral("پخش ویدیو ممکن نشد"); }
    /// How far the back and forward controls step.
    static constexpr qint64 skipMs = 10'000;

    /// The media player's time: minutes and seconds of two digits each, from
    /// one hour on preceded by the hours ("01:05", "1:02:05"); below 0 is 0.
    Q_INVOKABLE static QString playerTime(qint64 ms);
    /// The slider's value: the position held within 0 and the duration.
    Q_INVOKABLE static qint64 sliderPosition(qint64 positionMs, qint64 durationMs);
    /// The slider's upper bound: at least the duration and at least 1.
    Q_INVOKABLE static qint64 sliderRange(qint64 durationMs);
    /// Where a back or forward step goes: from the position shown, not held
    /// within the media (the player takes targets past either end).
    Q_INVOKABLE static qint64 skipTarget(qint64 positionMs, qint64 deltaMs) { return positionMs + deltaMs; }

    void setFactory(MediaPlayerFactory factory) { m_factory = std::move(factory); }

    const QString &source() const { return m_source; }
    void setSource(const QString &source);
    const QString &failureText() const { return m_failureText; }
    void setFailureText(const QString &text);
    qreal fallbackAspectRatio() const { return m_fallbackRatio; }
    void setFallbackAspectRatio(qreal ratio);
    int status() const { return m_status; }
    const QString &errorText() const { return m_error; }
    QVideoSink *surface() const { return m_surface; }
    void setSurface(QVideoSink *surface);
    qint64 position() const;
    qint64 duration() const;
    qint64 sliderTo() const { return sliderRange(duration()); }
    bool isPlaying() const;
    qreal aspectRatio() const;
    QString timeText() const;
    QString positionText() const { return playerTime(position()); }
    QString durationText() const { return playerTime(duration()); }
    MediaPlayer *player() const { return m_player.get(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void close();
    /// Pauses a playing media, plays a paused one.
    Q_INVOKABLE void togglePlay();
    /// Seeks to the slider's chosen millisecond, rounded and held within the media.
    Q_INVOKABLE void seekTo(qreal ms);
    /// Steps back (negative) or forward from the position shown.
    Q_INVOKABLE void skip(qint64 deltaMs);
    Q_INVOKABLE void skipBack() { skip(-skipMs); }
    Q_INVOKABLE void skipForward() { skip(skipMs); }

Q_SIGNALS:
    void sourceChanged();
    void failureTextChanged();
    void statusChanged();
    void surfaceChanged();
    void playerChanged();

private:
    QCoro::Task<void> load(std::shared_ptr<MediaPlayer> player);
    void fail();
    void setStatus(VideoStatus status);
    void playerReported();

    MediaPlayerFactory m_factory;
    QString m_source;
    QString m_failureText = defaultFailureText();
    qreal m_fallbackRatio = 1;
    int m_status = VideoStatus::Loading;
    QString m_error;
    bool m_started = false;
    QPointer<QVideoSink> m_surface;
    // Shared with a running load, which may outlive the page by a moment.
    std::shared_ptr<MediaPlayer> m_player;
};

} // namespace velk
