/*
 * Checks that the state container, once registered with a QML engine, is the AppState singleton
 * that QML code sees, and that its parts start from their first values: signed out with no
 * accounts, guest scope, connectivity checking, no forced update and shell tab 2. One inline QML
 * object reads each value through a property binding, and a change made from C++ then shows that
 * the binding follows.
 */
#include "statecontainer.h"
#include "support/localstate.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// Links the Velk.Core QML module into the test binary so the inline QML's "import Velk.Core"
// resolves.
Q_IMPORT_QML_PLUGIN(Velk_CorePlugin)

using namespace velk;

TEST(AppStateQml, ContainerIsTheSingletonWithItsStates)
{
    StateContainer container(test::closedPortOptions());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Registration comes before the component is created, so AppState in the bindings resolves to
    // this container.
    container.registerWithQml(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Velk.Core
        QtObject {
            property bool initial: AppState.auth.state.status === AuthStatus.Initial
            property bool signedIn: AppState.auth.state.hasSession
            property string scope: AppState.sessionScope.scope
            property bool checking: AppState.connectivity.status === ConnectivityController.Checking
            property bool forced: AppState.update.state.showForced
            property int tab: AppState.shellTab
            property int accounts: AppState.auth.state.accounts.length
            property QtObject instance: AppState
        })",
        QUrl(QStringLiteral("qrc:/test.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_TRUE(root->property("initial").toBool());
    EXPECT_FALSE(root->property("signedIn").toBool());
    EXPECT_EQ(root->property("scope").toString(), QStringLiteral("guest"));
    EXPECT_TRUE(root->property("checking").toBool());
    EXPECT_FALSE(root->property("forced").toBool());
    EXPECT_EQ(root->property("tab").toInt(), 2);
    EXPECT_EQ(root->property("accounts").toInt(), 0);
    EXPECT_EQ(root->property("instance").value<QObject *>(), &container);
    // The tab property is a binding, so setting the shell tab from C++ updates the same object
    // without recreating it.
    container.setShellTab(4);
    EXPECT_EQ(root->property("tab").toInt(), 4);
}
