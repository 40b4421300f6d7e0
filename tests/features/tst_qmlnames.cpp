// Names that QML spells as texts and the registries look up at run time: a
// page key in `PageRegistry.page("…")` / `PageRegistry.has("…")` and a
// provider name in a `Watch { provider: "…" }`. A misspelt one is no build
// error but a dead button or a page that never loads; this finds it in every
// QML file of the application.
#include "core/navigation/pageregistry.h"
#include "providers/dataproviders.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace velk;

namespace
{

// Pages that screens open by key before the page exists: the button stays
// disabled until its feature registers it. A key leaves this list when its
// page lands (the test then insists).
const QStringList pagesToCome = {};

struct Use {
    QString name;
    QString where;
};

/// Every match of `pattern`'s first group in the application's QML files,
/// with the file and line it stands on. `only` keeps the files holding that text.
QList<Use> usesIn(const QRegularExpression &pattern, const QString &only = {})
{
    const QString app = QStringLiteral(VELK_APP_DIR);
    QList<Use> uses;
    QDirIterator it(app, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (!only.isEmpty() && !text.contains(only))
            continue;
        for (auto match = pattern.globalMatch(text); match.hasNext();) {
            const auto hit = match.next();
            const int line = int(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.append({ hit.captured(1), path.mid(app.size() + 1) + QLatin1Char(':') + QString::number(line) });
        }
    }
    return uses;
}

} // namespace

TEST(QmlNames, EveryPageKeyIsRegisteredOrStillToCome)
{
    const QHash<QString, QUrl> registered = PageRegistry::featurePages();
    ASSERT_TRUE(registered.contains(QStringLiteral("grades"))) << "the application's pages are registered";
    const QList<Use> uses = usesIn(QRegularExpression(QStringLiteral(R"re(PageRegistry\s*\.\s*(?:page|has)\s*\(\s*"([^"]*)")re")));
    EXPECT_FALSE(uses.isEmpty());
    QStringList unknown;
    for (const Use &use : uses)
        if (!registered.contains(use.name) && !pagesToCome.contains(use.name))
            unknown << use.name + QStringLiteral(" (") + use.where + QLatin1Char(')');
    EXPECT_TRUE(unknown.isEmpty()) << "no page has these keys: " << qPrintable(unknown.join(QStringLiteral(", ")));
    for (const QString &key : pagesToCome)
        EXPECT_FALSE(registered.contains(key)) << qPrintable(key) << " has landed: take it off the list of pages to come";
}

TEST(QmlNames, EveryWatchedProviderExists)
{
    const QStringList all = DataProviders::names();
    const QSet<QString> names(all.cbegin(), all.cend());
    ASSERT_TRUE(names.contains(QStringLiteral("dashboardProvider")));
    QStringList unknown;
    for (const Use &use : usesIn(QRegularExpression(QStringLiteral(R"re(\bprovider\s*:\s*"([^"]*)")re")), QStringLiteral("Watch")))
        if (!names.contains(use.name))
            unknown << use.name + QStringLiteral(" (") + use.where + QLatin1Char(')');
    EXPECT_TRUE(unknown.isEmpty()) << "no provider has these names: " << qPrintable(unknown.join(QStringLiteral(", ")));
}
