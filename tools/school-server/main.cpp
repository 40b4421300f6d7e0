#include "demo/demo.h"
#include "schoolserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// school-server --scenario demo|<file.json> [--port N] [--https] [--fault script:action:name[:location]]...
// Prints the base address it serves, then runs until stopped.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the school's server, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption scenarioOption(
        QStringLiteral("scenario"), QStringLiteral("\"demo\" or a scenario JSON file."), QStringLiteral("name"), QStringLiteral("demo"));
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpsOption(QStringLiteral("https"), QStringLiteral("Serve https with a certificate generated for this run."));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("A hostile answer to one action, e.g. auth.php:login:trickle; a redirect takes its target after one more colon. Known: ")
            + velk::school::faultNames().join(QStringLiteral(", ")),
        QStringLiteral("script:action:name"));
    parser.addOptions({ scenarioOption, portOption, httpsOption, faultOption });
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt fails on negatives and text, so only a plain number passes; 0 is kept and lets the
    // system choose the port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "school-server: --port needs a number from 0 to 65535\n";
        return 2;
    }

    velk::school::SchoolServer server;
    const QString scenario = parser.value(scenarioOption);
    // Any value other than "demo" is taken as a path to a scenario file.
    if (scenario == QLatin1String("demo")) {
        velk::school::demo::installDemo(server);
    } else {
        QString error;
        if (!server.loadScenarioFile(scenario, &error)) {
            err << "school-server: " << error << '\n';
            return 2;
        }
    }
    for (const QString &fault : parser.values(faultOption)) {
        const QStringList parts = fault.split(u':');
        velk::school::FaultOptions options;
        if (parts.size() > 3)
            options.location = parts.mid(3).join(u':');
        // setFault also rejects a GET path that has no route yet, so the fault's target must be
        // installed by the demo or scenario.
        if (parts.size() < 3 || !server.setFault(parts[0], parts[1], parts[2], options)) {
            err << "school-server: --fault needs script:action:name with a known name, not " << fault << '\n';
            return 2;
        }
    }
    QString error;
    // The cast is lossless, because the value was checked against 65535 above.
    if (!server.start(static_cast<quint16>(port), parser.isSet(httpsOption), &error)) {
        err << "school-server: " << error << '\n';
        return 1;
    }
    // The address is printed only once listening has succeeded, so a caller that reads the first
    // line of stdout learns the real port even when --port was 0.
    QTextStream(stdout) << server.baseUrl().toString() << Qt::endl;
    return app.exec();
}
