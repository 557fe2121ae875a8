#include "playback/PlaybackController.h"

#include "files/FileNames.h"
#include "platform/MediaPlayer.h"
#include "lengths/TimeFormat.h"
#include "playback/CompletionAction.h"
#include "playback/NextTrackRule.h"
#include "playback/PlaySpeed.h"
#include "playback/PlaybackEndings.h"
#include "playback/PlaybackView.h"
#include "tracklist/TrackListModel.h"

#include <QDebug>

#include <algorithm>
#include <utility>
#include <vector>

PlaybackController::PlaybackController(TrackListModel& tracks, MediaPlayer& player, PlaybackView& view,
                                       PlaybackEndings& endings, std::mt19937& random)
    : m_tracks(tracks), m_player(player), m_view(view), m_endings(endings), m_random(random)
{
    m_answers = QObject::connect(&m_player, &MediaPlayer::fileOpened, [this](bool opened) { fileOpened(opened); });
    const auto entriesGone = [this] { forgetEntriesGone(); };
    m_entriesGone[0] = QObject::connect(&m_tracks, &TrackListModel::rowsRemoved, entriesGone);
    m_entriesGone[1] = QObject::connect(&m_tracks, &TrackListModel::modelReset, entriesGone);
}

PlaybackController::~PlaybackController()
{
    QObject::disconnect(m_answers);
    for (const QMetaObject::Connection& connection : m_entriesGone)
        QObject::disconnect(connection);
}

PlaybackController::TrackStart PlaybackController::playTrack(int index)
{
    if (!m_tracks.isValidIndex(index))
        return TrackStart::NoEntry;
    // A new track: what follows it is decided when the player asks.
    m_joinAsked = false;
    m_named.reset();
    m_state.playOver = false;
    // The entry started before is marked first, so a track started again ends up playing.
    if (m_state.lastIndex != 0)
        m_tracks.setMark(m_state.lastIndex, MarkPlayed);
    m_state.currentTrackPath = m_tracks.entryText(index);
    m_openingEntry = index;
    m_pausedAtStart = m_state.paused;
    m_answerAtOnce.reset();
    ++m_naming;
    m_player.setFileName(m_state.currentTrackPath);
    --m_naming;
    m_player.setRate(speedRate(m_view.speedPercent()));
    if (!m_answerAtOnce)
        return TrackStart::Opening;
    const bool opened = *m_answerAtOnce;
    m_answerAtOnce.reset();
    m_openingEntry = 0;
    showTrackStart(index, opened);
    return opened ? TrackStart::Playing : TrackStart::CannotPlay;
}

void PlaybackController::fileOpened(bool opened)
{
    if (m_openingEntry == 0)
        return; // stopped or replaced since
    if (m_naming > 0) {
        m_answerAtOnce = opened;
        return;
    }
    const int index = m_openingEntry;
    m_openingEntry = 0;
    showTrackStart(index, opened);
    if (!opened)
        moveOnFromUnplayable(index);
}

void PlaybackController::showTrackStart(int index, bool opened)
{
    // Paused while the file was opened: the player waits at its start, and the mark says so.
    const bool pausedMeanwhile = m_state.paused && !m_pausedAtStart;
    m_tracks.setMark(index, !opened ? MarkPlayed : pausedMeanwhile ? MarkPaused : MarkPlaying);
    m_view.setTrackLengthText(formatTrackTime(m_player.duration()));
    // Only an entry that plays is scrolled to: in a long run of missing files, scrolling the list a
    // row at a time is what would keep the window busy.
    if (opened)
        m_view.scrollToEntry(index);
    const QString name = filenames::shownName(m_state.currentTrackPath);
    m_trackStatus = (opened ? QStringLiteral("SELECTED TRACK: ") : QStringLiteral("CANNOT PLAY: ")) + name;
    // The entry passed over stays named beside the track that plays instead, until the user acts.
    if (opened && !m_passedOver.isEmpty())
        m_view.setStatusText(
            noted(QStringLiteral("CANNOT PLAY: ") + m_passedOver + QStringLiteral("; ") + m_trackStatus));
    else
        m_view.setStatusText(noted(m_trackStatus));
    m_cannotPlayPath = opened ? QString() : m_state.currentTrackPath;
    if (!opened) {
        m_passedOver = name;
        m_passedOverPath = m_state.currentTrackPath;
    } else
        m_noteAwaitsStart = false;
}

void PlaybackController::playEntry(int index)
{
    userActed();
    beginRun();
    moveOnFromUnplayable(playTrack(index) == TrackStart::CannotPlay ? index : 0);
}

void PlaybackController::beginRun()
{
    m_failedInRun.clear();
    m_failedCount = 0;
    m_visitsInRun = 0;
    m_entriesInRun = 0;
}

void PlaybackController::moveOnFromUnplayable(int failedEntry)
{
    // The entries that failed in this run. Coming back to one of them means nothing in the list can play
    // once every entry has failed, or at once in Single File Play, which starts the same entry again.
    // (Random play may draw a failed entry again in a new cycle before it has tried them all.)
    while (failedEntry != 0) {
        // The rule visits an entry at most twice in a run (the rest of a random cycle, then one whole cycle)
        // before it comes back to a failed one and stops. More visits are a fault in the rule: play stops
        // rather than loop on.
        m_entriesInRun = std::max(m_entriesInRun, m_tracks.count());
        if (++m_visitsInRun > 2 * m_entriesInRun + 1) {
            qCritical("The end-of-track rule visited %d entries of %d in one run without an end", m_visitsInRun,
                      m_entriesInRun);
            stopEnding();
            return;
        }
        const auto at = static_cast<std::size_t>(failedEntry);
        if (m_failedInRun.size() <= at)
            m_failedInRun.resize(std::max(at, static_cast<std::size_t>(m_tracks.count())) + 1, false);
        if (m_failedInRun[at]) {
            if (m_failedCount >= m_tracks.count() || m_view.playMode() == PlayMode::SingleFile) {
                stopEnding();
                return;
            }
        } else {
            m_failedInRun[at] = true;
            ++m_failedCount;
        }
        failedEntry = handleEndOfTrack();
    }
}

void PlaybackController::clearTrackMarks()
{
    m_tracks.setAllMarks(MarkNone);
}

int PlaybackController::pickRandomUnplayed()
{
    std::vector<int> unmarked;
    const int count = m_tracks.count();
    for (int i = 1; i <= count; ++i) {
        if (m_tracks.mark(i) == MarkNone)
            unmarked.push_back(i);
    }
    if (unmarked.empty())
        return -1;
    std::uniform_int_distribution<std::size_t> pick(0, unmarked.size() - 1);
    return unmarked[pick(m_random)];
}

void PlaybackController::play()
{
    userActed();
    if (m_state.paused) {
        m_player.play();
        m_state.paused = false;
        m_tracks.setMark(m_state.currentIndex, MarkPlaying);
        reconsiderNextTrack();
        return;
    }
    if (m_state.currentIndex == 0) {
        m_state.lastIndex = 0;
        if (m_view.playMode() == PlayMode::Random) {
            int r = pickRandomUnplayed();
            if (r == -1) {
                clearTrackMarks();
                r = pickRandomUnplayed();
            }
            m_state.currentIndex = r;
        } else {
            // Left at 1 even on an empty list, so Play after adding entries starts the first.
            m_state.currentIndex = 1;
        }
    }
    playEntry(m_state.currentIndex);
}

void PlaybackController::pause()
{
    userActed();
    m_state.stopRequested = true;
    m_player.pause();
    m_state.paused = true;
    m_state.stopRequested = false;
    m_tracks.setMark(m_state.currentIndex, MarkPaused);
    reconsiderNextTrack();
}

void PlaybackController::stop()
{
    userActed();
    m_state.stopRequested = true;
    // The player drops a next file with the stopped one; nothing follows the stopped track.
    m_joinAsked = false;
    m_named.reset();
    m_openingEntry = 0;
    m_player.stop();
    m_view.setGaugeValue(0);
    m_tracks.setMark(m_state.currentIndex, MarkPlayed);
}

void PlaybackController::playSelected()
{
    userActed();
    const int selected = m_view.selectedEntry();
    if (m_tracks.isValidIndex(selected))
        changeTrack(selected);
}

void PlaybackController::changeTrack(int index)
{
    m_state.lastIndex = m_state.currentIndex;
    m_state.currentIndex = index;
    playEntry(index);
}

void PlaybackController::resetState()
{
    m_state = PlaybackState{};
}

void PlaybackController::removeSelected()
{
    userActed();
    const int selected = m_view.selectedEntry();
    if (!m_tracks.isValidIndex(selected))
        return;
    if (selected < m_state.currentIndex)
        --m_state.currentIndex;
    if (selected < m_openingEntry)
        --m_openingEntry;
    m_tracks.removeEntry(selected);
}

void PlaybackController::trackEnded()
{
    beginRun();
    moveOnFromUnplayable(handleEndOfTrack());
}

void PlaybackController::skipToNext()
{
    userActed();
    skip();
}

void PlaybackController::skip()
{
    m_openingEntry = 0;
    m_player.stop();
    beginRun();
    moveOnFromUnplayable(handleEndOfTrack());
}

void PlaybackController::userActed()
{
    if (m_passedOver.isEmpty() && (m_note.isEmpty() || m_noteAwaitsStart))
        return;
    m_passedOver.clear();
    m_passedOverPath.clear();
    if (!m_noteAwaitsStart)
        m_note.clear();
    m_view.setStatusText(m_trackStatus);
}

bool PlaybackController::isListed(const QString& path) const
{
    for (int index = 1; index <= m_tracks.count(); ++index)
        if (m_tracks.entryText(index) == path)
            return true;
    return false;
}

void PlaybackController::forgetEntriesGone()
{
    const bool passedOverGone = !m_passedOverPath.isEmpty() && !isListed(m_passedOverPath);
    const bool cannotPlayGone = !m_cannotPlayPath.isEmpty() && !isListed(m_cannotPlayPath);
    if (!passedOverGone && !cannotPlayGone)
        return;
    if (passedOverGone) {
        m_passedOver.clear();
        m_passedOverPath.clear();
    }
    if (cannotPlayGone) {
        m_trackStatus.clear();
        m_cannotPlayPath.clear();
    }
    const QString passedOver =
        m_passedOver.isEmpty() ? QString() : QStringLiteral("CANNOT PLAY: ") + m_passedOver + QStringLiteral("; ");
    m_view.setStatusText(noted(passedOver + m_trackStatus));
}

void PlaybackController::showNote(const QString& note)
{
    m_note = note;
    m_noteAwaitsStart = true;
    m_view.setStatusText(noted(m_trackStatus));
}

QString PlaybackController::noted(const QString& text) const
{
    if (m_note.isEmpty())
        return text;
    return text.isEmpty() ? m_note : m_note + QStringLiteral("; ") + text;
}

void PlaybackController::prepareNextTrack()
{
    // The player waits for this answer before it lets the stream end, so it is always given.
    m_joinAsked = true;
    nameNextTrack(true);
}

void PlaybackController::reconsiderNextTrack()
{
    if (m_joinAsked)
        nameNextTrack(false);
}

void PlaybackController::timeRanOut(bool waitForTrackEnd)
{
    m_state.timeUp = true;
    if (waitForTrackEnd)
        reconsiderNextTrack();
    else
        skip();
}

NextTrack PlaybackController::decideNext()
{
    // The file named for the join may be heard already: the rule keeps it while it is still a valid choice,
    // which it can only be while its entry still holds that file.
    int joined = 0;
    if (m_named && m_tracks.isValidIndex(m_named->index) && m_tracks.entryText(m_named->index) == m_named->path)
        joined = m_named->index;
    return decideNextTrack(m_state, m_tracks, m_view.playMode(), m_view.completionAction(), joined,
                           [this](int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); });
}

void PlaybackController::nameNextTrack(bool always)
{
    const NextTrack next = decideNext();
    // A track start sets the speed the slider shows, so a joined track starts at it too.
    const double rate = speedRate(m_view.speedPercent());
    std::optional<NamedNext> named;
    if (next.startsTrack() && m_tracks.isValidIndex(next.index))
        named = NamedNext{next.index, m_tracks.entryText(next.index), rate};
    const bool changed = m_named.has_value() != named.has_value() ||
                         (named && (named->path != m_named->path || named->rate != m_named->rate));
    m_named = named;
    if (always || changed)
        m_player.setNextFileName(named ? named->path : QString(), rate);
}

int PlaybackController::handleEndOfTrack()
{
    // Whatever was named for the track that ended is decided on here, once.
    m_joinAsked = false;
    const NextTrack next = decideNext();
    m_named.reset();
    int failedEntry = 0;
    const auto start = [this, &failedEntry](int index) {
        if (playTrack(index) == TrackStart::CannotPlay)
            failedEntry = index;
    };
    if (!m_state.stopRequested && !m_state.timeUp)
        m_state.lastIndex = m_state.currentIndex;
    if (m_state.timeUp && !m_state.stopRequested)
        m_endings.stopTimedPlayTimer();
    switch (next.kind) {
    case NextTrack::Kind::ClearStopRequest:
        m_state.stopRequested = false;
        break;
    case NextTrack::Kind::Entry:
        m_state.currentIndex = next.index;
        start(next.index);
        break;
    case NextTrack::Kind::NewCycle:
        m_state.currentIndex = next.index;
        clearTrackMarks();
        start(next.index);
        break;
    case NextTrack::Kind::StopEnding:
        stopEnding();
        break;
    case NextTrack::Kind::ShutdownEnding:
        shutdownEnding();
        break;
    }
    m_state.timeUp = false;
    return failedEntry;
}

void PlaybackController::stopEnding()
{
    m_state.currentIndex = 0;
    m_state.playOver = true;
    m_view.setGaugeValue(0);
    m_view.setRemainingText(formatTrackTime(0));
    clearTrackMarks();
}

void PlaybackController::shutdownEnding()
{
    stopEnding();
    m_endings.openShutdownCountdown();
}
