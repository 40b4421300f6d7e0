#pragma once

#include "mediastream.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QVideoSink;

namespace velk
{

/// The client's media player for network addresses (school message videos,
/// classroom video and audio): one object per address. `initialize` loads
/// the media and throws when it cannot be played (nothing to play included);
/// `play`, `pause` and `seek` act on it afterwards. `changed` tells of every
/// change of position, duration, playing, failure or aspect ratio. `release`
/// stops it and frees what it holds; nothing else is called after it. No
/// call waits for the media: a player that blocks does so on a thread of
/// its own.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    virtual QCoro::Task<void> initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    /// Any position is taken: before the start plays from the start, past
    /// the end goes to the end.
    virtual void seek(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual bool isPlaying() const = 0;
    /// Playing failed after the media loaded (a broken file, a lost host).
    virtual bool hasFailed() const { return false; }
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

/// Limits of the Qt player; tests shorten them.
struct MediaOptions {
    MediaStreamLimits stream;
    /// How long loading may take before it counts as failed.
    std::chrono::milliseconds load { 20000 };
};

/// The Qt Multimedia player (the FFmpeg backend unless QT_MEDIA_BACKEND
/// says otherwise), on a thread of its own per player, reading through
/// `MediaStream`: http and https addresses only.
MediaPlayerFactory qtMediaPlayerFactory(MediaOptions options = {});

} // namespace velk
