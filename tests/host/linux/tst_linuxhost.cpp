/*
 * Runs the Linux host program as a child process and checks, through the lines the application
 * library appends to the file named by VELK_FAKE_APP_RECORD, what reached the entry point and what
 * happened to the window. runHost gives each run a fresh record file and collects the exit code,
 * standard error and recorded lines. The last test loads the application library directly.
 */
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// exitCode stays -1 when the host timed out or did not exit normally; record keeps the non-empty
// lines in written order.
struct HostRun {
    int exitCode = -1;
    QByteArray standardError;
    QList<QByteArray> record;
};

HostRun runHost(const QString &program, const QStringList &arguments, const QStringList &environment = {})
{
    QTemporaryDir dir;
    const QString recordPath = dir.filePath(QStringLiteral("record"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELK_FAKE_APP_RECORD"), recordPath);
    // Each extra entry splits at its first '=', so "A=b=c" sets A to "b=c".
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    HostRun run;
    // On a timeout the test fails and the run comes back with exit code -1 and an empty record.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the host did not end";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardError = process.readAllStandardError();
    QFile file(recordPath);
    if (file.open(QIODevice::ReadOnly))
        run.record = file.readAll().split('\n');
    // The trailing newline leaves an empty last piece after the split.
    run.record.removeAll(QByteArray());
    return run;
}

const QString program = QStringLiteral(VELK_HOST_PROGRAM);

} // namespace

TEST(LinuxHost, ArgumentsReachTheEntryPointAndTheWindowShowsAfterItsFirstFrame)
{
    const QByteArray persian = "سلام";
    const HostRun run = runHost(program, { QStringLiteral("--dev-mode"), QString::fromUtf8(persian) });
    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    // Arguments are compared as hex, so the Persian UTF-8 bytes match exactly; the window is drawn
    // once at opacity 0 before the host shows it, and once it is maximised and opaque the library
    // closes it and is released.
    const QList<QByteArray> expected {
        "argument " + QByteArray("--dev-mode").toHex(),
        "argument " + persian.toHex(),
        "first frame opacity 0, title VELK, size 1280x720",
        "shown maximised",
        "released",
    };
    // Joining with '|' makes a mismatch print both whole sequences.
    EXPECT_EQ(run.record.join('|').toStdString(), expected.join('|').toStdString());
}

TEST(LinuxHost, NoArgumentsGiveAnEmptyList)
{
    const HostRun run = runHost(program, {});
    EXPECT_EQ(run.exitCode, 0) << run.standardError.constData();
    ASSERT_FALSE(run.record.isEmpty());
    EXPECT_EQ(run.record.first(), "first frame opacity 0, title VELK, size 1280x720");
}

TEST(LinuxHost, ExitsWithOneWhenTheApplicationLibraryIsMissing)
{
    QTemporaryDir dir;
    // The copy sits alone in an empty folder, so nothing the host looks for beside itself is
    // found, and no line gets recorded.
    const QString copy = dir.filePath(QStringLiteral("velk_app"));
    ASSERT_TRUE(QFile::copy(program, copy));
    const HostRun run = runHost(copy, { QStringLiteral("--dev-mode") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.record.isEmpty());
}

TEST(LinuxHost, ExitsWithOneWhenTheApplicationMakesNoWindow)
{
    // The library returns without a window; the host still releases it, and with no arguments that
    // is the only line.
    const HostRun run = runHost(program, {}, { QStringLiteral("VELK_FAKE_APP_NO_WINDOW=1") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("Failed to create view controller.")) << run.standardError.constData();
    EXPECT_EQ(run.record, QList<QByteArray> { "released" });
}

TEST(LinuxHost, TheApplicationLibraryOffersTheEntryPoint)
{
    QLibrary library(QStringLiteral(VELK_APP_LIBRARY));
    ASSERT_TRUE(library.load()) << qPrintable(library.errorString());
    EXPECT_NE(library.resolve("velk_app_main"), nullptr);
    EXPECT_NE(library.resolve("velk_app_release"), nullptr);
}
