#pragma once

#include "ui/Windows.h"

#include <QObject>
#include <QString>
#include <memory>
#include <random>

class MainComposition;
class ShutdownRequest;
class SplashWindow;

// The program's flow: the splash first; its closing loads the main window (or brings it to the
// front); About shows a new splash. Owns the random generator the whole program draws from.
// The program ends through Qt when its last visible window closes. UI thread only.
class QuorvaneApp : public QObject {
    Q_OBJECT
public:
    // shutdown is handed to every main window's count-down; see MainComposition.
    QuorvaneApp(QString commandLineArgument, QString programFolder, ShutdownRequest* shutdown = nullptr,
                QObject* parent = nullptr);
    ~QuorvaneApp() override;

    // Shows the splash; the main window follows when the splash closes.
    void start();
    // Shows the splash, modeless: its closing only brings a loaded main window to the front.
    void showSplash();
    // Loads the main window (again, after it was closed) and shows it, or brings it to the front.
    void showMainWindow();

    MainComposition* main() const { return m_main.get(); }
    SplashWindow* splash() const;
    std::mt19937& random() { return m_random; }

private:
    void reseed();

    QString m_argument;
    QString m_programFolder;
    ShutdownRequest* m_shutdown;
    std::mt19937 m_random;
    ui::OwnedWindow<SplashWindow> m_splash;
    std::unique_ptr<MainComposition> m_main;
};
