#pragma once

#include <QString>

// The playback state shared by the transport, the end-of-track handling, the progress display
// and timed play. One instance for the whole run, owned by the playback controller.
// Entry indexes are 1-based; 0 means none, and currentIndex may also hold a value naming no entry.
struct PlaybackState {
    int currentIndex = 0;
    // The entry that the next track start marks as played.
    int lastIndex = 0;
    bool paused = false;
    // Stop was pressed: the next end of a track, or the next ">>", only clears this flag. So Stop, Play plays
    // the restarted track to its end and play stops there; Stop, ">>", ">>" moves on once.
    bool stopRequested = false;
    // Timed play has run out and the end-of-track handling has not acted on it yet.
    bool timeUp = false;
    // The stop or shutdown ending ran and no track has started since: the progress display rests,
    // because the ended file still reports its whole length as played.
    bool playOver = false;
    QString currentTrackPath;
};
