#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QVideoSink;

namespace velk
{

/// The client's media player for network addresses (school message videos,
/// classroom media): one object per address. `initialize` loads the media
/// and throws when it cannot be played; `play`, `pause` and `seek` act on
/// it afterwards. `changed` tells of every change of position, duration,
/// playing or aspect ratio. `release` stops it and frees what it holds;
/// nothing else is called after it.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    virtual QCoro::Task<void> initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual bool isPlaying() const = 0;
    /// Width over height of the video, 0 while unknown.
    virtual qreal aspectRatio() const = 0;
    /// Where the frames go (a QML VideoOutput's sink); null detaches.
    virtual void setVideoSurface(QVideoSink *sink) = 0;
    virtual void release() = 0;

Q_SIGNALS:
    void changed();
};

/// Makes a player for an address; throws when none can be made.
using MediaPlayerFactory = std::function<std::unique_ptr<MediaPlayer>(const QUrl &url)>;

/// The Qt Multimedia player (GStreamer on Linux).
MediaPlayerFactory qtMediaPlayerFactory();

} // namespace velk
