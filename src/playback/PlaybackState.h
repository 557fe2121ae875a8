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
    // The next end-of-track handling only clears this flag.
    bool stopRequested = false;
    // Timed play has run out and the end-of-track handling has not acted on it yet.
    bool timeUp = false;
    QString currentTrackPath;
};
