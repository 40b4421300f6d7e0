#include "core/services/singleinstance.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

using velk::SingleInstance;

namespace
{

/// One stand-in client in its own process.
struct Client {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray output;

    void start(const QString &folder) { run({ folder }); }

    /// Any mode of the stand-in (see singleinstance_child.cpp).
    void run(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        process->setProgram(QStringLiteral(SINGLEINSTANCE_CHILD));
        process->setArguments(arguments);
        process->setProcessEnvironment(environment);
        process->start();
        ASSERT_TRUE(process->waitForStarted(5000));
    }

    /// Waits for the end; its exit code.
    int finished(int ms = 8000)
    {
        EXPECT_TRUE(process->waitForFinished(ms));
        output += process->readAllStandardOutput();
        return process->exitCode();
    }
    QByteArray errors() { return process->readAllStandardError(); }

    /// Waits until the client printed `line`.
    bool said(const QByteArray &line, int ms = 8000)
    {
        return velk::test::waitUntil(
            [&] {
                output += process->readAllStandardOutput();
                return output.split('\n').contains(line);
            },
            std::chrono::milliseconds(ms));
    }

    ~Client()
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
};

} // namespace

TEST(SingleInstance, ASecondStartBringsTheFirstForwardAndLeaves)
{
    QTemporaryDir folder;
    Client first;
    first.start(folder.path());
    ASSERT_TRUE(first.said("primary"));

    Client second;
    second.start(folder.path());
    ASSERT_TRUE(second.process->waitForFinished(8000));
    EXPECT_EQ(second.process->exitCode(), 0);
    EXPECT_TRUE(second.said("secondary", 100));
    EXPECT_TRUE(first.said("activated"));

    // Each later start asks again.
    Client third;
    third.start(folder.path());
    ASSERT_TRUE(third.process->waitForFinished(8000));
    EXPECT_TRUE(third.said("secondary", 100));
    first.output.clear();
    EXPECT_TRUE(first.said("activated"));
}

TEST(SingleInstance, TheLockOfACrashedClientIsTakenOver)
{
    QTemporaryDir folder;
    {
        Client crashed;
        crashed.start(folder.path());
        ASSERT_TRUE(crashed.said("primary"));
        crashed.process->kill(); // SIGKILL: the lock file and the socket stay behind
        crashed.process->waitForFinished(3000);
    }
    Client next;
    next.start(folder.path());
    EXPECT_TRUE(next.said("primary"));
}

TEST(SingleInstance, ThisProcessAsThePrimary)
{
    QTemporaryDir folder;
    SingleInstance instance(QStringLiteral("test"), folder.path());
    ASSERT_EQ(instance.claim(), SingleInstance::Role::Primary);
    int asked = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&asked] { ++asked; });

    Client later;
    later.start(folder.path());
    // The child's connect and write need this process's event loop.
    EXPECT_TRUE(velk::test::waitUntil([&] { return later.process->state() == QProcess::NotRunning && asked == 1; }, std::chrono::milliseconds(8000)));
    EXPECT_TRUE(later.said("secondary", 100));
}

TEST(SingleInstance, ClientsOfOtherFoldersDoNotMeet)
{
    QTemporaryDir one;
    QTemporaryDir other;
    SingleInstance a(QStringLiteral("test"), one.path());
    SingleInstance b(QStringLiteral("test"), other.path());
    EXPECT_EQ(a.claim(), SingleInstance::Role::Primary);
    EXPECT_EQ(b.claim(), SingleInstance::Role::Primary);
}

namespace
{

bool isRoot()
{
    return ::geteuid() == 0;
}

int mode(const QString &path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An environment whose runtime folder is `runtime` (none when empty) and
// whose cache folder is `cache`.
QProcessEnvironment environmentWith(const QString &runtime, const QString &cache)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    return env;
}

} // namespace

// A lock nobody answers for is taken over: an empty file (a crash while it
// was written, or a file made by someone else), and one written by a
// client of another machine whose process number means nothing here.
TEST(SingleInstance, AnEmptyOrForeignLockIsTakenOver)
{
    const QByteArray contents[] = { QByteArray(), QByteArray("garbage"), QByteArray("4194000\nvelk\nanother-machine.example\n") };
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("velk-test.lock")), content);
        Client next;
        next.run({ folder.path(), QStringLiteral("600") });
        EXPECT_TRUE(next.said("primary"));
        // It holds the place now: a later start comes to it.
        Client later;
        later.start(folder.path());
        EXPECT_EQ(later.finished(), 0);
        EXPECT_TRUE(later.said("secondary", 100));
        EXPECT_TRUE(next.said("activated"));
    }
}

// A live process holds the lock and never answers: the start cannot take
// its place, and says so, with a failure, rather than leaving silently.
TEST(SingleInstance, ALiveHolderThatNeverAnswersRefusesTheStart)
{
    QTemporaryDir folder;
    Client holder;
    holder.run({ QStringLiteral("--hold"), folder.filePath(QStringLiteral("velk-test.lock")) });
    ASSERT_TRUE(holder.said("holding"));
    Client next;
    next.run({ folder.path(), QStringLiteral("500") });
    EXPECT_EQ(next.finished(), 3);
    EXPECT_TRUE(next.output.contains("refused"));
    const QByteArray why = next.errors();
    EXPECT_TRUE(why.contains("does not answer")) << why.toStdString();
    EXPECT_TRUE(why.contains("velk-test.lock")) << why.toStdString();
}

// Without a runtime folder the client makes a folder of the user's own in
// the cache folder (0700), never the current folder or a shared name in
// the temporary folder.
TEST(SingleInstance, WithoutARuntimeFolderAFolderOfTheUsersOwn)
{
    QTemporaryDir home;
    QTemporaryDir cwd;
    const QString cache = home.filePath(QStringLiteral("cache"));
    Client first;
    first.process->setWorkingDirectory(cwd.path());
    first.run({ QString() }, environmentWith(QString(), cache));
    ASSERT_TRUE(first.said("primary"));
    const QString own = cache + QStringLiteral("/velk/run");
    EXPECT_TRUE(first.said(("folder " + own).toUtf8()));
    EXPECT_EQ(mode(own), 0700);
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("/velk-test.lock")));
    EXPECT_TRUE(QDir(cwd.path()).isEmpty());

    // A later start without a runtime folder finds it there.
    Client second;
    second.run({ QString() }, environmentWith(QString(), cache));
    EXPECT_EQ(second.finished(), 0);
    EXPECT_TRUE(second.said("secondary", 100));
    EXPECT_TRUE(first.said("activated"));

    // A folder of the user's own with too wide a mode is narrowed.
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
    first.process->kill();
    first.process->waitForFinished(3000);
    Client third;
    third.run({ QString() }, environmentWith(QString(), cache));
    EXPECT_TRUE(third.said("primary"));
    EXPECT_EQ(mode(own), 0700);
}

// A runtime folder that others may write to (here 0777, where a stand-in
// of another user already holds a lock and, as root, listens on the
// socket) is not used: the client takes a folder of its own and never
// talks to that socket.
TEST(SingleInstance, ASharedRuntimeFolderIsNotUsed)
{
    QTemporaryDir shared;
    QTemporaryDir home;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    Client holder;
    holder.run({ QStringLiteral("--hold"), shared.filePath(QStringLiteral("velk-test.lock")) });
    ASSERT_TRUE(holder.said("holding"));
    Client other;
    if (isRoot()) {
        other.run({ QStringLiteral("--listen-as"), QStringLiteral("65534"), shared.filePath(QStringLiteral("velk-test.socket")) });
        ASSERT_TRUE(other.said("listening"));
    }
    const QString cache = home.filePath(QStringLiteral("cache"));
    Client client;
    client.run({ QString() }, environmentWith(shared.path(), cache));
    EXPECT_TRUE(client.said("primary"));
    EXPECT_TRUE(client.said(("folder " + cache + "/velk/run").toUtf8()));
    if (isRoot()) {
        QCoreApplication::processEvents();
        other.output += other.process->readAllStandardOutput();
        EXPECT_FALSE(other.output.contains("connected")) << other.output.toStdString();
    }
}

// Inside the user's own folder a socket of another user (only root could
// put one there) is never talked to: neither one whose file is theirs, nor
// one whose file is the user's but whose listener runs as someone else.
TEST(SingleInstance, AnotherUsersSocketIsNeverTalkedTo)
{
    if (!isRoot())
        GTEST_SKIP() << "a stand-in of another user needs root";
    for (const char *kind : { "file", "peer" }) {
        SCOPED_TRACE(kind);
        QTemporaryDir folder;
        Client holder;
        holder.run({ QStringLiteral("--hold"), folder.filePath(QStringLiteral("velk-test.lock")) });
        ASSERT_TRUE(holder.said("holding"));
        Client other;
        other.run({ QStringLiteral("--listen-as"), QStringLiteral("65534"), folder.filePath(QStringLiteral("velk-test.socket")), QString::fromLatin1(kind) });
        ASSERT_TRUE(other.said("listening"));
        Client client;
        client.run({ folder.path(), QStringLiteral("500") });
        EXPECT_EQ(client.finished(), 3);
        QCoreApplication::processEvents();
        other.output += other.process->readAllStandardOutput();
        EXPECT_FALSE(other.output.contains("said")) << other.output.toStdString();
        if (QByteArray(kind) == "file")
            EXPECT_FALSE(other.output.contains("connected")) << other.output.toStdString();
    }
}
