#pragma once

#include "core/network/apiclient.h"
#include "core/state/screenwrite.h"
#include "statecontainer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

/// The teacher's composer: the text, at most one chosen file, and the
/// publish with its upload progress. One lives as long as the teacher's
/// classroom page, so switching groups keeps the text, the file and a
/// running upload; each publish goes to the group given when it started.
/// Destroying it (the page closes) cancels a running upload, whose failure
/// is then dropped.
class ClassroomComposer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The teacher's classroom page owns its composer")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// The group a publish started now goes to; 0 while none is chosen.
    Q_PROPERTY(qint64 gdid READ gdid WRITE setGdid NOTIFY gdidChanged)
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY fileChanged)
    /// The chosen file's name, as it is sent to the server.
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    Q_PROPERTY(qint64 fileSize READ fileSize NOTIFY fileChanged)
    /// "1.5 کیلوبایت".
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY fileChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// The upload's fraction sent, 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    /// The bar runs without a fraction while nothing is known to be sent.
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY progressChanged)
    /// "در حال ارسال... 42٪", the number isolated.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)

public:
    static const QString emptyText;
    static const QString unreadableText;

    explicit ClassroomComposer(QObject *parent = nullptr);
    ~ClassroomComposer() override;

    /// Where the writes and the toasts go; the page's controller hands it over.
    void setState(StateContainer *state);

    QString text() const { return m_text; }
    void setText(const QString &text);
    qint64 gdid() const { return m_gdid; }
    void setGdid(qint64 gdid);
    bool hasFile() const { return !m_filePath.isEmpty(); }
    QString fileName() const { return m_fileName; }
    qint64 fileSize() const { return m_fileSize; }
    QString sizeText() const { return sizeTextFor(m_fileSize); }
    QString filePath() const { return m_filePath; }
    bool busy() const { return m_write.busy(); }
    double progress() const { return m_progress; }
    bool indeterminate() const { return m_progress <= 0; }
    QString progressText() const { return progressTextFor(m_progress); }

    /// The file the dialog returned becomes the chosen one, replacing any
    /// other; one that cannot be read is refused with a toast. Ignored while
    /// a publish runs.
    Q_INVOKABLE void chooseFile(const QUrl &url);
    /// Forgets the chosen file; ignored while a publish runs.
    Q_INVOKABLE void clearFile();
    /// Publishes the trimmed text and the chosen file to `gdid`; a blank
    /// text without a file is refused with a toast and sends nothing.
    Q_INVOKABLE void publish();

    /// 1024 steps up to گیگابایت: "0 بایت", "1023 بایت", "1.5 کیلوبایت", "2048.0 گیگابایت".
    static QString sizeTextFor(qint64 bytes);
    /// The name sent for a picked path: what follows its last separator
    /// ("\" or "/"), or the whole path without one.
    static QString fileNameFor(const QString &path);
    static QString progressTextFor(double fraction);
    /// The fraction a progress report shows; none when the total is unknown.
    static std::optional<double> fractionFor(qint64 sent, qint64 total);
    /// Why a publish may not go ("" when it may): text or file, one of them.
    static QString check(const QString &trimmedText, bool hasFile);

Q_SIGNALS:
    void textChanged();
    void gdidChanged();
    void fileChanged();
    void busyChanged();
    void progressChanged();
    /// A publish to `gdid` (the group chosen when it started) succeeded.
    void published(qint64 gdid);

private:
    void setProgress(double progress);
    void setFile(const QString &path, const QString &name, qint64 size);

    QPointer<StateContainer> m_state;
    QString m_text;
    qint64 m_gdid = 0;
    QString m_filePath;
    QString m_fileName;
    qint64 m_fileSize = 0;
    double m_progress = 0;
    /// The handle of the latest publish, cancelled when the composer goes.
    std::optional<CancelToken> m_cancel;
    ScreenWrite m_write;
};

} // namespace velk
