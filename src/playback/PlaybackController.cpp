#include "playback/PlaybackController.h"

#include "platform/MediaPlayer.h"
#include "platform/TimeFormat.h"
#include "playback/CompletionAction.h"
#include "playback/PlaySpeed.h"
#include "playback/PlaybackView.h"
#include "tracklist/TrackListModel.h"

#include <vector>

PlaybackController::PlaybackController(TrackListModel& tracks, MediaPlayer& player, PlaybackView& view,
                                       std::mt19937& random)
    : m_tracks(tracks), m_player(player), m_view(view), m_random(random)
{
}

void PlaybackController::playTrack(int index)
{
    if (!m_tracks.isValidIndex(index))
        return;
    // The entry started before is marked first, so a track started again ends up playing.
    if (m_state.lastIndex != 0)
        m_tracks.setMark(m_state.lastIndex, MarkPlayed);
    m_tracks.setMark(index, MarkPlaying);
    m_state.currentTrackPath = m_tracks.entryText(index);
    m_player.setFileName(m_state.currentTrackPath);
    m_view.setTrackLengthText(formatTrackTime(m_player.duration()));
    m_player.setRate(speedRate(m_view.speedPercent()));
    m_view.scrollToEntry(index);
    m_view.setStatusText(QStringLiteral("SELECTED TRACK: ") + m_state.currentTrackPath);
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
    playTrack(m_state.currentIndex);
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
    playTrack(m_state.currentIndex);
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
    handleEndOfTrack();
}

void PlaybackController::skipToNext()
{
    m_player.stop();
    handleEndOfTrack();
}

void PlaybackController::handleEndOfTrack()
{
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
            const int r = pickRandomUnplayed();
            if (r != -1) {
                m_state.currentIndex = r;
                playTrack(m_state.currentIndex);
            } else if (isRepeat(action)) {
                clearTrackMarks();
                m_state.currentIndex = pickRandomUnplayed();
                playTrack(m_state.currentIndex);
            } else if (action == CompletionAction::ShutdownComputer) {
                shutdownEnding();
            } else {
                stopEnding();
            }
            break;
        }
        case PlayMode::SingleFile:
            if (isRepeat(action))
                playTrack(m_state.currentIndex);
            else if (action == CompletionAction::ShutdownComputer)
                shutdownEnding();
            else
                stopEnding();
            break;
        case PlayMode::Normal:
            ++m_state.currentIndex;
            if (m_state.currentIndex <= m_tracks.count()) {
                playTrack(m_state.currentIndex);
            } else if (isRepeat(action)) {
                // timeUp is known to be clear here, so a new cycle always starts.
                m_state.currentIndex = 1;
                clearTrackMarks();
                playTrack(1);
            } else if (action == CompletionAction::ShutdownComputer) {
                shutdownEnding();
            } else {
                stopEnding();
            }
            break;
        }
    }
    m_state.timeUp = false;
}

void PlaybackController::stopEnding()
{
    m_state.currentIndex = 0;
    m_view.setGaugeValue(0);
    clearTrackMarks();
}

void PlaybackController::shutdownEnding()
{
    stopEnding();
    m_view.openShutdownCountdown();
}
