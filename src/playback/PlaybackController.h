#pragma once

#include "playback/NextTrackRule.h"
#include "playback/PlaybackState.h"

#include <QMetaObject>
#include <QString>

#include <optional>
#include <random>
#include <vector>

class MediaPlayer;
class PlaybackEndings;
class PlaybackView;
class TrackListModel;

// Starts tracks, drives the transport and decides what plays when a track ends.
// UI thread only. Every step works on its own: an index that names no entry skips that step and the
// next one still runs. The player opens a file away from this thread and answers whether it plays; until
// then the entry keeps its mark. An entry whose file does not open counts as ended at once when that answer
// comes: the status bar names it and play moves on by the play mode. The status bar never names an entry that
// cannot play once no entry of the list has its path (the list replaced or emptied, the entry removed).
class PlaybackController {
public:
    enum class TrackStart {
        NoEntry,    // the index names no entry: nothing changed
        Opening,    // the player is opening the file; its answer finishes the start
        Playing,    // the file opened and plays
        CannotPlay, // the file did not open; the entry is marked played
    };

    // The generator is the application's, reseeded whenever the splash loads.
    PlaybackController(TrackListModel& tracks, MediaPlayer& player, PlaybackView& view, PlaybackEndings& endings,
                       std::mt19937& random);
    ~PlaybackController();
    PlaybackController(const PlaybackController&) = delete;
    PlaybackController& operator=(const PlaybackController&) = delete;

    // The state is written only by the operations below.
    const PlaybackState& state() const { return m_state; }
    // Test only: sets up a state that no short run of operations reaches.
    PlaybackState& stateForTesting() { return m_state; }

    // Marks lastIndex played and has the player open the entry; once it answers, marks the entry playing (or
    // played when it cannot be played) and shows its length and name. The status bar names an entry passed
    // over as unplayable beside the track started after it, until the user next uses the transport or the
    // list (Play, Pause, Stop, ">>", a double-click, Backspace) or starts an entry through playEntry. An index
    // outside 1..count changes nothing. Does not move on from a file that does not open.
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
    // Makes index the current entry and plays it; the entry current until now is marked played as it starts.
    void changeTrack(int index);
    // Forgets the current entry and a pending Stop or end of timed play, as at start-up.
    void resetState();
    // Backspace on the track list: removes the selected entry, keeping the current track current.
    void removeSelected();

    // The player reached the end of the file.
    void trackEnded();
    // ">>": stops the player and runs the same handling as a track end.
    void skipToNext();
    // Shows `note` before every status line (the track started, an entry passed over): through the start of the
    // next track that plays, however it is started, then until the user acts as for the note of an entry passed
    // over. A start-up's news must not vanish under the track it opened.
    void showNote(const QString& note);
    // `text` with the note before it, if one is shown.
    QString noted(const QString& text) const;
    // Timed play has run out: the end-of-track handling ends play by the completion action, at once through
    // ">>", or at the end of the track playing when waitForTrackEnd.
    void timeRanOut(bool waitForTrackEnd);

    // The gapless join. A few seconds before the file playing has been read to its end, the player asks what
    // follows it (prepareNextTrack) and joins that file with no gap. The file named is always the one the
    // end-of-track rule (decideNextTrack) would start at that moment, so:
    // - a join may start only that file, or none (a pending Stop, timed play run out, an ending);
    // - whenever anything the rule reads changes before the join is heard (the play mode, the completion
    //   action, timed play running out, Stop, Pause, a mark, rows added, removed or moved), the rule is asked
    //   again (reconsiderNextTrack) and a different answer replaces the named file, or drops it, in the player;
    // - marks change only when the player reports the end and the end-of-track handling runs, which keeps
    //   a random pick already named (it may be heard already) while it is still a valid pick.
    void prepareNextTrack();
    void reconsiderNextTrack();

private:
    struct NamedNext {
        int index = 0;
        QString path;
        double rate = 1.0;
    };

    // The player's answer to the file playTrack named.
    void fileOpened(bool opened);
    void showTrackStart(int index, bool opened);
    // One run of the end-of-track handling; returns the entry it started that cannot be played, else 0.
    int handleEndOfTrack();
    // A user's start or a track's end begins a new run of entries that fail to open.
    void beginRun();
    // Keeps running the handling while the entry just started cannot be played (0: it can, or none started,
    // or the answer is still on its way, which continues the same run).
    void moveOnFromUnplayable(int failedEntry);
    void stopEnding();
    // ">>" and timed play running out, which the user did not ask for.
    void skip();
    // Drops the note of an entry passed over.
    void userActed();
    // Rows went: a "CANNOT PLAY" for a path the list no longer holds goes from the status bar.
    void forgetEntriesGone();
    bool isListed(const QString& path) const;
    void shutdownEnding();
    NextTrack decideNext();
    // Names the file of the join to the player; unless `always`, only when it differs from the one named.
    void nameNextTrack(bool always);

    TrackListModel& m_tracks;
    MediaPlayer& m_player;
    PlaybackView& m_view;
    PlaybackEndings& m_endings;
    std::mt19937& m_random;
    PlaybackState m_state;
    QString m_trackStatus;            // the status line of the last track start
    QString m_passedOver;             // the last entry passed over as unplayable since the user last acted
    QString m_passedOverPath;         // its path
    QString m_cannotPlayPath;         // the path m_trackStatus names as unplayable, if it does
    QString m_note;                   // a note shown before every status line until the user acts
    bool m_noteAwaitsStart = false;   // the note stays through the start of the next track that plays
    bool m_joinAsked = false;         // the player asked what follows the track playing now
    std::optional<NamedNext> m_named; // what was named for it
    int m_openingEntry = 0;           // the entry whose answer from the player is awaited
    bool m_pausedAtStart = false;     // Pause was on when that entry was started
    int m_naming = 0;                 // inside setFileName: an answer given at once is taken by playTrack
    std::optional<bool> m_answerAtOnce;
    std::vector<bool> m_failedInRun; // entries that failed to open in this run, by index
    int m_failedCount = 0;
    int m_visitsInRun = 0;  // failed entries moved on from in this run, each counted again when visited again
    int m_entriesInRun = 0; // the most entries the list held during this run
    QMetaObject::Connection m_answers;
    QMetaObject::Connection m_entriesGone[2];
};
