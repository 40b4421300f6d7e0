#pragma once

#include "core/widgets/media/mediaplayer.h"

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
/// Where the video page stands: loading (spinner), ready (the video and
/// its controls), failed (the error text) or closed.
enum Value { Loading, Ready, Failed, Closed };
Q_ENUM_NS(Value)
} // namespace VideoStatusNs
using VideoStatus = VideoStatusNs::Value;

/// The school message video page's state: `start` makes the player for the
/// address, initialises it and starts playback; any failure on the way
/// (making, initialising, starting) ends in "پخش ویدیو ممکن نشد" (the
/// failure's own text is not shown). `close` releases the player; a load
/// that ends after it changes nothing. Only http and https addresses play.
///
/// The player comes from `qtMediaPlayerFactory()` unless a test gives
/// another with `setFactory`.
class VideoPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(QVideoSink *surface READ surface WRITE setSurface NOTIFY surfaceChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY playerChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playerChanged)
    /// Width over height; 1 while the player reports none.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY playerChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY playerChanged)

public:
    explicit VideoPageState(QObject *parent = nullptr);
    ~VideoPageState() override;

    static QString failureText() { return QStringLiteral("پخش ویدیو ممکن نشد"); }

    void setFactory(MediaPlayerFactory factory) { m_factory = std::move(factory); }

    const QString &source() const { return m_source; }
    void setSource(const QString &source);
    int status() const { return m_status; }
    const QString &errorText() const { return m_error; }
    QVideoSink *surface() const { return m_surface; }
    void setSurface(QVideoSink *surface);
    qint64 position() const;
    qint64 duration() const;
    bool isPlaying() const;
    qreal aspectRatio() const;
    /// "position / duration" in the player's time format.
    QString timeText() const;
    MediaPlayer *player() const { return m_player.get(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void close();
    /// Pauses a playing video, plays a paused one.
    Q_INVOKABLE void togglePlay();
    /// Seeks to the chosen millisecond, rounded.
    Q_INVOKABLE void seekTo(qreal ms);

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    void surfaceChanged();
    void playerChanged();

private:
    QCoro::Task<void> load(std::shared_ptr<MediaPlayer> player);
    void fail();
    void setStatus(VideoStatus status);

    MediaPlayerFactory m_factory;
    QString m_source;
    int m_status = VideoStatus::Loading;
    QString m_error;
    bool m_started = false;
    QPointer<QVideoSink> m_surface;
    // Shared with a running load, which may outlive the page by a moment.
    std::shared_ptr<MediaPlayer> m_player;
};

} // namespace velk
