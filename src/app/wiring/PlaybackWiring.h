#pragma once

#include "app/wiring/MainWindowPlaybackView.h"
#include "playback/PlaybackController.h"
#include "playback/PlaybackEndings.h"
#include "playback/ProgressDisplay.h"
#include "ui/Windows.h"

#include <QObject>
#include <functional>
#include <random>

class MediaPlayer;
class MediaStrip;
class ShutdownCountdownWindow;
class ShutdownRequest;
class TrackListModel;
class TransportPanel;

// Connects the main window's playback controls to the playback logic: the transport panel and the
// player strip's buttons, the double-click and Backspace on the track list, the player's end of
// stream, the progress timer and the gauge, the play speed; and the endings: the timed-play timer and the
// shutdown count-down window. UI thread only.
class PlaybackWiring : public QObject, private PlaybackEndings {
    Q_OBJECT
public:
    struct Hooks {
        // Shows the main window and brings it to the front (after a cancelled shutdown).
        std::function<void()> showMainWindow;
        // Ends the program at once (after a shutdown request the system took or left unanswered).
        std::function<void()> endProgram;
        // The program's closing writes, run right before the shutdown request.
        std::function<void()> saveSession = {};
        // The system refused the shutdown request, for the given reason; the count-down has gone.
        std::function<void(const QString& reason)> powerOffRefused = {};
    };
    struct Controls {
        MainWindowPlaybackView::Controls view;
        TransportPanel& transport;
        QTimer& progressTimer;
        // Stopped when the end-of-track handling has acted on the end of timed play.
        QTimer& timedPlayTimer;
        // The window the count-down belongs to.
        QWidget& window;
        // The player strip, whose Play, Pause and Stop act as the transport's; null when there is none.
        MediaStrip* strip = nullptr;
    };

    PlaybackWiring(Controls controls, TrackListModel& trackList, MediaPlayer& player, std::mt19937& random,
                   ShutdownRequest& shutdown, Hooks hooks, QObject* parent = nullptr);
    ~PlaybackWiring() override;

    PlaybackController& controller() { return m_controller; }
    // The open shutdown count-down window, if any.
    ShutdownCountdownWindow* shutdownWindow() const;
    // Says in the status bar that the computer was not shut down, and why.
    void showPowerOffRefused(const QString& reason);

signals:
    // A shutdown count-down window opened; it counts until it is destroyed.
    void shutdownCountdownOpened(QObject* countdown);

private:
    void connectTransport(TransportPanel& transport, TrackListView& trackList);
    void connectStrip(MediaStrip& strip);
    void connectProgress(QTimer& progressTimer, QProgressBar& progressBar);
    void connectSpeed(PlaySpeedPanel& speed);
    void stopTimedPlayTimer() override;
    void openShutdownCountdown() override;

    MediaPlayer& m_player;
    ShutdownRequest& m_shutdown;
    Hooks m_hooks;
    QWidget& m_window;
    QTimer& m_timedPlayTimer;
    MainWindowPlaybackView m_view;
    PlaybackController m_controller;
    ProgressDisplay m_progress;
    // The count-down holds the request and the hooks, so it may not outlive this object.
    ui::OwnedWindow<ShutdownCountdownWindow> m_shutdownWindow;
};
