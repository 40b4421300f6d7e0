#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

// One Qt application for the whole test process: GUI-less logic tests still
// need an event loop for timers and sockets, and colour and font types need
// a gui application.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
