/*
 * Runs the playback controller over the fakes and compares three records after each call: the
 * marks in the list, the indexes and flags in the state, and the player's log of opens and
 * commands. Indexes count from 1, 0 means no entry and -1 a draw that found none. The fake player
 * answers an open before setFileName returns, because answerLater stays false here, so results can
 * be checked straight after the call. The cases build a new rig for each scenario, and some write
 * the state directly to begin in the middle of playback.
 */
#include "PlaybackFakes.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Seeded so that the random draws below are the ones the cases expect.
struct Rig : PlaybackRig {
    explicit Rig(int entries) : PlaybackRig(entries, 3) {}
};

// The previous entry comes from lastIndex, not from the marks: setting it to 1 is enough to turn
// entry 1 into 'x' although it never played. The length of 125 s reads 2:05, and a speed of 57
// percent becomes the rate 0.57.
TEST(playTrack, StartsTheEntryAndShowsIt)
{
    Rig rig(3);
    rig.player.durationOnOpen = 125;
    rig.view.speed = 57;
    rig.state().lastIndex = 1;
    rig.playback.playTrack(3);
    EXPECT_EQ(marksOf(rig.tracks), "x-p");
    EXPECT_EQ(rig.state().currentTrackPath, "/music/3.mp3");
    EXPECT_EQ(rig.player.opened, QStringList{"/music/3.mp3"});
    EXPECT_EQ(rig.view.lengthText, "2:05");
    // An ASSERT rather than an EXPECT: with no rate recorded, reading rates[0] below would be
    // undefined behaviour.
    ASSERT_EQ(rig.player.rates.size(), 1u);
    EXPECT_DOUBLE_EQ(rig.player.rates[0], 0.57);
    EXPECT_EQ(rig.view.scrolledTo, 3);
    EXPECT_EQ(rig.view.statusText, "SELECTED TRACK: /music/3.mp3");
    EXPECT_EQ(rig.state().currentIndex, 0); // callers set the indexes themselves
    EXPECT_EQ(rig.state().lastIndex, 1);
}

TEST(playTrack, FileThatDoesNotOpenIsMarkedPlayedAndNamed)
{
    Rig rig(3);
    rig.player.unplayable = {"/music/2.mp3"};
    rig.state().lastIndex = 1;
    EXPECT_EQ(rig.playback.playTrack(2), PlaybackController::TrackStart::CannotPlay);
    // The first 'x' comes from lastIndex, the second from the failed open. A played mark also
    // keeps the entry out of the random draw, which takes unmarked entries only.
    EXPECT_EQ(marksOf(rig.tracks), "xx-");
    EXPECT_EQ(rig.view.statusText, "CANNOT PLAY: /music/2.mp3");
    EXPECT_EQ(rig.view.scrolledTo, 0);
    EXPECT_EQ(rig.player.opened, QStringList{"/music/2.mp3"}); // moving on is left to the callers
    EXPECT_EQ(rig.playback.playTrack(3), PlaybackController::TrackStart::Playing);
    EXPECT_EQ(rig.playback.playTrack(4), PlaybackController::TrackStart::NoEntry);
}

TEST(playTrack, BadIndexChangesNothing)
{
    // The values sit just below the valid range 1 to 3, just above it and far above it. 40000
    // would turn negative in a signed 16-bit integer.
    for (int index : {0, -1, 4, 40000}) {
        Rig rig(3);
        rig.state().lastIndex = 1;
        rig.playback.playTrack(index);
        // With lastIndex at 1, entry 1 would show 'x' had the marks been touched before the index
        // was checked.
        EXPECT_EQ(marksOf(rig.tracks), "---") << index;
        EXPECT_TRUE(rig.player.opened.isEmpty()) << index;
        EXPECT_TRUE(rig.player.rates.empty()) << index;
        EXPECT_EQ(rig.view.statusText, "") << index;
        EXPECT_EQ(rig.view.lengthText, "00:00") << index;
    }
}

TEST(playTrack, LastIndexGoneStillStarts)
{
    Rig rig(2);
    // Only entries 1 and 2 exist, so there is no previous entry to mark; that must not keep the
    // new one from starting.
    rig.state().lastIndex = 5;
    rig.playback.playTrack(2);
    EXPECT_EQ(marksOf(rig.tracks), "-p");
    EXPECT_EQ(rig.player.opened, QStringList{"/music/2.mp3"});
}

TEST(playTrack, SameEntryAgainEndsPlaying)
{
    Rig rig(2);
    rig.state().lastIndex = 2;
    rig.playback.playTrack(2);
    // Entry 2 is both the last and the new one, so the played mark has to be written before the
    // playing mark. The other order would leave "-x".
    EXPECT_EQ(marksOf(rig.tracks), "-p");
}

TEST(playTrack, ReachesEntriesBeyond16Bits)
{
    Rig rig(0);
    QStringList many;
    for (int i = 1; i <= 40000; ++i)
        many << QString("/music/%1.mp3").arg(i);
    rig.tracks.addEntries(many);
    // Placing the index on the last entry but one makes a single trackEnded step to 40000, beyond
    // the signed 16-bit limit of 32767.
    rig.state().currentIndex = 39999;
    rig.playback.trackEnded();
    EXPECT_EQ(rig.state().currentIndex, 40000);
    EXPECT_EQ(rig.player.opened, QStringList{"/music/40000.mp3"});
}

TEST(Play, FromNothingStartsEntryOneOutsideRandom)
{
    for (PlayMode mode : {PlayMode::Normal, PlayMode::SingleFile}) {
        Rig rig(3);
        rig.view.mode = mode;
        rig.playback.play();
        EXPECT_EQ(rig.state().currentIndex, 1);
        EXPECT_EQ(rig.player.opened, QStringList{"/music/1.mp3"});
    }
}

TEST(Play, EmptyListKeepsIndexOneForLater)
{
    Rig rig(0);
    rig.playback.play();
    // The index moves to 1 even though nothing could start, which is why the second play() finds
    // the entry added in between.
    EXPECT_EQ(rig.state().currentIndex, 1);
    EXPECT_TRUE(rig.player.opened.isEmpty());
    rig.tracks.addEntry("/music/a.mp3");
    rig.playback.play();
    EXPECT_EQ(rig.player.opened, QStringList{"/music/a.mp3"});
}

TEST(Play, RandomWithEveryEntryMarkedClearsAndDraws)
{
    Rig rig(3);
    rig.view.mode = PlayMode::Random;
    rig.tracks.setAllMarks(MarkPlayed);
    // Had this index survived the new cycle, entry 2 would be marked played again as the previous
    // track, unless the draw picked it.
    rig.state().lastIndex = 2;
    rig.playback.play();
    EXPECT_EQ(rig.state().lastIndex, 0);
    EXPECT_GE(rig.state().currentIndex, 1);
    EXPECT_EQ(marksOf(rig.tracks).count('p'), 1);
    EXPECT_EQ(marksOf(rig.tracks).count('x'), 0); // nothing marked played: lastIndex was reset
}

TEST(Play, RandomOnEmptyListStartsNothingUntilAValidIndex)
{
    Rig rig(0);
    rig.view.mode = PlayMode::Random;
    rig.playback.play();
    // This is the answer of a draw without candidates. The next play() does not draw again from
    // -1, even with an unmarked entry in the list; playSelected() gets out of this state by
    // setting a valid index.
    EXPECT_EQ(rig.state().currentIndex, -1);
    rig.tracks.addEntry("/music/a.mp3");
    rig.playback.play();
    EXPECT_TRUE(rig.player.opened.isEmpty());
    rig.view.selected = 1;
    rig.playback.playSelected();
    EXPECT_EQ(rig.player.opened, QStringList{"/music/a.mp3"});
}

TEST(Play, WhilePlayingRestartsTheCurrentEntry)
{
    Rig rig(3);
    rig.playback.play();
    rig.playback.play();
    EXPECT_EQ(rig.player.opened, (QStringList{"/music/1.mp3", "/music/1.mp3"}));
    EXPECT_EQ(marksOf(rig.tracks), "p--");
}

TEST(Transport, PauseThenPlayResumesWithoutReopening)
{
    Rig rig(2);
    rig.playback.play();
    rig.playback.pause();
    EXPECT_TRUE(rig.state().paused);
    EXPECT_FALSE(rig.state().stopRequested);
    // 'u' is the paused mark. A later play() turns it back into 'p', and the player log then shows
    // one open in total.
    EXPECT_EQ(marksOf(rig.tracks), "u-");
    rig.playback.play();
    EXPECT_FALSE(rig.state().paused);
    EXPECT_EQ(marksOf(rig.tracks), "p-");
    EXPECT_EQ(rig.player.calls, (QStringList{"open", "pause", "play"}));
}

// Stop marks the entry played and empties the gauge but leaves the pause in force, so the next
// play() resumes the open file instead of opening it again.
TEST(Transport, PauseStopPlayStillResumes)
{
    Rig rig(2);
    rig.playback.play();
    rig.playback.pause();
    rig.playback.stop();
    EXPECT_EQ(marksOf(rig.tracks), "x-");
    EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0});
    rig.playback.play();
    EXPECT_EQ(rig.player.calls, (QStringList{"open", "pause", "stop", "play"}));
    EXPECT_EQ(marksOf(rig.tracks), "p-");
}

// A Stop stays pending until the next end of a track: the track started after it plays to its end and play
// stops there, with nothing joined to it; the end after that moves on again.
TEST(Transport, StopEndsPlayAtTheEndOfTheTrackStartedAfterIt)
{
    // The lambdas capture nothing, so they convert to the plain function pointer; each receives
    // the new rig of its case.
    const struct {
        const char* name;
        void (*toEntryOne)(Rig&); // ends with entry 1 playing after a Stop
    } cases[] = {
        {"Play, Stop, Play",
         [](Rig& rig) {
             rig.playback.play();
             rig.playback.stop();
             rig.playback.play();
         }},
        {"Stop with nothing playing, Play",
         [](Rig& rig) {
             rig.playback.stop();
             rig.playback.play();
         }},
        {"Play, Stop, double-click",
         [](Rig& rig) {
             rig.playback.play();
             rig.playback.stop();
             rig.view.selected = 1;
             rig.playback.playSelected();
         }},
        {"Play, Pause, Stop, Play",
         [](Rig& rig) {
             rig.playback.play();
             rig.playback.pause();
             rig.playback.stop();
             rig.playback.play(); // resumes
         }},
    };
    for (const auto& c : cases) {
        Rig rig(3);
        c.toEntryOne(rig);
        ASSERT_EQ(rig.state().currentIndex, 1) << c.name;
        EXPECT_TRUE(rig.state().stopRequested) << c.name;
        // The scenarios differ in how often they open a file, since a resumed track is not
        // reopened. The check after the end therefore compares with this count instead of a fixed
        // number.
        const qsizetype opened = rig.player.opened.size();
        rig.playback.prepareNextTrack();
        // One empty name means the player was told that nothing follows. An empty list would mean
        // it was not told at all.
        EXPECT_EQ(rig.player.nextNamed, QStringList{QString()}) << c.name << ": nothing may be joined";
        rig.playback.trackEnded();
        EXPECT_EQ(rig.player.opened.size(), opened) << c.name;
        EXPECT_FALSE(rig.state().stopRequested) << c.name;
        EXPECT_EQ(rig.state().currentIndex, 1) << c.name;
        // Play again: this time the end moves on.
        rig.playback.play();
        // The first end used up the pending stop, so this one follows normal mode from entry 1 to
        // entry 2.
        rig.playback.trackEnded();
        EXPECT_EQ(rig.player.opened.last(), "/music/2.mp3") << c.name;
    }
}

TEST(Transport, PauseAndStopWithNothingCurrentOnlySetState)
{
    Rig rig(2);
    rig.playback.pause();
    EXPECT_TRUE(rig.state().paused);
    rig.playback.stop();
    EXPECT_TRUE(rig.state().stopRequested);
    EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0});
    // With index 0 there is no entry to mark, yet both flags are set and the gauge still goes to
    // 0.
    EXPECT_EQ(marksOf(rig.tracks), "--");
}

TEST(Transport, DoubleClickStartsTheSelectedEntry)
{
    Rig rig(3);
    rig.playback.playSelected(); // nothing selected
    EXPECT_TRUE(rig.player.opened.isEmpty());
    rig.view.selected = 2;
    rig.playback.play();
    rig.playback.playSelected();
    EXPECT_EQ(rig.state().lastIndex, 1);
    EXPECT_EQ(rig.state().currentIndex, 2);
    EXPECT_EQ(marksOf(rig.tracks), "xp-");
    rig.playback.playSelected(); // the playing entry again
    EXPECT_EQ(marksOf(rig.tracks), "xp-");
    // Entry 1 was opened once and entry 2 twice: a double-click on the playing entry restarts it.
    EXPECT_EQ(rig.player.opened.size(), 3);
}

// Every case begins with entry 2 of three playing. The text is needed beside the index, because
// index 2 alone cannot tell the removal of the playing entry from that of a later one.
struct BackspaceCase {
    int selected;
    int currentAfter;
    const char* textAtCurrentAfter;
};

TEST(Transport, BackspaceRemovesTheSelectedEntryAndKeepsPlaying)
{
    const BackspaceCase cases[] = {
        {1, 1, "/music/2.mp3"}, // earlier entry: the same track under an index lowered by one
        {2, 2, "/music/3.mp3"}, // the playing entry: the index now names the entry that followed
        {3, 2, "/music/2.mp3"}, // later entry: nothing moves
        {0, 2, "/music/2.mp3"}, // nothing selected: nothing happens
    };
    for (const BackspaceCase& c : cases) {
        Rig rig(3);
        rig.view.selected = 2;
        rig.playback.playSelected();
        rig.view.selected = c.selected;
        rig.playback.removeSelected();
        EXPECT_EQ(rig.tracks.count(), c.selected ? 2 : 3) << c.selected;
        EXPECT_EQ(rig.state().currentIndex, c.currentAfter) << c.selected;
        EXPECT_EQ(rig.tracks.entryText(rig.state().currentIndex), c.textAtCurrentAfter) << c.selected;
        // The single open is the one that started entry 2; removing an entry neither stops the
        // player nor opens the file that moved up.
        EXPECT_EQ(rig.player.calls, QStringList{"open"}) << c.selected;
    }
}

// Entries 2, 4 and 5 carry the three different marks, and any mark rules an entry out. That leaves
// 1, 3 and 6, the last being where an off-by-one in the range would show.
TEST(pickRandomUnplayed, DrawsOnlyUnmarkedEntriesAndReachesEveryOne)
{
    Rig rig(6);
    rig.tracks.setMark(2, MarkPaused);
    rig.tracks.setMark(4, MarkPlaying);
    rig.tracks.setMark(5, MarkPlayed);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[rig.playback.pickRandomUnplayed()];
    // Checked before the loop, since seen[index] would insert a missing index with a count of 0.
    ASSERT_EQ(seen.size(), 3u);
    for (int index : {1, 3, 6}) {
        // Uniform: each of three gets about 1000; the last entry is not slighted.
        EXPECT_GT(seen[index], 850) << index;
        EXPECT_LT(seen[index], 1150) << index;
    }
}

// An empty list and a fully marked one give the same answer, so callers cannot tell them apart by
// it.
TEST(pickRandomUnplayed, MinusOneWhenNoneIsUnmarked)
{
    Rig empty(0);
    EXPECT_EQ(empty.playback.pickRandomUnplayed(), -1);
    Rig marked(3);
    marked.tracks.setAllMarks(MarkPlayed);
    EXPECT_EQ(marked.playback.pickRandomUnplayed(), -1);
}

TEST(clearTrackMarks, ClearsEveryMark)
{
    Rig rig(3);
    rig.tracks.setMark(1, MarkPaused);
    rig.tracks.setMark(3, MarkPlayed);
    rig.playback.clearTrackMarks();
    EXPECT_EQ(marksOf(rig.tracks), "---");
    Rig empty(0);
    empty.playback.clearTrackMarks();
    EXPECT_EQ(empty.tracks.count(), 0);
}

} // namespace
