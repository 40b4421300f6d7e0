#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include "core/utils/externallinks.h"

#include <memory>

class QQmlEngine;

namespace velk
{
class StateContainer;
class WebSessionHost;
namespace school
{
class SchoolServer;
namespace demo
{
struct DemoState;
}
} // namespace school
} // namespace velk

namespace velk::test
{

/// Called for every QML test file's engine before the file loads: the place
/// where tests register the services and fakes their screens need.
void installTestServices(QQmlEngine *engine);

/// The client's state against the demo school, served in-process on
/// 127.0.0.1, for one test file's engine (the context property
/// `testBackend`). The network probe asks this server too, so a test can
/// take the network away.
class TestBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString apiBase READ apiBase CONSTANT)
    Q_PROPERTY(QString webBase READ webBase CONSTANT)

public:
    explicit TestBackend(QQmlEngine &engine);
    ~TestBackend() override;

    QString apiBase() const;
    /// The server's own address ("http://127.0.0.1:PORT/"), where its web pages are.
    QString webBase() const;

    /// Builds a fresh state container and hands it to the engine. Call it
    /// before anything in the file touches `AppState`. Options:
    /// `savedAccount` (a demo user name whose sign-in is stored first, as
    /// on a machine that signed in before), `update` ("optional" or
    /// "forced"), `offline` (true: the network probe fails), `refuseSignIn`
    /// (set after the saved account was stored).
    Q_INVOKABLE bool prepare(const QVariantMap &options);
    /// From now on the server refuses every sign-in (token and password).
    Q_INVOKABLE void setRefuseSignIn(bool refuse);
    /// The network probe fails while set.
    Q_INVOKABLE void setOffline(bool offline);
    /// "", "optional" or "forced" (with an empty update address).
    Q_INVOKABLE void setUpdate(const QString &kind);
    /// A hostile answer of the server's (school::faultNames) to one action,
    /// or with the script "GET" to the file or page of that path, until the
    /// next `prepare`; a redirect points at a port where nothing listens.
    /// False for an unknown name.
    Q_INVOKABLE bool setFault(const QString &script, const QString &action, const QString &name);
    /// Serves `count` copies of one PNG of `width` x `height` pixels under
    /// "pictures/<i>.png" (each its own address, so nothing is shared).
    Q_INVOKABLE void servePictures(int width, int height, int count);
    /// This process's resident memory now, and its peak since the last
    /// `resetPeakMemory`, in MiB (Linux; 0 elsewhere).
    Q_INVOKABLE double residentMiB() const;
    Q_INVOKABLE double peakMiB() const;
    Q_INVOKABLE void resetPeakMemory();
    /// The action's own answer sent `ms` later (a slow server), until `clearFaults`.
    Q_INVOKABLE bool delayAnswers(const QString &script, const QString &action, int ms);
    /// The JSON body of the last request of that script and action (empty when none came).
    Q_INVOKABLE QVariantMap lastBody(const QString &script, const QString &action) const;
    /// The action answers success with `data` (a school whose reply differs
    /// from the demo's) until `clearFaults` or the next `prepare`.
    Q_INVOKABLE void answerWith(const QString &script, const QString &action, const QVariantMap &data);
    /// The parts of the last multipart request of that script and action:
    /// `names` in order, each text part's value by name, and the file part's
    /// `fileName` and `fileSize` (empty when none came).
    Q_INVOKABLE QVariantMap lastForm(const QString &script, const QString &action) const;
    /// A file of `bytes` bytes named `name`, alone in a new folder of this run; its address.
    Q_INVOKABLE QUrl makeFile(const QString &name, qint64 bytes);
    /// Takes every hostile switch back.
    Q_INVOKABLE void clearFaults();
    /// How many requests of that script and action the server received.
    Q_INVOKABLE int requestCount(const QString &script, const QString &action) const;
    /// Whether a QML engine of this process has loaded the module `uri`
    /// (version 1): its C++ type `name` is registered once it is imported.
    Q_INVOKABLE bool typeRegistered(const QString &uri, const QString &name) const;

    /// Signs in (password "1234") on the current state, as the sign-in page would.
    Q_INVOKABLE bool signIn(const QString &username);
    /// The method and path of every request the server received, in order.
    Q_INVOKABLE QStringList requestLog() const;
    /// Ends the embedded views' web session, as a sign-in or sign-out does.
    Q_INVOKABLE void clearWebSession();
    /// Every address the embedded views handed to the system, in order.
    Q_INVOKABLE QStringList openedUrls() const;

    /// A second local server, standing in for a foreign host that server
    /// text may point at (an image, a link); its address ("http://127.0.0.1:PORT/").
    Q_INVOKABLE QString foreignBase();
    /// How many requests reached the foreign server.
    Q_INVOKABLE int foreignRequestCount() const;
    /// An update report with these texts and address; `kind` "optional" or "forced".
    Q_INVOKABLE void setUpdateNotice(const QString &kind, const QString &title, const QString &message, const QString &url);
    /// One of the demo school's switches (`features` of the session), as
    /// the next sign-in receives it; until the file ends.
    Q_INVOKABLE void setFeature(const QString &name, bool on);
    /// From now on every sign-in (token and password) fails with `message`.
    Q_INVOKABLE void setSignInFailure(const QString &message);
    /// Whether `parts` of a text item's line stand from right to left once
    /// its text is laid out in its font, as the item lays it out.
    Q_INVOKABLE bool readsRightToLeft(QObject *textItem, const QStringList &parts) const;

private:
    class RecordingOpener : public UrlOpener
    {
    public:
        explicit RecordingOpener(TestBackend &owner)
            : m_owner(owner)
        {
        }
        bool openUrl(const QUrl &url) override;

    private:
        TestBackend &m_owner;
    };

    QQmlEngine &m_engine;
    std::unique_ptr<school::SchoolServer> m_server;
    std::shared_ptr<school::demo::DemoState> m_demo;
    std::unique_ptr<school::SchoolServer> m_foreign;
    bool m_offline = false;
    RecordingOpener m_opener;
    QStringList m_opened;
    WebSessionHost *m_web = nullptr;
    std::unique_ptr<QTemporaryDir> m_files;
    int m_fileCount = 0;
};

} // namespace velk::test
