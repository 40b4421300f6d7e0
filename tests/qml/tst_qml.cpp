#include "main.h"
#include "testservices.h"
#include "webenginesetup.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <cstdio>
#include <cstdlib>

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
        // Qt 6.4's Loader cannot make a bound file's own components: it
        // only warns, and the item silently never comes. Every run that
        // meets one fails.
        connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings) {
                if (warning.description().contains(QLatin1String("Cannot instantiate bound component")))
                    m_refused.append(warning.toString());
            }
        });
    }

    void cleanupTestCase()
    {
        if (m_refused.isEmpty())
            return;
        for (const QString &line : std::as_const(m_refused))
            std::fprintf(stderr, "FAIL: a component was refused: %s\n", qPrintable(line));
        std::fflush(stderr);
        std::_Exit(1);
    }

private:
    QStringList m_refused;
};

QUICK_TEST_MAIN_WITH_SETUP(velk_qml, Setup)

#include "tst_qml.moc"
