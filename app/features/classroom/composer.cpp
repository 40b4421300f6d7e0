/*
 * Holds the classroom composer's draft text and chosen file and publishes them to a group through
 * the classroom repository, on a `ScreenWrite` that tracks busy and shows toasts. `publish` checks
 * the draft, resets the progress, opens a fresh cancel token, and captures the group, file and
 * text as they are at that moment. Upload reports move the progress only while busy. On success
 * the draft and file are cleared and `published` carries the captured group; on failure both stay.
 */
#include "composer.h"

#include "core/utils/displaytext.h"
#include "providers/repositories.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velk
{

const QString ClassroomComposer::emptyText = QStringLiteral("متن یا فایل محتوا را وارد کنید");
const QString ClassroomComposer::unreadableText = QStringLiteral("فایل انتخاب\u200cشده خوانده نشد");

namespace
{

// A file gone or unreadable by the time it is sent fails like any other
// publish, with a text of its own; its path is never part of the message.
QCoro::Task<QString> publishFile(
    ClassroomRepository *repository, CancelToken cancel, QString fileName, QString filePath, qint64 gdid, ApiClient::Progress progress, QString text)
{
    bool unreadable = false;
    try {
        // Only `UploadFileError` becomes the fixed text; other exceptions pass through unchanged.
        co_return co_await repository->publish(std::move(cancel), std::move(fileName), std::move(filePath), gdid, std::move(progress), std::move(text));
    } catch (const UploadFileError &) {
        unreadable = true;
    }
    if (unreadable)
        throw ApiException(ClassroomComposer::unreadableText);
    co_return QString();
}

} // namespace

ClassroomComposer::ClassroomComposer(QObject *parent)
    : QObject(parent)
    , m_write(this, [this] { Q_EMIT busyChanged(); })
{
}

ClassroomComposer::~ClassroomComposer()
{
    // Leaving the page aborts the upload; its failure finds the composer gone.
    if (m_cancel)
        m_cancel->cancel();
}

void ClassroomComposer::setState(StateContainer *state)
{
    m_state = state;
    m_write.setNotifier(state ? &state->snackProvider() : nullptr);
}

void ClassroomComposer::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void ClassroomComposer::setGdid(qint64 gdid)
{
    if (gdid == m_gdid)
        return;
    m_gdid = gdid;
    Q_EMIT gdidChanged();
}

void ClassroomComposer::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void ClassroomComposer::setFile(const QString &path, const QString &name, qint64 size)
{
    m_filePath = path;
    m_fileName = name;
    m_fileSize = size;
    Q_EMIT fileChanged();
}

void ClassroomComposer::chooseFile(const QUrl &url)
{
    // Non-local URLs are ignored silently. A local path that is gone, not a regular file or not
    // readable gets a toast.
    if (busy() || !url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        m_write.toast(unreadableText, true);
        return;
    }
    setFile(path, fileNameFor(path), info.size());
}

void ClassroomComposer::clearFile()
{
    // Clearing also resets the size to 0, so `sizeText` reads "0 بایت".
    if (busy() || !hasFile())
        return;
    setFile({}, {}, 0);
}

void ClassroomComposer::publish()
{
    if (!m_state || busy() || m_gdid <= 0)
        return;
    // Whitespace-only text counts as empty; for example, "  " with no file is refused with
    // `emptyText`.
    const QString text = m_text.trimmed();
    const QString problem = check(text, hasFile());
    if (!problem.isEmpty()) {
        m_write.toast(problem, true);
        return;
    }
    // Progress 0 makes the bar indeterminate until the first report with a known total.
    setProgress(0);
    // Each publish gets a new token, and the destructor cancels only the latest one.
    m_cancel = CancelToken();
    const CancelToken cancel = *m_cancel;
    ClassroomRepository *repository = &m_state->classroomRepositoryProvider();
    const qint64 gdid = m_gdid;
    const QString path = m_filePath;
    const QString name = m_fileName;
    QPointer<ClassroomComposer> self(this);
    // The progress callback holds a `QPointer`, so a report arriving after the composer is
    // destroyed does nothing.
    ApiClient::Progress progress = [self](qint64 sent, qint64 total) {
        const std::optional<double> fraction = fractionFor(sent, total);
        // Reports with an unknown total, or arriving once the write is no longer busy, leave the
        // bar as it is.
        if (self && self->busy() && fraction)
            self->setProgress(*fraction);
    };
    // Everything sent is captured by value, so switching groups or editing the text after this
    // point does not change this publish.
    m_write.run([=] { return publishFile(repository, cancel, name, path, gdid, progress, text); },
        [this, gdid](const ScreenWrite::Outcome &outcome) {
            setProgress(0);
            if (!outcome.ok)
                return; // the text and the file stay for another try
            setText({});
            setFile({}, {}, 0);
            // The signal names the group captured at the start, not the current `m_gdid`.
            Q_EMIT published(gdid);
        });
}

QString ClassroomComposer::sizeTextFor(qint64 bytes)
{
    static const QString units[] = { QStringLiteral("بایت"), QStringLiteral("کیلوبایت"), QStringLiteral("مگابایت"), QStringLiteral("گیگابایت") };
    // Negative sizes read as 0.
    double value = static_cast<double>(std::max<qint64>(bytes, 0));
    int unit = 0;
    // The loop stops at گیگابایت; for example, 1536 bytes gives 1.5 کیلوبایت and 2^41 bytes gives
    // 2048.0 گیگابایت.
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    // Bytes show no decimal and larger units show one.
    return QString::number(value, 'f', unit == 0 ? 0 : 1) + QLatin1Char(' ') + units[unit];
}

QString ClassroomComposer::fileNameFor(const QString &path)
{
    // Qt hands Windows paths over with "/", the platform's own dialogs with "\".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString ClassroomComposer::progressTextFor(double fraction)
{
    // The fraction is clamped and then rounded; for example, 0.424 gives 42 and 1.3 gives 100.
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100));
    return QStringLiteral("در حال ارسال... ") + DisplayText::isolatedLtr(QString::number(percent)) + QStringLiteral("٪");
}

std::optional<double> ClassroomComposer::fractionFor(qint64 sent, qint64 total)
{
    // A total of 0 or less is unknown, and the caller keeps the bar as it is.
    if (total <= 0)
        return std::nullopt;
    return std::clamp(static_cast<double>(sent) / static_cast<double>(total), 0.0, 1.0);
}

QString ClassroomComposer::check(const QString &trimmedText, bool hasFile)
{
    // A file alone, or text alone, is enough to publish.
    return trimmedText.isEmpty() && !hasFile ? emptyText : QString();
}

} // namespace velk
