#pragma once

#include "mpris/MprisTarget.h"
#include "tags/TrackTags.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace mpris {

inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.quorvane");
inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The player's own: what MPRIS cannot carry.
inline const QString kWindowInterface = QStringLiteral("org.quorvane.Window");
// The key of a Raise's platform data that holds the activation token, as desktop launchers name it.
inline const QString kActivationTokenKey = QStringLiteral("activation-token");

class PlayerAdaptor;

// The player's object on the session bus: the org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player
// interfaces and kWindowInterface over a Target. UI thread only: Qt hands the bus's calls over through the event
// loop, and no call here waits for the bus. Without a target the player shows as stopped with nothing to play
// and ignores commands. What the target reports as changed is gathered until control returns to the event loop,
// then the properties whose values differ from those last announced go out in one PropertiesChanged signal.
class Service : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit Service(QObject* parent = nullptr);
    ~Service() override;

    // May be replaced or removed at any time; a target that is destroyed counts as removed.
    void setTarget(Target* target);
    Target* target() const { return m_target; }

    // Finds the picture of a track as a URL, empty when there is none; asked once per file that becomes current,
    // on this thread. Without one the metadata carries no picture.
    using ArtFinder = std::function<QString(const QString& trackPath)>;
    void setArtFinder(ArtFinder finder) { m_findArt = std::move(finder); }

    // Makes the object reachable at kObjectPath on the bus; the name is claimed separately (claimPlayerName).
    // False when the bus is not connected or the path is taken.
    bool exportOn(const QDBusConnection& bus);

    // The current track as the bus shows it: the track id changes whenever another entry or file becomes
    // current, and the tags are read once per file.
    struct DescribedTrack {
        std::optional<CurrentTrack> track;
        QDBusObjectPath id;
        ::tags::TrackTags tags;
        QString artUrl;
    };
    const DescribedTrack& describedTrack();

    // Announces what changed once control returns to the event loop; several calls make one announcement.
    void scheduleRefresh();

    // Asks the target to end the program once the reply to the bus call being handled has left: the program
    // ends within the closing path, and a reply still queued then is lost to the caller.
    void quitAfterReplying();

    // Answers the bus call being handled with an error; nothing when the call did not come over the bus. Qt
    // gives the adaptors' calls their context through the object they are attached to, which is this one.
    void refuseCall(QDBusError::ErrorType type, const QString& message);

private:
    QVariantMap announcedProperties() const;
    void refresh();

    QPointer<Target> m_target;
    ArtFinder m_findArt;
    PlayerAdaptor* m_player;
    std::optional<QDBusConnection> m_bus;
    DescribedTrack m_described;
    quint64 m_trackSerial = 0;
    QVariantMap m_announced;
    bool m_refreshPending = false;
};

} // namespace mpris
