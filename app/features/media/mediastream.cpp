#include "mediastream.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWaitCondition>

#include <cstring>
#include <utility>

Q_LOGGING_CATEGORY(lcMedia, "velk.media")

namespace velk
{

namespace
{
/// How much Qt and this stream take from a reply at a time.
constexpr qint64 chunkBytes = qint64(256) * 1024;
/// How far ahead of the held bytes a read waits for the running download.
constexpr qint64 nearBytes = qint64(512) * 1024;
} // namespace

/// What the reader's threads and the download share, under `mutex`.
struct MediaStreamShared {
    QMutex mutex;
    QWaitCondition changed;
    QUrl url;
    MediaStreamLimits limits;

    /// The bytes held: the file's bytes from `start` on.
    qint64 start = 0;
    QByteArray data;
    /// The file's length once an answer said it; -1 before, or when no answer says it.
    qint64 total = -1;
    bool started = false;
    bool ranges = false;
    /// The running download has delivered all it will.
    bool ended = false;
    bool failed = false;
    bool aborted = false;
    /// Where the reader is, so that the download knows how far ahead it is.
    qint64 wanted = 0;
    /// The download waits for the reader to take what it holds.
    bool paused = false;
    int requests = 0;
    /// Lives on the stream maker's thread; null once the stream is gone.
    MediaFetcher *fetcher = nullptr;
    /// Told of a failure, once, on the fetcher's thread.
    std::function<void()> failureHandler;

    /// Marks the stream failed and tells of it. With the lock held.
    void failLocked();

    qint64 heldEnd() const { return start + data.size(); }
};

/// The download, on the thread that made the stream: one reply at a time,
/// from the byte the reader needs.
class MediaFetcher : public QObject
{
public:
    explicit MediaFetcher(std::shared_ptr<MediaStreamShared> shared)
        : m_shared(std::move(shared))
        , m_http(new QNetworkAccessManager(this))
    {
        // Media may redirect within its own site, never elsewhere.
        m_http->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }

    /// (Re)starts the download at byte `from` of the file.
    void fetchFrom(qint64 from)
    {
        dropReply();
        {
            const QMutexLocker lock(&m_shared->mutex);
            if (m_shared->aborted || m_shared->failed)
                return;
            // Going on where the held bytes end keeps them.
            if (from != m_shared->heldEnd()) {
                m_shared->start = from;
                m_shared->data.clear();
            }
            m_shared->ended = false;
            m_shared->paused = false;
            ++m_shared->requests;
            m_skip = 0;
            m_from = from;
            m_headersRead = false;
            m_replyDone = false;
        }
        QNetworkRequest request(m_shared->url);
        // Every request asks for a range: the answer tells whether the
        // server serves them (206) or not (200, the whole file).
        request.setRawHeader("Range", "bytes=" + QByteArray::number(from) + '-');
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        m_reply = m_http->get(request);
        // Qt reads from the socket only this far ahead of what is taken.
        m_reply->setReadBufferSize(chunkBytes);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &MediaFetcher::headers);
        connect(m_reply, &QIODevice::readyRead, this, &MediaFetcher::pump);
        connect(m_reply, &QNetworkReply::finished, this, &MediaFetcher::finished);
    }

    /// Takes what the reply holds, as far as the reader's room allows.
    void pump()
    {
        if (!m_reply || !m_headersRead)
            return;
        const QMutexLocker lock(&m_shared->mutex);
        if (m_shared->aborted || m_shared->failed)
            return;
        bool added = false;
        while (m_reply->bytesAvailable() > 0) {
            const qint64 ahead = m_shared->heldEnd() - m_shared->wanted;
            if (ahead >= m_shared->limits.ahead) {
                m_shared->paused = true;
                break;
            }
            QByteArray chunk = m_reply->read(std::min(m_reply->bytesAvailable(), chunkBytes));
            if (m_skip > 0) {
                // A server that ignores the range sends the file from its start.
                const qint64 dropped = std::min<qint64>(m_skip, chunk.size());
                chunk.remove(0, dropped);
                m_skip -= dropped;
            }
            if (!chunk.isEmpty()) {
                m_shared->data.append(chunk);
                added = true;
            }
        }
        // What lies well behind the reader goes.
        const qint64 behind = m_shared->wanted - m_shared->start;
        if (behind > 2 * m_shared->limits.behind) {
            const qint64 drop = behind - m_shared->limits.behind;
            m_shared->data.remove(0, drop);
            m_shared->start += drop;
        }
        if (added)
            m_shared->changed.wakeAll();
        if (m_replyDone && m_reply->bytesAvailable() == 0)
            concludeLocked();
    }

    void stop() { dropReply(); }

private:
    void headers()
    {
        if (!m_reply || m_headersRead)
            return;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0)
            return; // not yet an answer
        if (m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid() && status >= 300 && status < 400)
            return; // followed (same origin) or refused in `finished`
        const QMutexLocker lock(&m_shared->mutex);
        m_headersRead = true;
        if (status == 206) {
            // "bytes first-last/total": it must start where it was asked.
            static const QRegularExpression range(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
            const auto match = range.match(QString::fromLatin1(m_reply->rawHeader("Content-Range")).trimmed());
            if (!match.hasMatch() || match.captured(1).toLongLong() != m_from) {
                failLocked("an answer for another range than the one asked");
                return;
            }
            m_shared->ranges = true;
            if (match.captured(3) != QLatin1String("*"))
                m_shared->total = match.captured(3).toLongLong();
        } else if (status == 200) {
            m_shared->ranges = false;
            const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            m_shared->total = length > 0 ? length : -1;
            m_skip = m_from;
        } else if (status == 416 && m_shared->total >= 0 && m_from >= m_shared->total) {
            m_shared->ended = true;
        } else {
            failLocked("the server answered " + QByteArray::number(status));
            return;
        }
        m_shared->started = true;
        m_shared->changed.wakeAll();
    }

    void finished()
    {
        if (!m_reply)
            return;
        headers();
        m_replyDone = true;
        if (!m_headersRead) {
            const QMutexLocker lock(&m_shared->mutex);
            if (!m_shared->aborted && !m_shared->failed)
                failLocked(m_reply->error() != QNetworkReply::NoError ? "no answer: " + m_reply->errorString().toUtf8() : QByteArray("no answer"));
            return;
        }
        // What is left in the reply goes to the reader as it makes room; the
        // last of it ends the download (pump concludes).
        pump();
    }

    /// The reply has delivered all it holds: the download ended, whole or cut short.
    void concludeLocked()
    {
        QNetworkReply *reply = m_reply;
        m_replyDone = false; // once per reply
        if (m_shared->aborted || m_shared->failed || m_shared->ended)
            return;
        const bool whole = m_shared->total < 0 ? reply->error() == QNetworkReply::NoError : m_shared->heldEnd() >= m_shared->total;
        if (whole) {
            m_shared->ended = true;
            m_shared->changed.wakeAll();
            return;
        }
        // Cut off before the end: a server of ranges is asked for the rest
        // (twice at most); otherwise the reader sees the end of what came
        // and then fails, rather than wait for bytes that will not come.
        if (m_shared->ranges && m_retries < 2) {
            ++m_retries;
            const qint64 from = m_shared->heldEnd();
            QTimer::singleShot(0, this, [this, from] { fetchFrom(from); });
            return;
        }
        failLocked("the answer ended early");
    }

    void failLocked(const QByteArray &why)
    {
        qCInfo(lcMedia).noquote() << "media" << m_shared->url.host() + m_shared->url.path() << "failed:" << why;
        m_shared->failLocked();
    }

    void dropReply()
    {
        if (!m_reply)
            return;
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }

    std::shared_ptr<MediaStreamShared> m_shared;
    QNetworkAccessManager *m_http;
    QPointer<QNetworkReply> m_reply;
    qint64 m_from = 0;
    qint64 m_skip = 0;
    bool m_headersRead = false;
    bool m_replyDone = false;
    int m_retries = 0;
};

namespace
{

/// Runs `work` on the fetcher's thread, if the stream still has one.
/// Called with the lock held: the fetcher cannot go meanwhile.
template <typename Work> void post(MediaStreamShared &shared, Work work)
{
    if (MediaFetcher *fetcher = shared.fetcher)
        QMetaObject::invokeMethod(
            fetcher, [fetcher, work] { work(fetcher); }, Qt::QueuedConnection);
}

} // namespace

void MediaStreamShared::failLocked()
{
    if (failed || aborted)
        return;
    failed = true;
    changed.wakeAll();
    if (failureHandler)
        post(*this, [handler = std::exchange(failureHandler, {})](MediaFetcher *) { handler(); });
}

MediaStream::MediaStream(const QUrl &url, MediaStreamLimits limits)
    : m_shared(std::make_shared<MediaStreamShared>())
{
    m_shared->url = url;
    m_shared->limits = limits;
    m_shared->fetcher = new MediaFetcher(m_shared);
    const QMutexLocker lock(&m_shared->mutex);
    post(*m_shared, [](MediaFetcher *fetcher) { fetcher->fetchFrom(0); });
}

MediaStream::~MediaStream()
{
    abort();
    const QMutexLocker lock(&m_shared->mutex);
    if (MediaFetcher *fetcher = m_shared->fetcher) {
        m_shared->fetcher = nullptr;
        QMetaObject::invokeMethod(
            fetcher, [fetcher] { delete fetcher; }, Qt::QueuedConnection);
    }
}

bool MediaStream::waitForStart()
{
    {
        QMutexLocker lock(&m_shared->mutex);
        QDeadlineTimer deadline(m_shared->limits.stall);
        while (!m_shared->started && !m_shared->failed && !m_shared->aborted) {
            if (!m_shared->changed.wait(&m_shared->mutex, deadline)) {
                qCInfo(lcMedia).noquote() << "media" << m_shared->url.host() + m_shared->url.path() << "sent nothing in time";
                m_shared->failLocked();
                break;
            }
        }
        if (!m_shared->started || m_shared->failed || m_shared->aborted)
            return false;
    }
    return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void MediaStream::abort()
{
    const QMutexLocker lock(&m_shared->mutex);
    if (m_shared->aborted)
        return;
    m_shared->aborted = true;
    m_shared->changed.wakeAll();
    post(*m_shared, [](MediaFetcher *fetcher) { fetcher->stop(); });
}

void MediaStream::setFailureHandler(std::function<void()> handler)
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->failureHandler = std::move(handler);
}

bool MediaStream::servesRanges() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->ranges;
}

int MediaStream::requestCount() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->requests;
}

bool MediaStream::isSequential() const
{
    // Without a known length there is nothing to seek within.
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->total < 0;
}

qint64 MediaStream::size() const
{
    const QMutexLocker lock(&m_shared->mutex);
    return m_shared->total >= 0 ? m_shared->total : m_shared->heldEnd();
}

bool MediaStream::atEnd() const
{
    const qint64 at = pos();
    const QMutexLocker lock(&m_shared->mutex);
    if (m_shared->failed || m_shared->aborted)
        return true;
    if (m_shared->total >= 0)
        return at >= m_shared->total;
    return m_shared->ended && at >= m_shared->heldEnd();
}

qint64 MediaStream::bytesAvailable() const
{
    const qint64 at = pos();
    const QMutexLocker lock(&m_shared->mutex);
    const qint64 held = at >= m_shared->start ? m_shared->heldEnd() - at : 0;
    return std::max<qint64>(0, held) + QIODevice::bytesAvailable();
}

bool MediaStream::seek(qint64 pos)
{
    {
        const QMutexLocker lock(&m_shared->mutex);
        if (m_shared->total >= 0 && pos > m_shared->total)
            return false;
    }
    return QIODevice::seek(pos);
}

qint64 MediaStream::readData(char *data, qint64 maxSize)
{
    const qint64 at = pos();
    QMutexLocker lock(&m_shared->mutex);
    MediaStreamShared &s = *m_shared;
    QDeadlineTimer deadline(s.limits.stall);
    auto progress = std::make_pair(s.start, s.heldEnd());
    bool asked = false;
    for (;;) {
        if (s.aborted || s.failed)
            return -1;
        if (s.total >= 0 && at >= s.total)
            return 0;
        if (at >= s.start && at < s.heldEnd()) {
            const qint64 n = std::min<qint64>(maxSize, s.heldEnd() - at);
            std::memcpy(data, s.data.constData() + (at - s.start), size_t(n));
            s.wanted = at + n;
            if (s.paused && s.heldEnd() - s.wanted < s.limits.ahead / 2) {
                s.paused = false;
                post(s, [](MediaFetcher *fetcher) { fetcher->pump(); });
            }
            return n;
        }
        if (s.ended && s.total < 0 && at >= s.heldEnd())
            return 0;
        // Not held: unless the running download is about to bring it, ask
        // for the range that starts here.
        const bool coming = at >= s.start && at <= s.heldEnd() + nearBytes && !s.ended && !s.paused;
        if (!coming && !asked) {
            asked = true;
            s.wanted = at;
            post(s, [at](MediaFetcher *fetcher) { fetcher->fetchFrom(at); });
        }
        if (!s.changed.wait(&m_shared->mutex, deadline)) {
            qCInfo(lcMedia).noquote() << "media" << s.url.host() + s.url.path() << "stalled";
            s.failLocked();
            return -1;
        }
        // The stall is the time without a byte arriving (or a new download starting).
        if (std::make_pair(s.start, s.heldEnd()) != progress) {
            progress = std::make_pair(s.start, s.heldEnd());
            deadline = QDeadlineTimer(s.limits.stall);
        }
    }
}

} // namespace velk
