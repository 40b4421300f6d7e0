// Server and user text is shown through the kit's VelkText, which reads it
// as plain text. A bare Text or Label reads it with the automatic format:
// markup renders and an <img src=...> is fetched from wherever it points.
// This keeps a new screen from bringing one back.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

// Screens of other areas still being moved to VelkText; each leaves this
// list when it is. Every screen has moved.
const QStringList pending = {};

// Every line of the client's QML that `bare` matches, as "file:line", but in
// the files `skipped` names (relative to app/); `files` counts those read.
QStringList matchingLines(const QRegularExpression &bare, const std::function<bool(const QString &)> &skipped, int &files)
{
    const QString app = QStringLiteral(VELK_APP_DIR);
    QStringList found;
    QDirIterator it(app, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(app.size() + 1);
        if (skipped(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << qPrintable(path);
            continue;
        }
        ++files;
        QTextStream in(&file);
        int line = 0;
        while (!in.atEnd()) {
            ++line;
            if (bare.match(in.readLine()).hasMatch())
                found << relative + QLatin1Char(':') + QString::number(line);
        }
    }
    return found;
}

} // namespace

TEST(KitText, NoScreenShowsTextWithoutTheKit)
{
    const QRegularExpression bare(QStringLiteral("^\\s*(\\w+\\s*:\\s*)?(Text|Label)\\s*\\{"));
    int files = 0;
    const QStringList offenders = matchingLines(
        bare,
        [](const QString &relative) {
            return relative == QStringLiteral("core/widgets/basics/VelkText.qml")
                || std::any_of(pending.begin(), pending.end(), [&](const QString &prefix) { return relative.startsWith(prefix); });
        },
        files);
    EXPECT_GT(files, 20);
    EXPECT_TRUE(offenders.isEmpty()) << "use VelkText: " << qPrintable(offenders.join(QStringLiteral(", ")));
}

// A keyboard user reaches every control: taps go through the kit's TapArea
// and buttons through ButtonBase, which take Tab, Enter and Space and draw
// the focus mark. A bare MouseArea or button would be a control the
// keyboard never reaches.
TEST(KitControls, EveryTapTargetTakesTheKeyboard)
{
    // The mouse areas that are no control: the kit's own, backdrops that
    // close or swallow input, and gestures with their own keys.
    const QStringList allowed = {
        QStringLiteral("core/widgets/basics/TapArea.qml"),
        QStringLiteral("core/widgets/basics/BrandButton.qml"),
        QStringLiteral("core/widgets/basics/ButtonBase.qml"),
        QStringLiteral("core/navigation/PageFrame.qml"),
        QStringLiteral("core/navigation/SheetFrame.qml"),
        QStringLiteral("core/navigation/DialogFrame.qml"),
        QStringLiteral("core/widgets/states/PullToRefresh.qml"),
        QStringLiteral("core/widgets/pickers/WheelColumn.qml"),
        QStringLiteral("core/widgets/media/ImageViewerPage.qml"),
        QStringLiteral("features/update/ForceUpdateOverlay.qml"),
    };
    const QRegularExpression bare(QStringLiteral("^\\s*(\\w+\\s*:\\s*)?(MouseArea|Button|AbstractButton)\\s*\\{"));
    int files = 0;
    const QStringList offenders = matchingLines(
        bare, [&](const QString &relative) { return allowed.contains(relative); }, files);
    EXPECT_GT(files, 20);
    EXPECT_TRUE(offenders.isEmpty()) << "use TapArea or ButtonBase: " << qPrintable(offenders.join(QStringLiteral(", ")));
}
