#pragma once

#include "playback/PlaybackState.h"

#include <optional>
#include <random>

class MediaPlayer;
class PlaybackView;
class TrackListModel;

// Starts tracks, drives the transport and decides what plays when a track ends.
// UI thread only. Every step works on its own: an index that names no entry skips that step and the
// next one still runs. An entry whose file does not open counts as ended at once: the status bar names
// it and play moves on by the play mode.
class PlaybackController {
public:
    enum class TrackStart {
        NoEntry,    // the index names no entry: nothing changed
        Playing,    // the file opened and plays
        CannotPlay, // the file did not open; the entry is marked played
    };

    // The generator is the application's, reseeded whenever the splash loads.
    PlaybackController(TrackListModel& tracks, MediaPlayer& player, PlaybackView& view, std::mt19937& random);

    PlaybackState& state() { return m_state; }
    const PlaybackState& state() const { return m_state; }

    // Marks lastIndex played and index playing, opens the entry and shows its length and name.
    // An index outside 1..count changes nothing. Does not move on from a file that does not open.
    TrackStart playTrack(int index);
    // playTrack, then, while the entry started cannot be played, the end-of-track handling, as if it had
    // ended at once. A run in which every entry the play mode reaches failed ends with the stop ending.
    void playEntry(int index);
    void clearTrackMarks();
    // A uniformly drawn entry among those marked MarkNone; -1 when there is none.
    int pickRandomUnplayed();

    // Transport: the Play, Pause and Stop buttons.
    void play();
    void pause();
    void stop();
    // Double-click on the track list: starts the selected entry.
    void playSelected();
    // Backspace on the track list: removes the selected entry, keeping the current track current.
    void removeSelected();

    // The player reached the end of the file.
    void trackEnded();
    // The player asks, before the end, which file follows the one playing: names the entry the end-of-track
    // handling will start (drawing the random pick now, which that handling then keeps), or none.
    void prepareNextTrack();
    // Entries were added, removed or moved: a next file already named is named again from the list as it is.
    void listChanged();
    // ">>": stops the player and runs the same handling as a track end.
    void skipToNext();

private:
    // One run of the end-of-track handling; returns the entry it started that cannot be played, else 0.
    int handleEndOfTrack();
    // Keeps running the handling while the entry just started cannot be played (0: it can, or none started).
    void moveOnFromUnplayable(int failedEntry);
    void stopEnding();
    void shutdownEnding();
    // The random pick prepareNextTrack drew for this cycle (newCycle: after the marks are cleared) if it still
    // names the same file and is still unplayed, else a new draw.
    int pickRandomOrPrepared(bool newCycle);

    TrackListModel& m_tracks;
    MediaPlayer& m_player;
    PlaybackView& m_view;
    std::mt19937& m_random;
    PlaybackState m_state;
    // What prepareNextTrack named, so that the end-of-track handling starts the file already playing.
    struct PreparedPick {
        int index = 0;
        QString path;
        bool newCycle = false;
    };
    std::optional<PreparedPick> m_preparedRandom;
    bool m_nextNamed = false; // prepareNextTrack ran for the track playing now
};
