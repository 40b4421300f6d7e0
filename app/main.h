#pragma once

#include <QStringList>

#include <memory>

class QQmlApplicationEngine;

namespace velk
{

/// The running application: the state container, the QML engine and the
/// root window. Lives as long as the process.
class Application
{
public:
    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    QQmlApplicationEngine &engine();
    /// False when the root window could not be created, or when another
    /// client of this user was already running.
    bool isRunning() const;
    /// True when another client of this user was already running: it was
    /// asked to bring its window forward and this process has nothing to show.
    bool handedOver() const;

private:
    friend std::unique_ptr<Application> main(const QStringList &arguments);
    struct Private;
    std::unique_ptr<Private> d;
};

/// Loads the embedded fonts and makes Vazirmatn the application font.
void installFonts();

/// Locale, direction, fonts and control style: everything the frame needs
/// before any QML is loaded. Needs a QGuiApplication; the QML tests prepare
/// their windows with it too.
void prepareFrame();

/// The qml folder beside this library (the real file, where a link points
/// at it): the QML plugins loaded on demand, the web view's among them, so
/// that the web engine is loaded with the first web view and not before.
QString pluginFolder();

/// The application's entry point. The host hands it every argument after
/// the program path; it ignores them. Needs a QGuiApplication. When this
/// user's client already runs, it asks that one to come forward and
/// returns an application that `handedOver()`.
std::unique_ptr<Application> main(const QStringList &arguments);

} // namespace velk
