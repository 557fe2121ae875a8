/*
 * Translates media player commands from the session bus into calls on the attached window's parts,
 * and reads the state back from those parts whenever it is asked. No playback state is cached:
 * changed() carries no values and only tells listeners to read again. attach() and detach() switch
 * the parts as a whole, and between them transport commands do nothing while the getters return
 * fixed defaults. Raise, quit and open go through the hooks and work in either state.
 */
#include "app/wiring/MprisPlayerTarget.h"

#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "media/AudioMediaPlayer.h"
#include "playback/PlaySpeed.h"
#include "playback/PlaybackController.h"
#include "tracklist/TrackListModel.h"

#include <QTimer>

#include <cmath>

MprisPlayerTarget::MprisPlayerTarget(Hooks hooks, QObject* parent) : mpris::Target(parent), m_hooks(std::move(hooks)) {}

MprisPlayerTarget::~MprisPlayerTarget()
{
    detach();
}

void MprisPlayerTarget::attach(const Parts& parts)
{
    // Drops the connections to earlier parts, which would otherwise go on reporting. When parts
    // were attached, listeners get two signals, one for the empty state and one for the new parts.
    detach();
    // Parts holds references and so cannot be assigned; it has to be constructed in place.
    m_parts.emplace(parts);
    const auto report = [this] { emit changed(); };
    // Every change the bus shows comes with one of these: a new file or play state, a mark, the list's length,
    // the slider.
    m_connections = {
        connect(&parts.player, &AudioMediaPlayer::stateChanged, this, report),
        connect(&parts.trackList, &TrackListModel::dataChanged, this, report),
        connect(&parts.trackList, &TrackListModel::rowsInserted, this, report),
        connect(&parts.trackList, &TrackListModel::rowsRemoved, this, report),
        connect(&parts.trackList, &TrackListModel::modelReset, this, report),
        connect(&parts.speed, &PlaySpeedPanel::speedChanged, this, report),
        // A main window that goes without detaching first leaves no dangling parts behind.
        connect(&parts.player, &QObject::destroyed, this, &MprisPlayerTarget::detach),
    };
    emit changed();
}

void MprisPlayerTarget::detach()
{
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    // A repeated detach stays silent, as nothing visible has changed.
    if (!m_parts)
        return;
    // Cleared before the signal, so a listener reading back at once gets the detached defaults and
    // does not touch parts that may be on their way out.
    m_parts.reset();
    emit changed();
}

void MprisPlayerTarget::raise(const QString& activationToken)
{
    m_hooks.raise(activationToken);
}

void MprisPlayerTarget::quit()
{
    m_hooks.quit();
}

void MprisPlayerTarget::open(const QStringList& paths)
{
    // After the bus call has been answered: a later start waits for that answer only briefly, and reading a
    // folder's lengths may take longer.
    QTimer::singleShot(0, this, [this, paths] { m_hooks.open(paths); });
}

void MprisPlayerTarget::play()
{
    if (m_parts)
        m_parts->controller.play();
}

void MprisPlayerTarget::pause()
{
    if (m_parts)
        m_parts->controller.pause();
}

void MprisPlayerTarget::stop()
{
    if (m_parts)
        m_parts->controller.stop();
}

void MprisPlayerTarget::next()
{
    if (m_parts)
        m_parts->controller.skipToNext();
}

void MprisPlayerTarget::previous()
{
    // This check also covers the detached state, so the parts can be used below. With entry 3
    // current, entry 2 is started.
    if (!canGoPrevious())
        return;
    m_parts->controller.changeTrack(m_parts->controller.state().currentIndex - 1);
}

void MprisPlayerTarget::seek(double seconds)
{
    if (m_parts)
        m_parts->player.seek(seconds);
}

void MprisPlayerTarget::setRate(double rate)
{
    if (!m_parts)
        return;
    // A rate of 1.256 becomes 126 per cent. The player is then given the speed read back from the
    // panel rather than the requested rate, so slider and player agree even if the panel settles
    // on another value.
    m_parts->speed.setSpeed(static_cast<int>(std::lround(rate * 100.0)));
    m_parts->player.setRate(speedRate(m_parts->speed.speed()));
}

void MprisPlayerTarget::setVolume(double volume)
{
    if (m_parts)
        m_parts->player.setVolume(volume);
}

mpris::PlaybackStatus MprisPlayerTarget::status() const
{
    if (!m_parts)
        return mpris::PlaybackStatus::Stopped;
    if (m_parts->player.isPlaying())
        return mpris::PlaybackStatus::Playing;
    // The player does not tell a pause from a stop; the current entry's mark does, as the list shows it.
    const int current = m_parts->controller.state().currentIndex;
    return m_parts->trackList.mark(current) == MarkPaused ? mpris::PlaybackStatus::Paused
                                                          : mpris::PlaybackStatus::Stopped;
}

std::optional<mpris::CurrentTrack> MprisPlayerTarget::currentTrack() const
{
    if (!m_parts)
        return std::nullopt;
    const PlaybackState& state = m_parts->controller.state();
    // Both conditions are needed: the index must still lie in the list, and a path must have been
    // set for the current track.
    if (!m_parts->trackList.isValidIndex(state.currentIndex) || state.currentTrackPath.isEmpty())
        return std::nullopt;
    return mpris::CurrentTrack{state.currentIndex, state.currentTrackPath, m_parts->player.duration()};
}

double MprisPlayerTarget::position() const
{
    return m_parts ? m_parts->player.currentPosition() : 0.0;
}

double MprisPlayerTarget::rate() const
{
    // The rate comes from the slider, not the player, and is 1.0 when nothing is attached.
    return m_parts ? speedRate(m_parts->speed.speed()) : 1.0;
}

double MprisPlayerTarget::minimumRate() const
{
    return speedRate(kMinSpeedPercent);
}

double MprisPlayerTarget::maximumRate() const
{
    return speedRate(kMaxSpeedPercent);
}

double MprisPlayerTarget::volume() const
{
    return m_parts ? m_parts->player.volume() : 1.0;
}

bool MprisPlayerTarget::canPlay() const
{
    return m_parts && m_parts->trackList.count() > 0;
}

bool MprisPlayerTarget::canGoPrevious() const
{
    // Tests the index before the current one, the same index previous() goes to, so what is
    // announced and what the command does cannot differ.
    return m_parts && m_parts->trackList.isValidIndex(m_parts->controller.state().currentIndex - 1);
}
