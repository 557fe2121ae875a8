#pragma once

#include "mpris/MprisTarget.h"

#include <QMetaObject>
#include <functional>
#include <optional>
#include <vector>

class AudioMediaPlayer;
class PlaybackController;
class PlaySpeedPanel;
class TrackListModel;

// The running program as the session bus's player. Commands take the paths the window's controls take (the
// transport buttons, ">>", the speed slider); the state is read from the playback controller, the track list's
// marks and the audible player. Lives as long as the program; a loaded main window's parts are attached to it.
// Detached, it shows nothing to play and passes on only raise, quit and open. UI thread only.
class MprisPlayerTarget final : public mpris::Target {
    Q_OBJECT
public:
    struct Hooks {
        // Brings the main window to the front, with the activation token of the start that asked (or none).
        std::function<void(const QString& activationToken)> raise;
        // Ends the program through the main window's closing path.
        std::function<void()> quit;
        // Opens the names as a running player does (see MainComposition::openFromOutside), or, with no main
        // window loaded, keeps them for the one still to load.
        std::function<void(const QStringList& names)> open;
    };
    // One main window's parts; they must outlive the attachment (detach() before they go).
    struct Parts {
        PlaybackController& controller;
        TrackListModel& trackList;
        AudioMediaPlayer& player;
        PlaySpeedPanel& speed;
    };

    explicit MprisPlayerTarget(Hooks hooks, QObject* parent = nullptr);
    ~MprisPlayerTarget() override;

    void attach(const Parts& parts);
    void detach();
    bool isAttached() const { return m_parts.has_value(); }

    void raise(const QString& activationToken) override;
    void quit() override;
    // Hands the paths to the open hook once control returns to the event loop, so the bus call is answered
    // first; what they do to the list is the main window's rule.
    void open(const QStringList& paths) override;
    void play() override;
    void pause() override;
    void stop() override;
    void next() override;
    // Starts the entry before the current one, as a double-click on it would (one that cannot be played is
    // passed over by the play mode).
    void previous() override;
    void seek(double seconds) override;
    // Moves the speed slider to the nearest per cent and hands that speed to the player.
    void setRate(double rate) override;
    void setVolume(double volume) override;

    // Playing while the player plays; Paused while the current entry carries the paused mark; else Stopped.
    mpris::PlaybackStatus status() const override;
    std::optional<mpris::CurrentTrack> currentTrack() const override;
    double position() const override;
    double rate() const override;
    double minimumRate() const override;
    double maximumRate() const override;
    double volume() const override;
    bool canPlay() const override;
    bool canGoPrevious() const override;

private:
    Hooks m_hooks;
    std::optional<Parts> m_parts;
    std::vector<QMetaObject::Connection> m_connections;
};
