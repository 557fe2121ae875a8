#include "playback/NextTrackRule.h"

#include "playback/PlaybackState.h"
#include "tracklist/TrackListModel.h"

#include <vector>

namespace {

NextTrack endOfPlay(CompletionAction action)
{
    return {action == CompletionAction::ShutdownComputer ? NextTrack::Kind::ShutdownEnding
                                                         : NextTrack::Kind::StopEnding};
}

// An entry still to be played this cycle: the joined one while it is unmarked, else a draw among the unmarked;
// -1 when none is left.
int pickUnplayed(const TrackListModel& list, int joinedEntry, const RandomDraw& draw)
{
    if (list.isValidIndex(joinedEntry) && list.mark(joinedEntry) == MarkNone)
        return joinedEntry;
    std::vector<int> unmarked;
    for (int i = 1; i <= list.count(); ++i) {
        if (list.mark(i) == MarkNone)
            unmarked.push_back(i);
    }
    if (unmarked.empty())
        return -1;
    return unmarked[static_cast<std::size_t>(draw(static_cast<int>(unmarked.size())))];
}

} // namespace

NextTrack decideNextTrack(const PlaybackState& state, const TrackListModel& list, PlayMode mode,
                          CompletionAction action, int joinedEntry, const RandomDraw& draw)
{
    using Kind = NextTrack::Kind;
    if (state.stopRequested)
        return {Kind::ClearStopRequest};
    if (state.timeUp) {
        // Timed play has run out: the completion action's timer column, whatever the mode.
        return {action == CompletionAction::StopPlaying || action == CompletionAction::RepeatStopOnTimer
                    ? Kind::StopEnding
                    : Kind::ShutdownEnding};
    }
    switch (mode) {
    case PlayMode::Random: {
        const int next = pickUnplayed(list, joinedEntry, draw);
        if (next != -1)
            return {Kind::Entry, next};
        if (!isRepeat(action))
            return endOfPlay(action);
        // A new cycle: every entry is unmarked again, so any entry may be the first; none on an empty list.
        if (list.isValidIndex(joinedEntry))
            return {Kind::NewCycle, joinedEntry};
        return {Kind::NewCycle, list.count() > 0 ? draw(list.count()) + 1 : -1};
    }
    case PlayMode::SingleFile:
        if (isRepeat(action))
            return {Kind::Entry, state.currentIndex};
        return endOfPlay(action);
    case PlayMode::Normal:
        if (state.currentIndex + 1 <= list.count())
            return {Kind::Entry, state.currentIndex + 1};
        if (isRepeat(action))
            return {Kind::NewCycle, 1};
        return endOfPlay(action);
    }
    return endOfPlay(action);
}
