// The decisions as the pages will bind to them: each module imports, its
// singletons answer and its elements can be created from QML.
#include <QQmlComponent>
#include <QQmlEngine>

#include "main.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FeaturesInQml, ModulesAnswerFromQml)
{
    QQmlEngine engine;
    // The plugin folder and the resource root are both import paths, so the three modules' imports
    // resolve inside the test process.
    engine.addImportPath(velk::pluginFolder());
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // Each property reads one answer. defaultTab(true, true) should give 4, back(0, 2,
    // null).action should equal ShellBackAction.SelectTab, and onMenuApp of an empty address
    // should be true.
    component.setData(R"(
import QtQml
import Velk.Features.Startup
import Velk.Features.Shell
import Velk.Features.WebView
QtObject {
    property ShellLogic shell: ShellLogic { }
    property WindowResumeWatcher watcher: WindowResumeWatcher { }
    property bool menu: WebNavigation.menuAppUrl("https://app.velk.example/menuapp.php")
    property int deputyTab: shell.defaultTab(true, true)
    property int backAction: shell.back(0, 2, null).action
    property bool menuBeforeAPage: WebNavigation.onMenuApp("")
    property bool selectTab: backAction === ShellBackAction.SelectTab
}
)",
        QUrl(QStringLiteral("qrc:/features.qml")));
    std::unique_ptr<QObject> object(component.create());
    // A null object means an import or a type failed to resolve; the component's error string
    // names which one.
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("menu").toBool());
    EXPECT_EQ(object->property("deputyTab").toInt(), 4);
    EXPECT_TRUE(object->property("selectTab").toBool());
    EXPECT_TRUE(object->property("menuBeforeAPage").toBool());
}
