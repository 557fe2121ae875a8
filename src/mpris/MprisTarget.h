#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace mpris {

enum class PlaybackStatus { Stopped, Playing, Paused };

// The entry the player has current and the file it names.
struct CurrentTrack {
    int entry = 0; // 1-based index in the track list
    QString path;
    double lengthSeconds = 0.0;

    friend bool operator==(const CurrentTrack&, const CurrentTrack&) = default;
};

// The player as the session bus sees it: the commands a desktop's media keys and sound menu send, and the state
// they show. UI thread only; no call blocks. Each command does what the matching control of the window does;
// a command that does not apply (nothing to play, no entry before the current one) does nothing and reports
// nothing. The target emits changed() when any of the state below may have changed; the bus reads it again.
class Target : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Target() override = default;

    // Brings the main window to the front. activationToken, when not empty, is the desktop's leave to take the
    // focus that the start asking for it was given (Wayland's xdg-activation token).
    virtual void raise(const QString& activationToken) = 0;
    // Ends the program through its closing path, as the window's close box does.
    virtual void quit() = 0;
    // Opens what local paths name (files, folders or lists) in the running player, in order: the first with
    // something to play decides (a track is added and played, a list or a folder replaces the list), the
    // others are appended; a path with nothing to play changes nothing.
    virtual void open(const QStringList& paths) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // Moves within the current track; seconds lies between 0 and its length.
    virtual void seek(double seconds) = 0;
    // rate lies between minimumRate() and maximumRate(); the target may round it.
    virtual void setRate(double rate) = 0;
    // 0..1
    virtual void setVolume(double volume) = 0;

    virtual PlaybackStatus status() const = 0;
    virtual std::optional<CurrentTrack> currentTrack() const = 0;
    // Seconds heard of the current track.
    virtual double position() const = 0;
    virtual double rate() const = 0;
    virtual double minimumRate() const = 0;
    virtual double maximumRate() const = 0;
    virtual double volume() const = 0;
    // The list has an entry to play.
    virtual bool canPlay() const = 0;
    // There is an entry before the current one.
    virtual bool canGoPrevious() const = 0;

signals:
    void changed();
};

} // namespace mpris
