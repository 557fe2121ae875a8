#pragma once

#include "app/MainWindowPlaybackView.h"
#include "playback/PlaybackController.h"
#include "playback/ProgressDisplay.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <random>

class MediaPlayer;
class ShutdownRequest;
class TrackListModel;
class MainWindow;
class ShutdownCountdownWindow;

// Connects the main window's playback controls to the playback logic: the transport pictures,
// ">>", the double-click and Backspace on the track list, the player's end of stream, Timer2 and
// the gauge, the play-speed slider and Reset, the option groups and the colour scroll bars, and
// the shutdown count-down window. UI thread only.
class PlaybackWiring : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Rewrites the settings file from the controls.
        std::function<void()> saveSettings;
        // Shows the main window and brings it to the front (after a cancelled shutdown).
        std::function<void()> showMainWindow;
        // Ends the program at once, skipping every closing step (after the shutdown request).
        std::function<void()> endProgram;
    };

    PlaybackWiring(MainWindow& window, TrackListModel& trackList, MediaPlayer& player, std::mt19937& random,
                   ShutdownRequest& shutdown, Hooks hooks, QObject* parent = nullptr);
    ~PlaybackWiring() override;

    PlaybackController& controller() { return m_controller; }
    ProgressDisplay& progress() { return m_progress; }
    // The open shutdown count-down window, if any.
    ShutdownCountdownWindow* shutdownWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectTransport();
    void connectProgress();
    void connectSpeed();
    void connectOptions();
    void openShutdownCountdown();
    void resetSpeed();

    MainWindow& m_window;
    MediaPlayer& m_player;
    ShutdownRequest& m_shutdown;
    Hooks m_hooks;
    MainWindowPlaybackView m_view;
    PlaybackController m_controller;
    ProgressDisplay m_progress;
    QPointer<ShutdownCountdownWindow> m_shutdownWindow;
};
