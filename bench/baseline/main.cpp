// The benchmark's baseline: what any Qt Quick Controls window with the
// client's font, style, locale and direction costs on this machine. It
// reports its first frame on stderr in the client's format, so that the
// benchmark reads both the same way.
//
//   velk_baseline
//   velk_baseline_web [--view URL]   also starts the web engine with one
//                                    profile; with --view, one hidden web
//                                    view loads URL, as the client's tabs do
//   velk_baseline_web --no-engine    links and initialises the web engine
//                                    as the client's host does, but starts
//                                    nothing of it
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>

#ifdef BASELINE_WEB
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

int main(int argc, char *argv[])
{
#ifdef BASELINE_WEB
    QtWebEngineQuick::initialize();
#endif
    QGuiApplication app(argc, argv);

    QUrl webView;
    const QStringList args = QGuiApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--view"));
    if (at > 0 && at + 1 < args.size())
        webView = QUrl(args.at(at + 1));

    QDirIterator it(QStringLiteral(":/fonts"), { QStringLiteral("*.ttf") });
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
    QGuiApplication::setFont(QFont(QStringLiteral("Vazirmatn")));
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
#ifdef BASELINE_WEB
    const bool web = !args.contains(QStringLiteral("--no-engine"));
#else
    const bool web = false;
#endif
    engine.setInitialProperties(
        { { QStringLiteral("webPart"), web ? QStringLiteral("qrc:/baseline/WebPart.qml") : QString() }, { QStringLiteral("webViewUrl"), webView.toString() } });
    engine.load(QUrl(QStringLiteral("qrc:/baseline/Baseline.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;

    // The page is complete once loaded: report the first frame prepared and
    // shown after this point.
    bool prepared = false;
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&prepared] { prepared = true; });
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&prepared, window] {
        if (!prepared)
            return;
        const qint64 nsecs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
        std::fprintf(stderr, "first frame: page=baseline monotonic_ms=%.3f\n", nsecs / 1e6);
        std::fflush(stderr);
        QObject::disconnect(window, &QQuickWindow::frameSwapped, nullptr, nullptr);
    });
    window->show();
    return QGuiApplication::exec();
}
