#pragma once

#include "app/wiring/MprisPlayerTarget.h"
#include "ui/Windows.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <functional>
#include <random>
#include <vector>

class AudioMediaPlayer;
class MainComposition;
class ShutdownRequest;
class SleepGuard;
class SleepInhibitor;
class SplashWindow;

// The program's flow: the splash first; its closing loads the main window (or brings it to the
// front); About shows a new splash. Owns the random generator the whole program draws from.
// It decides when the program ends, not Qt's last-window rule: closing the main window writes its files and
// ends play, and the program's other windows stay open; closing the cover browser or the count-down (or a
// hand-over from a later start) loads the main window afresh. The program ends once none of its windows is
// open (one loaded and hidden does not count), or at EXIT, the session's end or a termination signal. UI
// thread only.
class QuorvaneApp : public QObject {
    Q_OBJECT
public:
    // shutdown is handed to every main window's count-down; see MainComposition.
    QuorvaneApp(QStringList commandLineNames, QString programFolder, ShutdownRequest* shutdown = nullptr,
                QObject* parent = nullptr);
    ~QuorvaneApp() override;

    // Shows the splash; the main window follows when the splash closes.
    void start();
    // Shows the splash, modeless: its closing only brings a loaded main window to the front.
    void showSplash();
    // Loads the main window (again, after it was closed) and shows it, or brings it to the front.
    void showMainWindow();
    // Test only: the main windows closed whose other windows are still open.
    int retiredCount() const { return static_cast<int>(m_retired.size()); }
    // The closing path of EXIT, then the end, whatever else is open: for the session's end and the
    // termination signals.
    void closeProgram();

    // A later start without an argument: the main window (or the splash still before it) to the front, with the
    // activation token that start was given (see ui::bringToFront).
    void raise(const QString& activationToken = {});
    // Opens the names a later start or the bus handed over as a running player does: in the loaded main
    // window, or in the one still to load, after its own start-up.
    void openNames(const QStringList& names);
    // A line for the status bar of the main window when it loads (why this start runs on its own).
    void setStartNote(const QString& note) { m_startNote = note; }
    // The desktop's suspend for idleness is held off through `inhibitor` while music plays or a count-down runs;
    // without one, nothing is asked. Set before start(); it must outlive this object.
    void setSleepInhibitor(SleepInhibitor* inhibitor);
    // The player as the session bus sees it: the loaded main window's playback.
    MprisPlayerTarget& mprisTarget() { return m_mprisTarget; }

    MainComposition* main() const { return m_main.get(); }
    SplashWindow* splash() const;
    std::mt19937& random() { return m_random; }

signals:
    // The program has done its closing and ends now: whoever runs the application's event loop leaves
    // it. Not QCoreApplication::exit() here: called outside that loop, it makes every event loop
    // started later return at once.
    void endRequested();

protected:
    // Sees the program's windows hide, to end it when the last one has gone.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reseed();
    // Loads a main window afresh; its start-up sequence opens `names` (or restores the last list).
    void loadMainWindow(const QStringList& names);
    // A main window is to be shown once control is back in the event loop (the request may come from inside a
    // handler of the composition it would replace); meanwhile the program does not end.
    void showMainWindowSoon(std::function<void()> then = {});
    void onSplashClosing();
    void onPowerOffRefused(const QString& reason);
    // Lets go of earlier main windows whose windows have all closed; ends the program when the main window is
    // closed and no window of the program is open.
    void endIfNoWindowOpen();
    void checkSoon();

    QStringList m_names;
    QList<QStringList> m_pendingOpens;
    QString m_programFolder;
    QString m_startNote;
    ShutdownRequest* m_shutdown;
    std::mt19937 m_random;
    ui::OwnedWindow<SplashWindow> m_splash;
    // One player for every main window: a main window taken down never waits on the sound device.
    // Before m_main, which plays through it.
    std::unique_ptr<AudioMediaPlayer> m_player;
    std::unique_ptr<MainComposition> m_main;
    // Earlier main windows, closed, kept while one of their other windows is open.
    std::vector<std::unique_ptr<MainComposition>> m_retired;
    int m_mainWindowsDue = 0;
    bool m_checkDue = false;
    // After m_main, so that it goes first and never outlives the parts it is attached to.
    MprisPlayerTarget m_mprisTarget;
    std::unique_ptr<SleepGuard> m_sleepGuard;
};
