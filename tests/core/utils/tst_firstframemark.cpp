/*
 * Checks that a FirstFrameMark item in a software-rendered QQuickWindow logs exactly one "first
 * frame" line under the velk.startup.frame category, and only once its page is ready and a frame
 * has been drawn. SetUp installs a message handler that collects that category's messages into
 * g_lines, and each test reads them from there. TearDown restores the previous handler and clears
 * the filter rules, so one test's logging setting does not carry into the next. Every test except
 * the silent one turns on the category's debug output before it acts.
 */
#include "core/utils/firstframemark.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using velk::FirstFrameMark;

namespace
{

// Shared between the handler and the tests because a QtMessageHandler is a plain function pointer
// and cannot capture; SetUp empties it.
QStringList g_lines;

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category pointer may be null, and messages from any other category are dropped so that
    // Qt's own output never counts toward the single expected line.
    if (context.category && QLatin1String(context.category) == QLatin1String("velk.startup.frame"))
        g_lines << message;
}

class FirstFrameMarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_lines.clear();
        // The handler it replaces is kept so TearDown can put it back.
        m_previous = qInstallMessageHandler(capture);
        // Chosen before the window is created so that rendering needs no GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(200, 100);
    }
    void TearDown() override
    {
        // The window and its items go first, so anything they log while being destroyed still
        // reaches capture.
        window.reset();
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }

    FirstFrameMark *mark(const QString &page)
    {
        // Parented to the content item, so the window frees it.
        auto *item = new FirstFrameMark(window->contentItem());
        item->setProperty("page", page);
        return item;
    }

    // Lets a few frames be drawn.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            window->update();
            QTest::qWait(30);
        }
    }

    std::unique_ptr<QQuickWindow> window;

private:
    QtMessageHandler m_previous = nullptr;
};

TEST_F(FirstFrameMarkTest, ReportsTheFirstFrameAfterReadyOnceWithTheSteadyClock)
{
    QLoggingCategory::setFilterRules(QStringLiteral("velk.startup.frame.debug=true"));
    FirstFrameMark *item = mark(QStringLiteral("sign-in"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    frames(3);
    EXPECT_TRUE(g_lines.isEmpty()) << "nothing before the page is ready";

    // Now on the precise steady clock, converted from nanoseconds to milliseconds so it can bound
    // the logged monotonic_ms value from below.
    const double before = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs() / 1e6;
    item->setReady(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return !g_lines.isEmpty(); }, 5000));
    frames(3);
    // Turning ready off and on again must not produce a second line, because the report is made
    // once per item.
    item->setReady(false);
    item->setReady(true);
    frames(3);

    ASSERT_EQ(g_lines.size(), 1) << g_lines.join(QLatin1Char('\n')).toStdString();
    // The timestamp must carry exactly three decimals, for example 12345.678.
    const auto match = QRegularExpression(QStringLiteral("^first frame: page=sign-in monotonic_ms=([0-9]+\\.[0-9]{3})$")).match(g_lines.first());
    ASSERT_TRUE(match.hasMatch()) << g_lines.first().toStdString();
    const double at = match.captured(1).toDouble();
    EXPECT_GE(at, before);
    EXPECT_LE(at, QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs() / 1e6);
}

TEST_F(FirstFrameMarkTest, AMarkReadyBeforeItsWindowReportsOnceShown)
{
    QLoggingCategory::setFilterRules(QStringLiteral("velk.startup.frame.debug=true"));
    // Made without a parent and marked ready before it has a window, so the report has to wait
    // until the window is shown.
    auto *item = new FirstFrameMark;
    item->setProperty("page", QStringLiteral("dashboard"));
    item->setReady(true);
    item->setParentItem(window->contentItem());
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return !g_lines.isEmpty(); }, 5000));
    EXPECT_TRUE(g_lines.first().startsWith(QLatin1String("first frame: page=dashboard monotonic_ms=")));
}

TEST_F(FirstFrameMarkTest, SaysNothingWithTheCategoryOff)
{
    // No filter rule turns on the category's debug output here, so nothing may be logged even
    // after the item is ready and five frames are drawn.
    FirstFrameMark *item = mark(QStringLiteral("sign-in"));
    item->setReady(true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    frames(5);
    EXPECT_TRUE(g_lines.isEmpty());
}

} // namespace
