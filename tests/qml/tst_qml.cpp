#include "main.h"
#include "testservices.h"

#include <QQmlEngine>
#include <QtQuickTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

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
        QtWebEngineQuick::initialize();
    }

public Q_SLOTS:
    void applicationAvailable() { velk::prepareFrame(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        velk::test::installTestServices(engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velk_qml, Setup)

#include "tst_qml.moc"
