#pragma once

#include "core/widgets/basics/iconboxlook.h"

#include "models/classroom.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velk
{

namespace ContentActionNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentAction)
/// What a card's button does: open the file in the client, or hand it to the system.
enum Value { Open, Download };
Q_ENUM_NS(Value)
} // namespace ContentActionNs
using ContentAction = ContentActionNs::Value;

/// One button under a content's preview.
struct ContentButton {
    Q_GADGET
    QML_VALUE_TYPE(contentButton)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool primary MEMBER primary CONSTANT)
    Q_PROPERTY(int action MEMBER action CONSTANT)
public:
    QString icon;
    QString label;
    bool primary = false;
    int action = ContentAction::Download;
    bool operator==(const ContentButton &) const = default;
};

namespace ContentOpenNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentOpen)
/// Where opening a content leads: nowhere (no file), the picture viewer,
/// the media page, or the system's default application.
enum Value { Nothing, ImageViewer, MediaPlayer, External };
Q_ENUM_NS(Value)
} // namespace ContentOpenNs
using ContentOpen = ContentOpenNs::Value;

namespace ContentPreviewNs
{
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentPreviewKind)
/// What stands above a content's buttons: nothing, the picture, the dark
/// video panel, or the file row.
enum Value { NoPreview, Picture, VideoPanel, FileRow };
Q_ENUM_NS(Value)
} // namespace ContentPreviewNs
using ContentPreviewKind = ContentPreviewNs::Value;

/// The rules of a classroom content's card and of the pages it opens: the
/// kind's box, the title and its grey line, the file row's details, the
/// preview, the buttons and where opening leads. `download` hands a file's
/// address to the system and shows the failure, if any, as an error toast.
class ContentTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The icon and colours of the content's kind; the document and
    /// plain-file kinds take the brand's colour on the brand mixed 92 %
    /// toward white.
    Q_INVOKABLE static velk::IconBoxLook kindStyle(const velk::ClassContent &content, const QColor &brandPrimary);
    /// The course's name when the card leads with it and it is not empty;
    /// else the file's name; else "محتوای درس".
    Q_INVOKABLE static QString title(const velk::ClassContent &content, bool showCourse);
    /// The non-empty ones of the class, the teacher and the date, each
    /// isolated, joined with " • ", the line right to left.
    Q_INVOKABLE static QString subtitle(const velk::ClassContent &content);
    /// The content's text trimmed at both ends; "" when it is blank.
    Q_INVOKABLE static QString bodyText(const velk::ClassContent &content);
    /// The file row's second line: the extension in capitals and the size,
    /// each only when not empty, isolated and joined with " • ".
    Q_INVOKABLE static QString fileDetails(const velk::ClassContent &content);
    Q_INVOKABLE static int previewKind(const velk::ClassContent &content);
    /// Without a file none; a playable file has its open button ("نمایش
    /// تصویر" for a picture, "پخش" for video and audio, primary) and a
    /// secondary "دانلود"; any other file "دانلود" alone, primary.
    Q_INVOKABLE static QList<velk::ContentButton> buttons(const velk::ClassContent &content);
    Q_INVOKABLE static int openTarget(const velk::ClassContent &content);
    /// Whether the media page plays audio (the artwork instead of a picture).
    Q_INVOKABLE static bool isAudio(const velk::ClassContent &content);
    /// The picture viewer's title: the course, else "تصویر".
    Q_INVOKABLE static QString imageTitle(const velk::ClassContent &content);
    /// The media page's title: the course, else "پخش محتوا".
    Q_INVOKABLE static QString mediaTitle(const velk::ClassContent &content);

    /// The delete confirmation's title and question.
    Q_INVOKABLE static QString deleteTitle() { return QStringLiteral("حذف محتوا"); }
    Q_INVOKABLE static QString deleteQuestion();
    /// What the media page shows when the file cannot be played here.
    Q_INVOKABLE static QString playFailure() { return QStringLiteral("پخش این فایل روی دستگاه شما ممکن نیست"); }

    /// Hands `address` to the system's default application under the
    /// client's link rule; a refused address or a missing application is
    /// shown as an error toast. Returns the failure text, "" when handed over.
    Q_INVOKABLE QString download(const QString &address) const;
};

} // namespace velk
