#pragma once

#include "playback/CompletionAction.h"

#include <functional>

struct PlaybackState;
class TrackListModel;

// The end-of-track rule: what the end of the current track leads to, by play mode and completion action.
// One pure decision, used both when a track ends (or ">>" ends it) and ahead of the end, to name the file of
// the gapless join; so the file joined is always the one the end would start.
struct NextTrack {
    enum class Kind {
        ClearStopRequest, // a Stop is pending: it is cleared and nothing else happens
        Entry,            // `index` starts (it may name no entry, which then starts nothing)
        NewCycle,         // every mark is cleared, then `index` starts
        StopEnding,
        ShutdownEnding,
    };
    Kind kind = Kind::StopEnding;
    int index = 0;

    bool startsTrack() const { return kind == Kind::Entry || kind == Kind::NewCycle; }
    friend bool operator==(const NextTrack&, const NextTrack&) = default;
};

// A uniform draw in 0..count-1 (count > 0).
using RandomDraw = std::function<int(int count)>;

// Decides from the playback state and the list as they are now. `joinedEntry` is the entry whose file was
// already named ahead for the gapless join (0: none): a random choice keeps it while it is still a valid
// choice, since that file may already be heard, and draws only otherwise. Reads the state, never changes it.
NextTrack decideNextTrack(const PlaybackState& state, const TrackListModel& list, PlayMode mode,
                          CompletionAction action, int joinedEntry, const RandomDraw& draw);
