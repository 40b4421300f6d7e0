/*
 * Checks Fmt::num, which turns an optional double into display text. It is tried against a table
 * of edge cases and again through QML via the Velk.Core plugin, and both paths must give the same
 * text.
 */
#include "core/utils/fmt.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// Links the statically built plugin so that "import Velk.Core" resolves in the QML test.
Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

#include <limits>

using namespace velk;

TEST(FmtNum, Table)
{
    struct Case {
        std::optional<double> value;
        const char *expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values are rounded to at most two decimals with trailing zeros dropped (17.456 → "17.46",
    // 19.995 → "20"). Anything that rounds to zero prints "0", never "-0". Missing, infinite and
    // NaN values print "—", and 1e20 is written in full with no exponent.
    const Case cases[] = {
        { std::nullopt, "—" },
        { 0.0, "0" },
        { -0.0, "0" },
        { 18.0, "18" },
        { -3.0, "-3" },
        { 12.10, "12.1" },
        { 17.5, "17.5" },
        { 17.456, "17.46" },
        { 16.999, "17" },
        { 19.995, "20" },
        { -0.5, "-0.5" },
        { 0.001, "0" },
        { -0.001, "0" }, // not "-0"
        { 0.005, "0.01" },
        { 1e20, "100000000000000000000" },
        { inf, "—" },
        { -inf, "—" },
        { std::numeric_limits<double>::quiet_NaN(), "—" },
        { std::numeric_limits<double>::max(), nullptr },
    };
    for (const Case &c : cases) {
        const QString text = Fmt::num(c.value);
        // A null expectation means only that some text is produced, as for the largest double.
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected)) << (c.value ? *c.value : -1);
        else
            EXPECT_FALSE(text.isEmpty());
    }
}

TEST(FmtNum, FromQml)
{
    QQmlEngine engine;
    // The plugin's module is found under qrc:/.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // From QML, undefined, null, the string "12", infinity and NaN all give "—", so a numeric
    // string is not converted.
    component.setData(R"(
        import QtQml
        import Velk.Core
        QtObject {
            property var texts: [Fmt.num(17.456), Fmt.num(18), Fmt.num(undefined), Fmt.num(null), Fmt.num("12"), Fmt.num(1 / 0), Fmt.num(NaN)]
        }
    )",
        QUrl(QStringLiteral("qrc:/fmt.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    const QStringList texts = object->property("texts").toStringList();
    EXPECT_EQ(texts, (QStringList { "17.46", "18", "—", "—", "—", "—", "—" }));
}
