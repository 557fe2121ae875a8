/*
 * Turns D-Bus calls and property reads into calls on the service's Target, and the target's state
 * back into MPRIS values. The adaptors keep no player state: getters ask the target or
 * describedTrack() at each read and fall back to fixed values without a target. Service reads the
 * same player getters to work out what to announce, so a change in what one returns also changes
 * the signals sent. Incoming URIs pass through localPath(), and seconds become microseconds on the
 * way out.
 */
#include "mpris/MprisAdaptors.h"

#include "files/FileNames.h"
#include "mpris/MprisService.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mpris {

namespace {

qlonglong microseconds(double seconds)
{
    // Rounds to the nearest microsecond, so a product that lands just under a whole number does
    // not lose one; 2.5 gives 2500000.
    return std::llround(seconds * 1e6);
}

// A file: URI of this machine (file:///x, file://localhost/x, file://HOSTNAME/x) or a plain absolute path, as
// desktops and scripts send them. A file of another host is not here, whatever its path says.
// The URI's escapes are a file name's bytes, which need not be UTF-8.
std::optional<QString> localPath(const QString& uri)
{
    // A plain path is taken literally, without unescaping: in /a%20b the percent sign belongs to
    // the file name.
    if (uri.startsWith(QLatin1Char('/')))
        return uri;
    QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
        host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    url.setHost(QString());
    const QString path = filenames::localPath(url);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

// ---- org.mpris.MediaPlayer2 ---------------------------------------------------------------------

RootAdaptor::RootAdaptor(Service& service) : QDBusAbstractAdaptor(&service), m_service(service) {}

QString RootAdaptor::identity() const
{
    return QStringLiteral("Quorvane");
}

QString RootAdaptor::desktopEntry() const
{
    return QStringLiteral("quorvane");
}

QStringList RootAdaptor::supportedUriSchemes() const
{
    return {QStringLiteral("file")};
}

QStringList RootAdaptor::supportedMimeTypes() const
{
    return {QStringLiteral("audio/mpeg"),     QStringLiteral("audio/mp3"),
            QStringLiteral("audio/x-wav"),    QStringLiteral("audio/wav"),
            QStringLiteral("audio/vnd.wave"), QStringLiteral("audio/x-mpegurl"),
            QStringLiteral("audio/mpegurl"),  QStringLiteral("audio/x-scpls"),
            QStringLiteral("application/xspf+xml"), QStringLiteral("audio/x-quorvane-m3l"),
            QStringLiteral("inode/directory")};
}

void RootAdaptor::Raise()
{
    // MPRIS defines Raise without arguments, so there is no activation token to hand on.
    if (Target* t = m_service.target())
        t->raise(QString());
}

void RootAdaptor::Quit()
{
    m_service.quitAfterReplying();
}

// ---- org.quorvane.Window ------------------------------------------------------------------------

WindowAdaptor::WindowAdaptor(Service& service) : QDBusAbstractAdaptor(&service), m_service(service) {}

void WindowAdaptor::Raise(const QVariantMap& platform_data)
{
    // A missing key yields an empty string, which the target takes as no token.
    if (Target* t = m_service.target())
        t->raise(platform_data.value(kActivationTokenKey).toString());
}

void WindowAdaptor::OpenUris(const QStringList& uris)
{
    // Every URI is converted before anything is opened, so a refusal at the third one leaves the
    // player untouched.
    QStringList paths;
    for (const QString& uri : uris) {
        const std::optional<QString> path = localPath(uri);
        if (!path) {
            m_service.refuseCall(QDBusError::NotSupported,
                                 QStringLiteral("Only file: URIs of this machine can be opened: ") + uri);
            return;
        }
        paths.append(*path);
    }
    if (Target* t = m_service.target(); t && !paths.isEmpty())
        t->open(paths);
}

// ---- org.mpris.MediaPlayer2.Player --------------------------------------------------------------

PlayerAdaptor::PlayerAdaptor(Service& service) : QDBusAbstractAdaptor(&service), m_service(service) {}

Target* PlayerAdaptor::target() const
{
    return m_service.target();
}

QString PlayerAdaptor::playbackStatus() const
{
    switch (target() ? target()->status() : PlaybackStatus::Stopped) {
    case PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

double PlayerAdaptor::rate() const
{
    // Without a target the rate and both its limits read 1.0, so the three still agree.
    return target() ? target()->rate() : 1.0;
}

void PlayerAdaptor::setRate(double rate)
{
    Target* t = target();
    // NaN has to be stopped here, because it would pass through std::clamp unchanged.
    if (!t || !std::isfinite(rate) || rate < 0.0)
        return;
    if (rate == 0.0) {
        Pause();
        return;
    }
    t->setRate(std::clamp(rate, t->minimumRate(), t->maximumRate()));
    // Asked for here as well as through the target's changed(); requests made before the event
    // loop runs again merge into one refresh.
    m_service.scheduleRefresh();
}

// Builds the map from describedTrack(), which reads the tags when another file has become current,
// so the first read after such a change does that work. Without a track the id is the only key;
// with one, unknown values are left out, not sent empty.
QVariantMap PlayerAdaptor::metadata() const
{
    const Service::DescribedTrack& described = m_service.describedTrack();
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(described.id)}};
    if (!described.track)
        return map;
    const CurrentTrack& track = *described.track;
    map.insert(QStringLiteral("xesam:url"), QString::fromLatin1(filenames::fileUri(track.path)));
    // An untitled track shows its file name, so a current track has a title entry either way.
    map.insert(QStringLiteral("xesam:title"), described.tags.title.isEmpty()
                                                  ? filenames::displayed(QFileInfo(track.path).fileName())
                                                  : described.tags.title);
    if (!described.tags.artists.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), described.tags.artists);
    if (!described.tags.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), described.tags.album);
    // A length not known yet is left out; describedTrack() takes it up on a later read.
    if (track.lengthSeconds > 0.0)
        map.insert(QStringLiteral("mpris:length"), microseconds(track.lengthSeconds));
    if (!described.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), described.artUrl);
    return map;
}

double PlayerAdaptor::volume() const
{
    return target() ? target()->volume() : 1.0;
}

void PlayerAdaptor::setVolume(double volume)
{
    Target* t = target();
    // Infinities may pass, since the clamp turns them into 0 or 1; NaN would come out of it as
    // NaN.
    if (!t || std::isnan(volume))
        return;
    t->setVolume(std::clamp(volume, 0.0, 1.0));
    m_service.scheduleRefresh();
}

qlonglong PlayerAdaptor::position() const
{
    return target() ? microseconds(target()->position()) : 0;
}

double PlayerAdaptor::minimumRate() const
{
    return target() ? target()->minimumRate() : 1.0;
}

double PlayerAdaptor::maximumRate() const
{
    return target() ? target()->maximumRate() : 1.0;
}

bool PlayerAdaptor::canGoNext() const
{
    // Depends on the list having something to play, not on the place in it, so the last entry
    // offers Next too.
    return canPlay();
}

bool PlayerAdaptor::canGoPrevious() const
{
    return target() && target()->canGoPrevious();
}

bool PlayerAdaptor::canPlay() const
{
    return target() && target()->canPlay();
}

bool PlayerAdaptor::canPause() const
{
    return canPlay();
}

bool PlayerAdaptor::canSeek() const
{
    // seekTo() relies on this check for a target that is not null. An unknown length counts as 0
    // and rules out seeking.
    return target() && target()->status() != PlaybackStatus::Stopped && lengthMicroseconds() > 0;
}

qlonglong PlayerAdaptor::lengthMicroseconds() const
{
    const auto& track = m_service.describedTrack().track;
    return track ? microseconds(track->lengthSeconds) : 0;
}

void PlayerAdaptor::Next()
{
    if (Target* t = target())
        t->next();
}

void PlayerAdaptor::Previous()
{
    if (Target* t = target())
        t->previous();
}

void PlayerAdaptor::Pause()
{
    if (Target* t = target(); t && t->status() == PlaybackStatus::Playing)
        t->pause();
}

void PlayerAdaptor::PlayPause()
{
    Target* t = target();
    if (!t)
        return;
    // Paused and stopped both lead to play().
    if (t->status() == PlaybackStatus::Playing)
        t->pause();
    else
        t->play();
}

void PlayerAdaptor::Stop()
{
    if (Target* t = target(); t && t->status() != PlaybackStatus::Stopped)
        t->stop();
}

void PlayerAdaptor::Play()
{
    if (Target* t = target(); t && t->status() != PlaybackStatus::Playing)
        t->play();
}

void PlayerAdaptor::Seek(qlonglong Offset)
{
    if (!canSeek())
        return;
    // Compared before adding: any 64-bit offset may come over the bus, and the sum must not overflow.
    const qlonglong from = std::max<qlonglong>(0, position());
    // With a length of 200000000 and a position of 190000000, an offset of 10000000 still seeks,
    // to the very end, and 10000001 goes to the next track. Neither operand of the subtraction is
    // negative, so it cannot overflow.
    if (Offset > lengthMicroseconds() - from) {
        Next();
        return;
    }
    // From 3000000, an offset of -5000000 gives 0 and one of -1000000 gives 2000000.
    seekTo(Offset < -from ? 0 : from + Offset);
}

void PlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    // The id ties the request to the track the client saw: one sent just before a track change
    // arrives with the old id and must not move the new track.
    if (!canSeek() || TrackId != m_service.describedTrack().id)
        return;
    // Out of range is ignored here, not held to the ends as Seek does at the start; 0 and the full
    // length are both accepted.
    if (Position < 0 || Position > lengthMicroseconds())
        return;
    seekTo(Position);
}

void PlayerAdaptor::seekTo(qlonglong microseconds)
{
    // No null check: both callers have passed canSeek() first, and a new caller must do the same.
    target()->seek(static_cast<double>(microseconds) / 1e6);
    // Qt relays this signal to the bus. The service does not announce Position, so this is how
    // clients learn of the jump.
    emit Seeked(microseconds);
}

void PlayerAdaptor::OpenUri(const QString& Uri)
{
    // Checked before the target, so a foreign URI gets its error even when there is no player to
    // open it.
    const std::optional<QString> path = localPath(Uri);
    if (!path) {
        m_service.refuseCall(QDBusError::NotSupported,
                             QStringLiteral("Only file: URIs of this machine can be opened: ") + Uri);
        return;
    }
    if (Target* t = target())
        t->open({*path});
}

} // namespace mpris
