/*
 * Static rules turn one ClassContent into what its card and the pages it opens show, and one
 * instance method hands a file address to the system. The static methods read only the content's
 * kind, hasFile, isPlayable and its text fields, so QML can call them on the singleton for any
 * card. previewKind, buttons and openTarget each return their empty result first when hasFile is
 * false. download alone needs the singleton's QML engine, to find the web session host and the
 * snack controller.
 */
#include "contenttexts.h"

#include "core/brand/brandconfig.h"
#include "core/services/websessionhost.h"
#include "core/utils/displaytext.h"
#include "core/utils/externallinks.h"
#include "core/widgets/overlays/snackcontroller.h"

#include <QQmlEngine>

namespace velk
{

IconBoxLook ContentTexts::kindStyle(const ClassContent &content, const QColor &brandPrimary)
{
    const QColor soft = mixColor(brandPrimary, QColor(Qt::white), 0.92);
    switch (content.kind) {
    case ContentKind::Image:
        return { QStringLiteral("image"), QColor(0xFFE2FAF6), QColor(0xFF00C2A8) };
    case ContentKind::Video:
        return { QStringLiteral("play_circle"), QColor(0xFFF3EDFF), QColor(0xFF8B5CF6) };
    case ContentKind::Audio:
        return { QStringLiteral("music_note"), QColor(0xFFE4F5FE), QColor(0xFF0EA5E9) };
    case ContentKind::Pdf:
        return { QStringLiteral("picture_as_pdf"), QColor(0xFFFFE9EF), QColor(0xFFF43F6E) };
    case ContentKind::Doc:
        return { QStringLiteral("description"), soft, brandPrimary };
    case ContentKind::Archive:
        return { QStringLiteral("folder_zip"), QColor(0xFFFEF3DC), QColor(0xFFF59E0B) };
    case ContentKind::File:
        return { QStringLiteral("insert_drive_file"), soft, brandPrimary };
    // Every kind not matched above falls to the chat-bubble look, so a kind added to ContentKind
    // shows that way until it gets its own case.
    default:
        return { QStringLiteral("chat_bubble"), QColor(0xFFE7F7EC), QColor(0xFF16A34A) };
    }
}

QString ContentTexts::title(const ClassContent &content, bool showCourse)
{
    if (showCourse && !content.darsName.isEmpty())
        return content.darsName;
    return content.fileName.isEmpty() ? QStringLiteral("محتوای درس") : content.fileName;
}

QString ContentTexts::subtitle(const ClassContent &content)
{
    QStringList parts;
    // The fixed order is class, teacher, date. For example, an empty teacher name gives "class •
    // date".
    for (const QString *part : { &content.className, &content.teacherName, &content.date })
        if (!part->isEmpty())
            parts.append(DisplayText::isolated(*part));
    // A content with none of the three fields yields a null string, not the result of rightToLeft
    // applied to an empty join.
    return parts.isEmpty() ? QString() : DisplayText::rightToLeft(parts.join(QStringLiteral(" • ")));
}

QString ContentTexts::bodyText(const ClassContent &content)
{
    return content.text.trimmed();
}

QString ContentTexts::fileDetails(const ClassContent &content)
{
    QStringList parts;
    if (!content.extension.isEmpty())
        parts.append(DisplayText::isolated(content.extension.toUpper()));
    if (!content.sizeText.isEmpty())
        parts.append(DisplayText::isolated(content.sizeText));
    return parts.isEmpty() ? QString() : DisplayText::rightToLeft(parts.join(QStringLiteral(" • ")));
}

int ContentTexts::previewKind(const ClassContent &content)
{
    // The file check comes first, so a content without a file never gets a picture or video panel,
    // even when its kind is Image or Video. Audio, like documents and archives, gets the file row.
    if (!content.hasFile)
        return ContentPreviewKind::NoPreview;
    if (content.kind == ContentKind::Image)
        return ContentPreviewKind::Picture;
    if (content.kind == ContentKind::Video)
        return ContentPreviewKind::VideoPanel;
    return ContentPreviewKind::FileRow;
}

QList<ContentButton> ContentTexts::buttons(const ClassContent &content)
{
    if (!content.hasFile)
        return {};
    // Download is primary only when it stands alone; beside an open button it is secondary.
    const ContentButton download { QStringLiteral("download"), QStringLiteral("دانلود"), !content.isPlayable(), ContentAction::Download };
    if (!content.isPlayable())
        return { download };
    // Every playable kind other than Image gets the play icon and label. The open button comes
    // first in the returned list.
    const bool picture = content.kind == ContentKind::Image;
    const ContentButton open { picture ? QStringLiteral("zoom_in") : QStringLiteral("play"), picture ? QStringLiteral("نمایش تصویر") : QStringLiteral("پخش"),
        true, ContentAction::Open };
    return { open, download };
}

int ContentTexts::openTarget(const ClassContent &content)
{
    if (!content.hasFile)
        return ContentOpen::Nothing;
    switch (content.kind) {
    case ContentKind::Image:
        return ContentOpen::ImageViewer;
    case ContentKind::Video:
    // Audio shares the media player with video. Documents, archives, plain files and any unlisted
    // kind go to the external application.
    case ContentKind::Audio:
        return ContentOpen::MediaPlayer;
    default:
        return ContentOpen::External;
    }
}

bool ContentTexts::isAudio(const ClassContent &content)
{
    // hasFile is checked too, so an Audio content without a file is not treated as audio.
    return content.hasFile && content.kind == ContentKind::Audio;
}

QString ContentTexts::imageTitle(const ClassContent &content)
{
    return content.darsName.isEmpty() ? QStringLiteral("تصویر") : content.darsName;
}

QString ContentTexts::mediaTitle(const ClassContent &content)
{
    return content.darsName.isEmpty() ? QStringLiteral("پخش محتوا") : content.darsName;
}

QString ContentTexts::deleteQuestion()
{
    return QStringLiteral("این محتوا برای همه دانش\u200cآموزان حذف می\u200cشود. ادامه می\u200cدهید؟");
}

QString ContentTexts::download(const QString &address) const
{
    QQmlEngine *engine = qmlEngine(this);
    WebSessionHost *host = WebSessionHost::of(engine);
    // Without a host the result is the no-application text, so the call reports a failure instead
    // of doing nothing.
    QString failure = host ? openExternalUrl(host->opener(), address) : ExternalLinkTexts::noApplication();
    // The toast needs the engine to reach the snack controller. Without an engine the failure is
    // only returned.
    if (!failure.isEmpty() && engine)
        SnackController::create(engine, nullptr)->show(failure, true);
    return failure;
}

} // namespace velk
