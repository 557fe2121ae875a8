#include "playback/PlaybackController.h"

#include "platform/FileNames.h"
#include "platform/MediaPlayer.h"
#include "platform/TimeFormat.h"
#include "playback/CompletionAction.h"
#include "playback/PlaySpeed.h"
#include "playback/PlaybackView.h"
#include "tracklist/TrackListModel.h"

#include <utility>
#include <vector>

PlaybackController::PlaybackController(TrackListModel& tracks, MediaPlayer& player, PlaybackView& view,
                                       std::mt19937& random)
    : m_tracks(tracks), m_player(player), m_view(view), m_random(random)
{
}

PlaybackController::TrackStart PlaybackController::playTrack(int index)
{
    if (!m_tracks.isValidIndex(index))
        return TrackStart::NoEntry;
    // A Stop covers only the track that was playing when it was pressed.
    m_state.stopRequested = false;
    m_nextNamed = false;
    m_state.playOver = false;
    // The entry started before is marked first, so a track started again ends up playing.
    if (m_state.lastIndex != 0)
        m_tracks.setMark(m_state.lastIndex, MarkPlayed);
    m_state.currentTrackPath = m_tracks.entryText(index);
    m_player.setFileName(m_state.currentTrackPath);
    const bool opened = m_player.isOpen();
    m_tracks.setMark(index, opened ? MarkPlaying : MarkPlayed);
    m_view.setTrackLengthText(formatTrackTime(m_player.duration()));
    m_player.setRate(speedRate(m_view.speedPercent()));
    // Only an entry that plays is scrolled to: in a long run of missing files, scrolling the list a
    // row at a time is what would keep the window busy.
    if (opened)
        m_view.scrollToEntry(index);
    m_view.setStatusText((opened ? QStringLiteral("SELECTED TRACK: ") : QStringLiteral("CANNOT PLAY: ")) +
                         filenames::displayed(m_state.currentTrackPath));
    return opened ? TrackStart::Playing : TrackStart::CannotPlay;
}

void PlaybackController::playEntry(int index)
{
    moveOnFromUnplayable(playTrack(index) == TrackStart::CannotPlay ? index : 0);
}

void PlaybackController::moveOnFromUnplayable(int failedEntry)
{
    if (failedEntry == 0)
        return;
    // The entries that failed in this run. Coming back to one of them means nothing in the list can play
    // once every entry has failed, or at once in Single File Play, which starts the same entry again.
    // (Random play may draw a failed entry again in a new cycle before it has tried them all.)
    std::vector<bool> failed(static_cast<std::size_t>(m_tracks.count()) + 1, false);
    int failedCount = 0;
    while (failedEntry != 0) {
        if (failed[failedEntry]) {
            if (failedCount == m_tracks.count() || m_view.playMode() == PlayMode::SingleFile) {
                stopEnding();
                return;
            }
        } else {
            failed[failedEntry] = true;
            ++failedCount;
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
    m_state.stopRequested = false;
    if (m_state.paused) {
        m_player.play();
        m_state.paused = false;
        m_tracks.setMark(m_state.currentIndex, MarkPlaying);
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
    m_state.stopRequested = true;
    m_player.pause();
    m_state.paused = true;
    m_state.stopRequested = false;
    m_tracks.setMark(m_state.currentIndex, MarkPaused);
}

void PlaybackController::stop()
{
    m_state.stopRequested = true;
    m_nextNamed = false;
    m_player.stop();
    m_view.setGaugeValue(0);
    m_tracks.setMark(m_state.currentIndex, MarkPlayed);
}

void PlaybackController::playSelected()
{
    const int selected = m_view.selectedEntry();
    if (!m_tracks.isValidIndex(selected))
        return;
    m_state.lastIndex = m_state.currentIndex;
    m_state.currentIndex = selected;
    playEntry(m_state.currentIndex);
}

void PlaybackController::removeSelected()
{
    const int selected = m_view.selectedEntry();
    if (!m_tracks.isValidIndex(selected))
        return;
    if (selected < m_state.currentIndex)
        --m_state.currentIndex;
    m_tracks.removeEntry(selected);
}

void PlaybackController::trackEnded()
{
    moveOnFromUnplayable(handleEndOfTrack());
}

void PlaybackController::listChanged()
{
    if (m_nextNamed)
        prepareNextTrack();
}

void PlaybackController::prepareNextTrack()
{
    m_preparedRandom.reset();
    m_nextNamed = true;
    int next = 0;
    const CompletionAction action = m_view.completionAction();
    if (!m_state.stopRequested && !m_state.timeUp && !m_state.paused) {
        switch (m_view.playMode()) {
        case PlayMode::Random: {
            // The same draw the handling makes, made early: among the unplayed entries, or among all of them
            // when a repeat clears the marks first.
            bool newCycle = false;
            next = pickRandomUnplayed();
            if (next == -1 && isRepeat(action) && m_tracks.count() > 0) {
                newCycle = true;
                next = std::uniform_int_distribution<int>(1, m_tracks.count())(m_random);
            }
            if (next > 0)
                m_preparedRandom = PreparedPick{next, m_tracks.entryText(next), newCycle};
            break;
        }
        case PlayMode::SingleFile:
            next = isRepeat(action) ? m_state.currentIndex : 0;
            break;
        case PlayMode::Normal:
            next = m_state.currentIndex + 1;
            if (next > m_tracks.count())
                next = isRepeat(action) ? 1 : 0;
            break;
        }
    }
    m_player.setNextFileName(m_tracks.isValidIndex(next) ? m_tracks.entryText(next) : QString());
}

int PlaybackController::pickRandomOrPrepared(bool newCycle)
{
    if (!m_preparedRandom || m_preparedRandom->newCycle != newCycle)
        return pickRandomUnplayed();
    const std::optional<PreparedPick> prepared = std::exchange(m_preparedRandom, std::nullopt);
    if (m_tracks.isValidIndex(prepared->index) && m_tracks.mark(prepared->index) == MarkNone &&
        m_tracks.entryText(prepared->index) == prepared->path)
        return prepared->index;
    return pickRandomUnplayed();
}

void PlaybackController::skipToNext()
{
    m_player.stop();
    moveOnFromUnplayable(handleEndOfTrack());
}

int PlaybackController::handleEndOfTrack()
{
    int failedEntry = 0;
    const auto start = [this, &failedEntry](int index) {
        if (playTrack(index) == TrackStart::CannotPlay)
            failedEntry = index;
    };
    const CompletionAction action = m_view.completionAction();
    if (m_state.stopRequested) {
        m_state.stopRequested = false;
    } else if (m_state.timeUp) {
        m_view.stopTimedPlayTimer();
        if (action == CompletionAction::StopPlaying || action == CompletionAction::RepeatStopOnTimer)
            stopEnding();
        else
            shutdownEnding();
    } else {
        m_state.lastIndex = m_state.currentIndex;
        switch (m_view.playMode()) {
        case PlayMode::Random: {
            const int r = pickRandomOrPrepared(false);
            if (r != -1) {
                m_state.currentIndex = r;
                start(m_state.currentIndex);
            } else if (isRepeat(action)) {
                clearTrackMarks();
                m_state.currentIndex = pickRandomOrPrepared(true);
                start(m_state.currentIndex);
            } else if (action == CompletionAction::ShutdownComputer) {
                shutdownEnding();
            } else {
                stopEnding();
            }
            break;
        }
        case PlayMode::SingleFile:
            if (isRepeat(action))
                start(m_state.currentIndex);
            else if (action == CompletionAction::ShutdownComputer)
                shutdownEnding();
            else
                stopEnding();
            break;
        case PlayMode::Normal:
            ++m_state.currentIndex;
            if (m_state.currentIndex <= m_tracks.count()) {
                start(m_state.currentIndex);
            } else if (isRepeat(action)) {
                // timeUp is known to be clear here, so a new cycle always starts.
                m_state.currentIndex = 1;
                clearTrackMarks();
                start(1);
            } else if (action == CompletionAction::ShutdownComputer) {
                shutdownEnding();
            } else {
                stopEnding();
            }
            break;
        }
    }
    m_state.timeUp = false;
    m_preparedRandom.reset();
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
    m_view.openShutdownCountdown();
}
