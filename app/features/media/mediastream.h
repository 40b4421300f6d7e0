#pragma once

#include <QIODevice>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace velk
{

/// Limits of a media stream; tests shorten them.
struct MediaStreamLimits {
    /// A read waits at most this long without a byte arriving; then the
    /// stream fails (a host that stalls before its first byte or mid-way).
    std::chrono::milliseconds stall { 20000 };
    /// Bytes kept ahead of the reader before the download pauses.
    qint64 ahead = qint64(8) * 1024 * 1024;
    /// Bytes kept behind the reader, for the small steps back a demuxer takes.
    qint64 behind = qint64(2) * 1024 * 1024;
};

class MediaFetcher;
struct MediaStreamShared;

/// A media file on the web as the player reads it: through the client's
/// own network access (same-origin redirects only, http and https only),
/// never by the player's own network code, so that no read can block
/// without an end. The player reads and seeks on its own threads and waits
/// there; the download runs on the thread that made the stream (the
/// window's, which never waits for it). A seek outside what is held asks
/// for that byte range; a server that ignores ranges is read from the start
/// up to the place. `abort` wakes every waiting read with a failure, from
/// any thread.
class MediaStream : public QIODevice
{
    Q_OBJECT
public:
    explicit MediaStream(const QUrl &url, MediaStreamLimits limits = {});
    ~MediaStream() override;

    /// Waits (on the reader's thread) until the first answer said how long
    /// the file is, or failed; false on a failure, a stall or an abort.
    /// Opens the device for reading on success.
    bool waitForStart();
    /// Ends every wait with a failure and stops the download; the stream
    /// reads nothing more. Safe from any thread, any number of times.
    void abort();
    /// Runs `handler` once, on the thread that made the stream, when the
    /// stream fails (a stall, an answer cut short or refused; not an
    /// abort). Set it before the stream is read.
    void setFailureHandler(std::function<void()> handler);
    /// Whether the server answers byte ranges (known once started).
    bool servesRanges() const;
    /// How many requests went out so far (tests).
    int requestCount() const;

    bool isSequential() const override;
    qint64 size() const override;
    bool atEnd() const override;
    bool seek(qint64 pos) override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<MediaStreamShared> m_shared;
};

} // namespace velk
