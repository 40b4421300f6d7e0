// A stand-in for the application library: it writes what the host handed
// it and what the host did with its window to the file named by
// VELK_FAKE_APP_RECORD, one line each, and closes its window once the host
// has shown it maximised.

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

namespace
{

void record(const QByteArray &line)
{
    QFile file(QString::fromLocal8Bit(qgetenv("VELK_FAKE_APP_RECORD")));
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

struct FakeApplication {
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

extern "C" Q_DECL_EXPORT void *velk_app_main(int argc, const char *const *argv)
{
    for (int i = 0; i < argc; ++i)
        record("argument " + QByteArray(argv[i]).toHex());
    auto *application = new FakeApplication;
    if (qEnvironmentVariableIsSet("VELK_FAKE_APP_NO_WINDOW"))
        return application;
    application->window = std::make_unique<QQuickWindow>();
    application->window->setColor(Qt::white);
    QQuickWindow *window = application->window.get();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] {
        static bool first = true;
        if (first) {
            first = false;
            record("first frame opacity " + QByteArray::number(window->opacity()) + ", title " + window->title().toUtf8() + ", size "
                + QByteArray::number(window->width()) + "x" + QByteArray::number(window->height()));
        }
        if (window->windowStates() & Qt::WindowMaximized && window->opacity() == 1.0) {
            record("shown maximised");
            QObject::disconnect(window, &QQuickWindow::frameSwapped, window, nullptr);
            QTimer::singleShot(0, window, &QWindow::close);
        }
    });
    return application;
}

extern "C" Q_DECL_EXPORT void velk_app_release(void *application)
{
    record("released");
    delete static_cast<FakeApplication *>(application);
}
