// The records as screens see them: value types whose lists, nested records,
// nullable numbers and derived flags are readable from QML.
#include "models/classroom.h"
#include "models/dashboard.h"
#include "models/grades.h"

#include "modeltest.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built core QML plugin into the test binary, so the source that evaluate
// builds can import the module and reach types such as Fmt and ContentKind.
Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;
using velk::test::json;

namespace
{

/// Evaluates `expressions` (one property each) against the context property `data` holding `value`.
QVariantMap evaluate(const QVariant &value, const QStringList &expressions)
{
    // Each call gets a fresh engine, so context properties and loaded components never carry over
    // from one evaluation to the next. The object below is declared after the engine, so it is
    // destroyed first.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty(QStringLiteral("data"), value);
    QString source = QStringLiteral("import QtQml\nimport Velk.Core\nQtObject {\n");
    // Each expression becomes a property named p0, p1, and so on, in list order. For example, two
    // expressions give "property var p0: data.courses.length" and "property var p1: ...". The text
    // is pasted in as it stands, so each entry must be a complete QML expression.
    for (qsizetype i = 0; i < expressions.size(); ++i)
        source += QStringLiteral("    property var p%1: %2\n").arg(i).arg(expressions.at(i));
    source += QStringLiteral("}\n");
    QQmlComponent component(&engine);
    // setData needs a URL for the in-memory source. QML errors name this location in the
    // errorString reported below.
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/models.qml")));
    std::unique_ptr<QObject> object(component.create());
    // If creation fails, the QML errors go into the failure message and the map comes back empty.
    // Every lookup in the calling case then yields an invalid QVariant, so its checks fail instead
    // of dereferencing a null object.
    EXPECT_TRUE(object) << component.errorString().toStdString();
    QVariantMap out;
    if (!object)
        return out;
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        // Results are read back under the same generated names and keyed by the expression text.
        // Callers must look values up with the exact string they passed, and duplicate expressions
        // collapse into one entry.
        QVariant v = object->property(QStringLiteral("p%1").arg(i).toUtf8().constData());
        out.insert(expressions.at(i), v);
    }
    return out;
}

} // namespace

// Snake_case JSON keys surface as camelCase properties. Null averages and a null rank read as
// undefined in QML, not as zero. A status without a color reads as "grey", and show_top_students
// nested under options is exposed directly as data.showTopStudents.
TEST(ModelsInQml, StudentReport)
{
    const StudentGradesData data = StudentGradesData::fromJson(json(R"({
        "summary":{"avg_all":17.5,"rank":null,"status":{"label":"خوب"},"top_students":[{"name":"A","is_me":true}]},
        "courses":[{"dars_name":"ریاضی","avg":null},{"dars_name":"علوم","avg":18}],
        "options":{"show_top_students":true}})"));
    const QVariantMap values = evaluate(QVariant::fromValue(data),
        { "data.courses.length", "data.courses[1].darsName", "data.courses[0].avg === undefined", "data.courses[1].avg", "data.summary.avgAll",
            "data.summary.rank === undefined", "data.summary.status.label", "data.summary.status.color", "data.summary.topStudents[0].isMe",
            "data.showTopStudents", "Fmt.num(data.courses[0].avg)", "Fmt.num(data.summary.avgAll)" });
    EXPECT_EQ(values.value("data.courses.length").toInt(), 2);
    EXPECT_EQ(values.value("data.courses[1].darsName").toString(), QStringLiteral("علوم"));
    EXPECT_TRUE(values.value("data.courses[0].avg === undefined").toBool());
    EXPECT_EQ(values.value("data.courses[1].avg").toDouble(), 18.0);
    EXPECT_EQ(values.value("data.summary.avgAll").toDouble(), 17.5);
    EXPECT_TRUE(values.value("data.summary.rank === undefined").toBool());
    EXPECT_EQ(values.value("data.summary.status.label").toString(), QStringLiteral("خوب"));
    EXPECT_EQ(values.value("data.summary.status.color").toString(), "grey");
    EXPECT_TRUE(values.value("data.summary.topStudents[0].isMe").toBool());
    EXPECT_TRUE(values.value("data.showTopStudents").toBool());
    // Fmt.num renders undefined as a dash and 17.5 as "17.5".
    EXPECT_EQ(values.value("Fmt.num(data.courses[0].avg)").toString(), QStringLiteral("—"));
    EXPECT_EQ(values.value("Fmt.num(data.summary.avgAll)").toString(), "17.5");
}

// The .png message link gives hasMedia true and media "image", and the slider link gives hasLink.
// The absent stats read as an empty list and the absent greeting as a default text. For the
// classroom, file_type "video" maps to ContentKind.Video, and with has_file the item is playable.
TEST(ModelsInQml, DashboardAndClassroom)
{
    const DashboardData dashboard = DashboardData::fromJson(json(R"({"messages":[{"link":"https://s/a.png"}],"slider":[{"link":"http://s"}]})"));
    const QVariantMap values = evaluate(QVariant::fromValue(dashboard),
        { "data.messages[0].hasMedia", "data.messages[0].media", "data.slider[0].hasLink", "data.stats.length", "data.greeting" });
    EXPECT_TRUE(values.value("data.messages[0].hasMedia").toBool());
    EXPECT_EQ(values.value("data.messages[0].media").toString(), "image");
    EXPECT_TRUE(values.value("data.slider[0].hasLink").toBool());
    EXPECT_EQ(values.value("data.stats.length").toInt(), 0);
    EXPECT_EQ(values.value("data.greeting").toString(), QStringLiteral("سلام"));

    const TeacherClassroomData classroom = TeacherClassroomData::fromJson(json(R"({"items":[{"file_type":"video","has_file":true}]})"));
    const QVariantMap kinds = evaluate(
        QVariant::fromValue(classroom), { "data.items[0].kind === ContentKind.Video", "data.items[0].isPlayable", "data.items[0].kind === ContentKind.None" });
    EXPECT_TRUE(kinds.value("data.items[0].kind === ContentKind.Video").toBool());
    EXPECT_TRUE(kinds.value("data.items[0].isPlayable").toBool());
    EXPECT_FALSE(kinds.value("data.items[0].kind === ContentKind.None").toBool());
}
