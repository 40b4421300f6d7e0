// app/core is the bottom of the client (transport, storage, services, state
// machinery, theme, kit, navigation): the records (app/models) and the
// providers (app/providers) build on it, never the other way. An include
// of theirs in a core file ties the kit to one feature's data and brings
// the whole session layer into every test of the core.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace
{

// Core files still waiting for an include to leave; each leaves this list
// when it does.
const QStringList pending = {};

/// The includes of app/core files that name a folder above the core.
QStringList upwardIncludes(const QString &app)
{
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"](\S+)[>"])"));
    const QRegularExpression upward(QStringLiteral(R"(^(\.\./)*(models|providers|features)/|^statecontainer\.h$|^main\.h$)"));
    QStringList offenders;
    QDirIterator it(app + QStringLiteral("/core"), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (pending.contains(path.mid(app.size() + 1)))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            offenders << path + QStringLiteral(": unreadable");
            continue;
        }
        QTextStream in(&file);
        int line = 0;
        while (!in.atEnd()) {
            ++line;
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (m.hasMatch() && upward.match(m.captured(1)).hasMatch())
                offenders << path.mid(app.size() + 1) + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + m.captured(1);
        }
    }
    return offenders;
}

} // namespace

TEST(Layers, CoreIncludesNothingAboveIt)
{
    const QStringList offenders = upwardIncludes(QStringLiteral(VELK_APP_DIR));
    EXPECT_TRUE(offenders.isEmpty()) << "app/core includes from above the core: " << qPrintable(offenders.join(QStringLiteral(", ")));
}

TEST(Layers, TheCheckSeesAnUpwardInclude)
{
    // The same scan over a made-up core folder with one offending line, so
    // that a check that matches nothing cannot pass for a clean tree.
    const QString root = QDir::temp().filePath(QStringLiteral("velk-layers-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/core/kit")));
    QFile file(root + QStringLiteral("/core/kit/piece.h"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#pragma once\n#include \"core/network/json.h\"\n#include <QString>\n  #  include \"models/shared.h\"\n");
    file.close();
    const QStringList offenders = upwardIncludes(root);
    QDir(root).removeRecursively();
    ASSERT_EQ(offenders.size(), 1);
    EXPECT_EQ(offenders.first(), QStringLiteral("core/kit/piece.h:4 models/shared.h"));
}
