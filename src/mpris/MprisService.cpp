#include "mpris/MprisService.h"

#include "mpris/MprisAdaptors.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaProperty>
#include <QTimer>

namespace mpris {

namespace {

// Properties whose changes are announced. Position changes all the time and is read when wanted; the rest never
// change.
const char* const kAnnounced[] = {"PlaybackStatus", "Metadata", "Rate",     "Volume",  "MinimumRate",  "MaximumRate",
                                  "CanGoNext",      "CanPlay",  "CanPause", "CanSeek", "CanGoPrevious"};

bool sameTrack(const std::optional<CurrentTrack>& a, const std::optional<CurrentTrack>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->entry == b->entry && a->path == b->path;
}

} // namespace

Service::Service(QObject* parent) : QObject(parent)
{
    new RootAdaptor(*this);
    new WindowAdaptor(*this);
    m_player = new PlayerAdaptor(*this);
    m_described.id = QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    m_announced = announcedProperties();
}

Service::~Service() = default;

void Service::setTarget(Target* target)
{
    if (target == m_target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    if (target) {
        connect(target, &Target::changed, this, &Service::scheduleRefresh);
        // A target destroyed without being removed first is gone from here too (the QPointer), and that shows.
        connect(target, &QObject::destroyed, this, &Service::scheduleRefresh);
    }
    scheduleRefresh();
}

bool Service::exportOn(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusConnection connection = bus;
    if (!connection.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors))
        return false;
    m_bus = connection;
    return true;
}

const Service::DescribedTrack& Service::describedTrack()
{
    std::optional<CurrentTrack> track = m_target ? m_target->currentTrack() : std::nullopt;
    if (!sameTrack(track, m_described.track)) {
        if (track) {
            m_described.id = QDBusObjectPath(QStringLiteral("/org/quorvane/track/%1").arg(++m_trackSerial));
            if (!m_described.track || m_described.track->path != track->path) {
                m_described.tags = tags::readTrackTags(track->path);
                m_described.artUrl = m_findArt ? m_findArt(track->path) : QString();
            }
        } else {
            m_described.id = QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
            m_described.tags = {};
            m_described.artUrl.clear();
        }
    }
    // The length may arrive after the track became current.
    m_described.track = std::move(track);
    return m_described;
}

void Service::quitAfterReplying()
{
    // Qt sends the reply when the call's handler returns, so the quit waits for the event loop; a call to the
    // bus daemon then returns only after everything sent before it on this connection, the reply included.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_bus && m_bus->interface())
                m_bus->interface()->isServiceRegistered(kServiceName);
            if (m_target)
                m_target->quit();
        },
        Qt::QueuedConnection);
}

void Service::refuseCall(QDBusError::ErrorType type, const QString& message)
{
    if (calledFromDBus())
        sendErrorReply(type, message);
}

void Service::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, &Service::refresh);
}

QVariantMap Service::announcedProperties() const
{
    QVariantMap values;
    const QMetaObject* meta = m_player->metaObject();
    for (const char* name : kAnnounced)
        values.insert(QString::fromLatin1(name), meta->property(meta->indexOfProperty(name)).read(m_player));
    return values;
}

void Service::refresh()
{
    m_refreshPending = false;
    const QVariantMap now = announcedProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty() || !m_bus)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    m_bus->send(signal);
}

} // namespace mpris
