#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace mpris {

class Service;
class Target;

// org.mpris.MediaPlayer2: who the player is and what the desktop may do to its window. Member names are the
// bus's own, as Qt exports them. UI thread only.
class RootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit RootAdaptor(Service& service);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // The list is not offered over the bus.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    // What OpenUri opens: the types the desktop file offers to open with the player.
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    Service& m_service;
};

// org.quorvane.Window: a Raise that carries the platform data of the start that asks for it (an a{sv}; its
// "activation-token" lets the window take the focus on Wayland; unknown keys are ignored), and OpenUris, the
// several names of one start in one call (OpenUri takes one). UI thread only.
class WindowAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.quorvane.Window")
public:
    explicit WindowAdaptor(Service& service);

public slots:
    void Raise(const QVariantMap& platform_data);
    // file: URIs of this machine, opened in order as one hand-over; any other URI refuses the whole call.
    void OpenUris(const QStringList& uris);

private:
    Service& m_service;
};

// org.mpris.MediaPlayer2.Player: the transport, the current track, position, rate and volume. Times on the bus
// are microseconds. Commands that MPRIS defines as doing nothing in the current state (Play while playing, Pause
// while not playing, Stop while stopped, a seek without a seekable track) do not reach the target. UI thread only.
class PlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit PlayerAdaptor(Service& service);

    // "Playing", "Paused" or "Stopped".
    QString playbackStatus() const;
    double rate() const;
    // 0 acts as Pause; anything else is held to MinimumRate..MaximumRate.
    void setRate(double rate);
    QVariantMap metadata() const;
    double volume() const;
    // Held to 0..1.
    void setVolume(double volume);
    qlonglong position() const;
    double minimumRate() const;
    double maximumRate() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    // Never changes, so clients may rely on it; without a target the commands do nothing instead.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // A position before the start seeks to the start; one past the end goes on to the next track.
    void Seek(qlonglong Offset);
    // Ignored unless TrackId is the current track's and Position lies within it.
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // A file: URI or an absolute path; other schemes are answered with a NotSupported error.
    void OpenUri(const QString& Uri);

signals:
    // The position jumped: after Seek and SetPosition.
    void Seeked(qlonglong Position);

private:
    Target* target() const;
    qlonglong lengthMicroseconds() const;
    void seekTo(qlonglong microseconds);

    Service& m_service;
};

} // namespace mpris
