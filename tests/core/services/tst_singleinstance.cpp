#include "core/services/singleinstance.h"
#include "support/testsupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using velk::SingleInstance;

namespace
{

/// One stand-in client in its own process.
struct Client {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray output;

    void start(const QString &folder)
    {
        process->setProgram(QStringLiteral(SINGLEINSTANCE_CHILD));
        process->setArguments({ folder });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start();
        ASSERT_TRUE(process->waitForStarted(5000));
    }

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
