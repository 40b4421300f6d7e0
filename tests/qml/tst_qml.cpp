#include "main.h"
#include "testservices.h"
#include "webenginesetup.h"

#include <QQmlEngine>
#include <QtQuickTest>

// The QML tests' set-up: the same frame as the application (fonts, Persian
// locale, right to left, the plain control style), headless.
class Setup : public QObject
{
    Q_OBJECT

public:
    Setup()
    {
        // Runs before the application object exists.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // As the host does it: the web engine itself comes with the web
        // view's plugin, when a test first makes a web view.
        velk::host::prepareWebEngine();
    }

public Q_SLOTS:
    void applicationAvailable() { velk::prepareFrame(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(velk::pluginFolder());
        engine->addImportPath(QStringLiteral("qrc:/"));
        velk::test::installTestServices(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velk_qml, Setup)

#include "tst_qml.moc"
