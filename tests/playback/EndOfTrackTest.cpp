#include "PlaybackFakes.h"

#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

constexpr PlayMode Normal = PlayMode::Normal, Single = PlayMode::SingleFile, Random = PlayMode::Random;
constexpr CompletionAction Stop = CompletionAction::StopPlaying, RepeatStop = CompletionAction::RepeatStopOnTimer,
                           Shutdown = CompletionAction::ShutdownComputer,
                           RepeatShutdown = CompletionAction::RepeatShutdownOnTimer;
enum Ending { Continues, StopEnding, ShutdownEnding };

struct EndCase {
    const char* name;
    PlayMode mode;
    CompletionAction action;
    const char* marksBefore;
    int current;
    bool stopRequested;
    bool timeUp;
    // Expected afterwards
    int started; // entry opened, 0 for none
    int currentAfter;
    const char* marksAfter;
    Ending ending;
};

// CTest names a parameterised test by what gtest prints for its parameter: the row's name.
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row: the track at `current` (marked playing) has just ended.
const EndCase kCases[] = {
    // A pending Stop swallows one end; it also drops a timed-play expiry.
    {"StopRequestedOnlyClears", Normal, Stop, "xp-", 2, true, false, 0, 2, "xp-", Continues},
    {"StopRequestedDropsTimeUp", Normal, Shutdown, "xp-", 2, true, true, 0, 2, "xp-", Continues},
    // Timed play ran out: the completion action's timer column, whatever the mode.
    {"TimeUpStop", Normal, Stop, "xp-", 2, false, true, 0, 0, "---", StopEnding},
    {"TimeUpRepeatStop", Normal, RepeatStop, "xp-", 2, false, true, 0, 0, "---", StopEnding},
    {"TimeUpShutdown", Single, Shutdown, "xp-", 2, false, true, 0, 0, "---", ShutdownEnding},
    {"TimeUpRepeatShutdown", Random, RepeatShutdown, "xp-", 2, false, true, 0, 0, "---", ShutdownEnding},
    // Normal: the next entry while there is one.
    {"NormalNextStop", Normal, Stop, "xp-", 2, false, false, 3, 3, "xxp", Continues},
    {"NormalNextRepeat", Normal, RepeatStop, "xp-", 2, false, false, 3, 3, "xxp", Continues},
    {"NormalNextShutdown", Normal, Shutdown, "xp-", 2, false, false, 3, 3, "xxp", Continues},
    {"NormalNextSkipsNothingMarked", Normal, Stop, "pxx", 1, false, false, 2, 2, "xpx", Continues},
    // Normal: the last entry ended.
    {"NormalLastStop", Normal, Stop, "xxp", 3, false, false, 0, 0, "---", StopEnding},
    {"NormalLastRepeatStop", Normal, RepeatStop, "xxp", 3, false, false, 1, 1, "p-x", Continues},
    {"NormalLastRepeatShutdown", Normal, RepeatShutdown, "xxp", 3, false, false, 1, 1, "p-x", Continues},
    {"NormalLastShutdown", Normal, Shutdown, "xxp", 3, false, false, 0, 0, "---", ShutdownEnding},
    // Single File Play.
    {"SingleStop", Single, Stop, "-p-", 2, false, false, 0, 0, "---", StopEnding},
    {"SingleRepeat", Single, RepeatStop, "-p-", 2, false, false, 2, 2, "-p-", Continues},
    {"SingleRepeatShutdown", Single, RepeatShutdown, "-p-", 2, false, false, 2, 2, "-p-", Continues},
    {"SingleShutdown", Single, Shutdown, "-p-", 2, false, false, 0, 0, "---", ShutdownEnding},
    // Random, one unmarked entry left (paused and played entries are never drawn).
    {"RandomUnmarkedStop", Random, Stop, "xup-", 3, false, false, 4, 4, "xuxp", Continues},
    {"RandomUnmarkedRepeat", Random, RepeatStop, "-upx", 3, false, false, 1, 1, "puxx", Continues},
    {"RandomUnmarkedShutdown", Random, Shutdown, "xup-", 3, false, false, 4, 4, "xuxp", Continues},
    // Random, none left.
    {"RandomNoneLeftStop", Random, Stop, "xpx", 2, false, false, 0, 0, "---", StopEnding},
    {"RandomNoneLeftShutdown", Random, Shutdown, "xpx", 2, false, false, 0, 0, "---", ShutdownEnding},
    {"RandomSingleEntryRepeats", Random, RepeatStop, "p", 1, false, false, 1, 1, "p", Continues},
    {"RandomSingleEntryRepeatShutdown", Random, RepeatShutdown, "p", 1, false, false, 1, 1, "p", Continues},
    // The list was emptied while the track played: both draws fail and nothing starts.
    {"RandomEmptiedRepeat", Random, RepeatStop, "", 2, false, false, 0, -1, "", Continues},
    // Normal on an emptied list runs out at once.
    {"NormalEmptiedStop", Normal, Stop, "", 2, false, false, 0, 0, "", StopEnding},
};

class EndOfTrack : public ::testing::TestWithParam<EndCase> {};

// A controller in the state a table row describes, just before its track ends.
struct EndRig : PlaybackRig {
    explicit EndRig(const EndCase& c) : PlaybackRig(c.marksBefore, 7)
    {
        view.mode = c.mode;
        view.action = c.action;
        state().currentIndex = c.current;
        state().lastIndex = 1;
        state().stopRequested = c.stopRequested;
        state().timeUp = c.timeUp;
    }
};

TEST_P(EndOfTrack, FollowsModeAndCompletionAction)
{
    const EndCase& c = GetParam();
    EndRig rig(c);
    auto& [tracks, player, view, endings, random, playback] = rig;
    const PlaybackState& s = playback.state();

    playback.trackEnded();

    EXPECT_EQ(player.opened, c.started ? QStringList{QString("/music/%1.mp3").arg(c.started)} : QStringList{});
    EXPECT_EQ(s.currentIndex, c.currentAfter);
    EXPECT_EQ(marksOf(tracks), QString(c.marksAfter));
    EXPECT_FALSE(s.stopRequested);
    EXPECT_FALSE(s.timeUp);
    const bool ended = c.ending != Continues;
    EXPECT_EQ(view.gaugeValues, ended ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(endings.shutdownOpenings, c.ending == ShutdownEnding ? 1 : 0);
    EXPECT_EQ(endings.timedPlayTimerStops, c.timeUp && !c.stopRequested ? 1 : 0);
    EXPECT_FALSE(player.calls.contains("stop")); // a natural end never stops the player
}

// Asked before the end, the controller names the file the end-of-track handling then starts (a random draw
// included), or nothing when the handling starts nothing; the handling itself is unchanged.
TEST_P(EndOfTrack, NextNamedAheadIsTheOneStarted)
{
    const EndCase& c = GetParam();
    EndRig rig(c);
    auto& [tracks, player, view, endings, random, playback] = rig;

    playback.prepareNextTrack();
    ASSERT_EQ(player.nextNamed.size(), 1);
    playback.trackEnded();

    EXPECT_EQ(player.nextNamed[0], c.started ? player.opened.value(0) : QString());
    EXPECT_EQ(player.opened, c.started ? QStringList{QString("/music/%1.mp3").arg(c.started)} : QStringList{});
    EXPECT_EQ(marksOf(tracks), QString(c.marksAfter));
}

INSTANTIATE_TEST_SUITE_P(Table, EndOfTrack, ::testing::ValuesIn(kCases));

struct Rig : PlaybackRig {
    explicit Rig(int entries) : PlaybackRig(entries, 11) {}
};

TEST(SkipToNext, StopsThePlayerThenRunsTheSameHandling)
{
    Rig rig(3);
    rig.playback.play();
    rig.playback.skipToNext();
    EXPECT_EQ(rig.player.calls, (QStringList{"open", "stop", "open"}));
    EXPECT_EQ(rig.playback.state().currentIndex, 2);
    EXPECT_EQ(marksOf(rig.tracks), "xp-");
}

TEST(SkipToNext, AfterStopTwiceMovesOnOnce)
{
    Rig rig(3);
    rig.playback.play();
    rig.playback.stop();
    rig.playback.skipToNext();
    EXPECT_EQ(rig.playback.state().currentIndex, 1);
    EXPECT_EQ(rig.player.opened.size(), 1);
    rig.playback.skipToNext();
    EXPECT_EQ(rig.playback.state().currentIndex, 2);
    EXPECT_EQ(rig.player.opened.last(), "/music/2.mp3");
}

TEST(SkipToNext, WithTimeUpEndsPlayInMidList)
{
    Rig rig(3);
    rig.view.action = RepeatShutdown;
    rig.playback.play();
    rig.state().timeUp = true;
    rig.playback.skipToNext();
    EXPECT_EQ(rig.playback.state().currentIndex, 0);
    EXPECT_EQ(rig.endings.shutdownOpenings, 1);
    EXPECT_EQ(marksOf(rig.tracks), "---");
    EXPECT_FALSE(rig.playback.state().timeUp);
}

TEST(EndOfTrackCycles, NormalRepeatPlaysTheListRoundAgain)
{
    Rig rig(3);
    rig.view.action = RepeatStop;
    rig.playback.play();
    for (int i = 0; i < 3; ++i)
        rig.playback.trackEnded();
    EXPECT_EQ(rig.player.opened, (QStringList{"/music/1.mp3", "/music/2.mp3", "/music/3.mp3", "/music/1.mp3"}));
    EXPECT_EQ(marksOf(rig.tracks), "p-x"); // the last entry played just before the new cycle
}

TEST(EndOfTrackCycles, RandomRepeatPlaysEveryEntryOncePerCycle)
{
    Rig rig(6);
    rig.view.mode = Random;
    rig.view.action = RepeatStop;
    rig.playback.play();
    for (int i = 0; i < 5; ++i)
        rig.playback.trackEnded();
    QStringList firstCycle = rig.player.opened;
    firstCycle.sort();
    firstCycle.removeDuplicates();
    EXPECT_EQ(firstCycle.size(), 6);
    EXPECT_EQ(marksOf(rig.tracks).count('x'), 5);

    const QString lastOfCycle = rig.player.opened.last();
    rig.playback.trackEnded(); // none left: marks cleared, a fresh draw
    EXPECT_EQ(rig.player.opened.size(), 7);
    EXPECT_EQ(marksOf(rig.tracks).count('p'), 1);
    // The entry that just ended sits the new cycle out, unless it was drawn first.
    const bool drewTheSame = rig.player.opened.last() == lastOfCycle;
    EXPECT_EQ(marksOf(rig.tracks).count('x'), drewTheSame ? 0 : 1);
}

// Entries whose files do not open count as ended at once: Play, then `ends` natural track ends.
struct UnplayableCase {
    const char* name;
    PlayMode mode;
    CompletionAction action;
    int entries;
    std::vector<int> unplayable;
    int ends;
    // Expected afterwards
    std::vector<int> opened;
    int currentAfter;
    const char* marksAfter;
    Ending ending;
};

void PrintTo(const UnplayableCase& c, std::ostream* os)
{
    *os << c.name;
}

const UnplayableCase kUnplayableCases[] = {
    {"NormalMovesOn", Normal, Stop, 4, {1, 2}, 0, {1, 2, 3}, 3, "xxp-", Continues},
    {"NormalMovesOnAfterANaturalEnd", Normal, Stop, 3, {2}, 1, {1, 2, 3}, 3, "xxp", Continues},
    {"NormalRunsOutStop", Normal, Stop, 2, {1, 2}, 0, {1, 2}, 0, "--", StopEnding},
    {"NormalRunsOutShutdown", Normal, Shutdown, 2, {1, 2}, 0, {1, 2}, 0, "--", ShutdownEnding},
    // Repeat comes round to a file that failed in this run with every entry failed: nothing can play.
    {"NormalRepeatWholeCycle", Normal, RepeatShutdown, 3, {1, 2, 3}, 0, {1, 2, 3, 1}, 0, "---", StopEnding},
    {"NormalRepeatWrapsToAPlayableOne", Normal, RepeatStop, 3, {2, 3}, 1, {1, 2, 3, 1}, 1, "p-x", Continues},
    {"SingleStop", Single, Stop, 2, {1}, 0, {1}, 0, "--", StopEnding},
    {"SingleRepeat", Single, RepeatStop, 2, {1}, 0, {1, 1}, 0, "--", StopEnding},
};

class UnplayableEntry : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(UnplayableEntry, CountsAsEndedAtOnce)
{
    const UnplayableCase& c = GetParam();
    Rig rig(c.entries);
    rig.view.mode = c.mode;
    rig.view.action = c.action;
    for (int entry : c.unplayable)
        rig.player.unplayable.insert(QString("/music/%1.mp3").arg(entry));

    rig.playback.play();
    for (int i = 0; i < c.ends; ++i)
        rig.playback.trackEnded();

    QStringList opened;
    for (int entry : c.opened)
        opened << QString("/music/%1.mp3").arg(entry);
    EXPECT_EQ(rig.player.opened, opened);
    EXPECT_EQ(rig.playback.state().currentIndex, c.currentAfter);
    EXPECT_EQ(marksOf(rig.tracks), QString(c.marksAfter));
    EXPECT_EQ(rig.view.gaugeValues, c.ending != Continues ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(rig.endings.shutdownOpenings, c.ending == ShutdownEnding ? 1 : 0);
    // The track that plays is named after the last entry passed over on the way to it.
    const auto failed = [&c](int entry) {
        return std::find(c.unplayable.begin(), c.unplayable.end(), entry) != c.unplayable.end();
    };
    const int last = c.opened.back();
    QString status = QString(failed(last) ? "CANNOT PLAY: /music/%1.mp3" : "SELECTED TRACK: /music/%1.mp3").arg(last);
    const auto before = std::find_if(c.opened.rbegin() + 1, c.opened.rend(), failed);
    if (!failed(last) && before != c.opened.rend())
        status = QString("CANNOT PLAY: /music/%1.mp3; ").arg(*before) + status;
    EXPECT_EQ(rig.view.statusText, status);
}

INSTANTIATE_TEST_SUITE_P(Table, UnplayableEntry, ::testing::ValuesIn(kUnplayableCases));

TEST(UnplayableEntry, DoubleClickOnOneMovesOn)
{
    Rig rig(3);
    rig.player.unplayable = {"/music/2.mp3"};
    rig.view.selected = 2;
    rig.playback.playSelected();
    EXPECT_EQ(rig.player.opened, (QStringList{"/music/2.mp3", "/music/3.mp3"}));
    EXPECT_EQ(marksOf(rig.tracks), "-xp");
}

// The note of an entry passed over stays beside the tracks that play after it until the user acts.
TEST(UnplayableEntry, NoteStaysUntilTheUserActs)
{
    const struct {
        const char* action;
        std::function<void(PlaybackController&)> act;
    } actions[] = {
        {"Play", [](PlaybackController& p) { p.play(); }},
        {"Pause", [](PlaybackController& p) { p.pause(); }},
        {"Stop", [](PlaybackController& p) { p.stop(); }},
        {">>", [](PlaybackController& p) { p.skipToNext(); }},
        {"double-click", [](PlaybackController& p) { p.playSelected(); }},
        {"Backspace", [](PlaybackController& p) { p.removeSelected(); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.action);
        Rig rig(5);
        rig.player.unplayable = {"/music/2.mp3"};
        rig.playback.play();
        rig.playback.trackEnded(); // 2 cannot play: 3 starts
        EXPECT_EQ(rig.view.statusText, "CANNOT PLAY: /music/2.mp3; SELECTED TRACK: /music/3.mp3");
        rig.playback.trackEnded();
        EXPECT_EQ(rig.view.statusText, "CANNOT PLAY: /music/2.mp3; SELECTED TRACK: /music/4.mp3");
        rig.playback.timeRanOut(false); // timed play ending play is no user action either
        EXPECT_EQ(rig.view.statusText, "CANNOT PLAY: /music/2.mp3; SELECTED TRACK: /music/4.mp3");

        rig.view.selected = 1;
        a.act(rig.playback);
        EXPECT_FALSE(rig.view.statusText.contains("CANNOT PLAY")) << rig.view.statusText.toStdString();
        EXPECT_TRUE(rig.view.statusText.startsWith("SELECTED TRACK: ")) << rig.view.statusText.toStdString();
    }
}

TEST(UnplayableEntry, TheStatusBarNamesNoEntryTheListNoLongerHolds)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        const char* afterStop;   // the list changed after play stopped at entry 2, which cannot play
        const char* afterPassed; // the list changed after 2 was passed over and 3 started
    };
    const auto replace = [](Rig& rig) {
        rig.tracks.clear();
        rig.tracks.addEntry("/other/1.mp3");
    };
    const Case cases[] = {
        {"replaced", replace, "", "SELECTED TRACK: /music/3.mp3"},
        {"emptied", [](Rig& rig) { rig.tracks.clear(); }, "", "SELECTED TRACK: /music/3.mp3"},
        // Another entry removed: the one named stays in the list, and so does its name.
        {"another removed", [](Rig& rig) { rig.tracks.removeEntry(5); }, "CANNOT PLAY: /music/2.mp3",
         "CANNOT PLAY: /music/2.mp3; SELECTED TRACK: /music/3.mp3"},
        {"it removed", [](Rig& rig) { rig.tracks.removeEntry(2); }, "", "SELECTED TRACK: /music/3.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig stopped(5);
        stopped.player.unplayable = {"/music/2.mp3"};
        stopped.playback.playTrack(2);
        ASSERT_EQ(stopped.view.statusText, "CANNOT PLAY: /music/2.mp3");
        c.change(stopped);
        EXPECT_EQ(stopped.view.statusText, c.afterStop);

        Rig passed(5);
        passed.player.unplayable = {"/music/2.mp3"};
        passed.playback.play();
        passed.playback.trackEnded(); // 2 cannot play: 3 starts
        ASSERT_EQ(passed.view.statusText, "CANNOT PLAY: /music/2.mp3; SELECTED TRACK: /music/3.mp3");
        c.change(passed);
        EXPECT_EQ(passed.view.statusText, c.afterPassed);
    }
}

TEST(UnplayableEntry, AStartUpNoteStaysBeforeTheTrackItOpenedUntilTheUserActs)
{
    // A later start that found the running player frozen says so; the track it was handed starts after that.
    Rig rig(3);
    rig.playback.showNote("ANOTHER QUORVANE DID NOT ANSWER");
    EXPECT_EQ(rig.view.statusText, "ANOTHER QUORVANE DID NOT ANSWER");
    rig.playback.changeTrack(3);
    EXPECT_EQ(rig.view.statusText, "ANOTHER QUORVANE DID NOT ANSWER; SELECTED TRACK: /music/3.mp3");
    EXPECT_EQ(rig.playback.noted("NOT OPENED: x"), "ANOTHER QUORVANE DID NOT ANSWER; NOT OPENED: x");
    rig.playback.pause();
    EXPECT_EQ(rig.view.statusText, "SELECTED TRACK: /music/3.mp3");
    EXPECT_EQ(rig.playback.noted("NOT OPENED: x"), "NOT OPENED: x");
}

TEST(UnplayableEntry, RandomRepeatReachesThePlayableEntryAcrossTheNewCycle)
{
    // Entry 1 has just played; the rest cannot. Whatever the draws, the failures run into a new cycle
    // (where a failed entry may be drawn again) and end on entry 1, not on the stop ending.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Rig rig(5);
        rig.random.seed(seed);
        rig.view.mode = Random;
        rig.view.action = RepeatStop;
        for (int entry = 2; entry <= 5; ++entry)
            rig.player.unplayable.insert(QString("/music/%1.mp3").arg(entry));
        rig.view.selected = 1;
        rig.playback.playSelected();
        rig.playback.trackEnded();
        EXPECT_EQ(rig.playback.state().currentIndex, 1) << seed;
        EXPECT_EQ(rig.tracks.mark(1), MarkPlaying) << seed;
        EXPECT_TRUE(rig.view.gaugeValues.empty()) << seed;
    }
}

TEST(UnplayableEntry, RandomRepeatWithNothingPlayableTriesEachThenStops)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Rig rig(5);
        rig.random.seed(seed);
        rig.view.mode = Random;
        rig.view.action = RepeatShutdown;
        for (int entry = 1; entry <= 5; ++entry)
            rig.player.unplayable.insert(QString("/music/%1.mp3").arg(entry));
        rig.playback.play();
        QStringList tried = rig.player.opened;
        tried.removeDuplicates();
        EXPECT_EQ(tried.size(), 5) << seed;
        EXPECT_EQ(rig.playback.state().currentIndex, 0) << seed;
        EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0}) << seed;
        EXPECT_EQ(rig.endings.shutdownOpenings, 0) << seed;
    }
}

// The longest runs the rule needs: the rest of a random cycle, then a new cycle until every entry has failed.
// They end on the stop ending, within the run's bound (a bound hit is a critical message, which fails).
TEST(UnplayableEntry, RandomRepeatFromMidCycleTriesEachIntoANewCycleThenStops)
{
    qsizetype longest = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Rig rig(5);
        rig.random.seed(seed);
        rig.view.mode = Random;
        rig.view.action = RepeatStop;
        rig.view.selected = 1;
        rig.playback.playSelected();
        for (int entry = 1; entry <= 5; ++entry)
            rig.player.unplayable.insert(QString("/music/%1.mp3").arg(entry));
        rig.player.opened.clear();
        rig.playback.trackEnded();
        QStringList tried = rig.player.opened;
        tried.removeDuplicates();
        EXPECT_EQ(tried.size(), 5) << seed;
        EXPECT_EQ(rig.playback.state().currentIndex, 0) << seed;
        EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0}) << seed;
        longest = std::max(longest, rig.player.opened.size());
    }
    EXPECT_GE(longest, 4 + 5) << "some draw runs through the rest of the cycle and a whole new one";
}

TEST(UnplayableEntry, LongListOfMissingFilesUnderRepeatEndsOnce)
{
    Rig rig(0);
    QStringList missing;
    for (int i = 1; i <= 32767; ++i)
        missing << QString("/gone/%1.mp3").arg(i);
    rig.tracks.addEntries(missing);
    rig.player.unplayable = QSet<QString>(missing.begin(), missing.end());
    rig.view.action = RepeatStop;
    rig.playback.play();
    EXPECT_EQ(rig.player.opened.size(), 32768); // each once, then entry 1 again: the cycle is complete
    EXPECT_EQ(rig.playback.state().currentIndex, 0);
    EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0});
    EXPECT_EQ(rig.view.statusText, "CANNOT PLAY: /gone/1.mp3");
}

// Entries added or removed after the next file was named: it is named again from the list as it is now, so
// the join goes to what the end-of-track handling will start. Before the naming, nothing is named.
TEST(EndOfTrackCycles, ListChangeNamesTheNextFileAgain)
{
    Rig rig(3);
    rig.state().currentIndex = 1;
    rig.playback.reconsiderNextTrack();
    EXPECT_TRUE(rig.player.nextNamed.isEmpty());
    rig.playback.prepareNextTrack();
    rig.tracks.removeEntry(2);
    rig.playback.reconsiderNextTrack();
    ASSERT_EQ(rig.player.nextNamed, (QStringList{"/music/2.mp3", "/music/3.mp3"}));
    rig.playback.trackEnded();
    EXPECT_EQ(rig.player.opened, QStringList{"/music/3.mp3"});
    rig.playback.reconsiderNextTrack(); // a new track: its own naming comes when it is asked for
    EXPECT_EQ(rig.player.nextNamed.size(), 2);
}

// A random pick drawn ahead is dropped when the list changed under it: the end draws again among what is
// unplayed then, so a removed or meanwhile played entry is never started.
TEST(EndOfTrackCycles, RandomPickDrawnAheadIsRedrawnWhenItsEntryChanged)
{
    for (const bool removeIt : {true, false}) {
        SCOPED_TRACE(removeIt ? "removed" : "marked played");
        PlaybackRig rig("p---", 3);
        auto& [tracks, player, view, endings, random, playback] = rig;
        view.mode = Random;
        rig.state().currentIndex = 1;
        playback.prepareNextTrack();
        ASSERT_EQ(player.nextNamed.size(), 1);
        const QString named = player.nextNamed[0];
        const int index = named.mid(7, 1).toInt();
        if (removeIt)
            tracks.removeEntry(index);
        else
            tracks.setMark(index, MarkPlayed);
        playback.trackEnded();
        ASSERT_EQ(player.opened.size(), 1);
        EXPECT_NE(player.opened[0], named);
    }
}

} // namespace

namespace {

// Random + Repeat with every entry played: the new cycle starts the file already named for the join (which the
// player may be playing by now), whatever the generator would draw at the end.
TEST(EndOfTrackCycles, NewRandomCycleStartsTheFileNamedAhead)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        PlaybackRig rig("xxpxx", seed);
        auto& [tracks, player, view, endings, random, playback] = rig;
        view.mode = Random;
        view.action = RepeatStop;
        rig.state().currentIndex = 3;
        playback.prepareNextTrack();
        ASSERT_EQ(player.nextNamed.size(), 1) << seed;
        playback.trackEnded();
        EXPECT_EQ(player.opened, QStringList{player.nextNamed[0]}) << seed;
    }
}

// A change of anything the rule reads, made after the player asked, names the join again at once; the same
// answer is not given twice.
TEST(EndOfTrackCycles, LateChangeNamesTheJoinAgain)
{
    const struct {
        const char* name;
        PlayMode mode;
        CompletionAction action;
        int current;
        void (*change)(Rig&);
        QStringList named; // every answer, the first one given when the player asked
    } cases[] = {
        {"Single File Play chosen", Normal, Stop, 2, [](Rig& r) { r.view.mode = Single; }, {"/music/3.mp3", ""}},
        {"\"Stop Playing\" chosen under Repeat at the last entry",
         Normal,
         RepeatStop,
         3,
         [](Rig& r) { r.view.action = Stop; },
         {"/music/1.mp3", ""}},
        {"timed play ran out, waiting for the track's end",
         Normal,
         Stop,
         1,
         [](Rig& r) { r.playback.timeRanOut(true); },
         {"/music/2.mp3", ""}},
        {"the next entry removed",
         Normal,
         Stop,
         1,
         [](Rig& r) { r.tracks.removeEntry(2); },
         {"/music/2.mp3", "/music/3.mp3"}},
        {"nothing that matters changed",
         Normal,
         Stop,
         1,
         [](Rig& r) { r.tracks.setMark(3, MarkPlayed); },
         {"/music/2.mp3"}},
        {"Pause", Normal, Stop, 1, [](Rig& r) { r.playback.pause(); }, {"/music/2.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(3);
        rig.view.mode = c.mode;
        rig.view.action = c.action;
        rig.state().currentIndex = c.current;
        rig.tracks.setMark(c.current, MarkPlaying);
        rig.playback.prepareNextTrack();
        c.change(rig);
        rig.playback.reconsiderNextTrack();
        EXPECT_EQ(rig.player.nextNamed, c.named);
        rig.playback.trackEnded();
        const QString last = c.named.last();
        EXPECT_EQ(rig.player.opened, last.isEmpty() ? QStringList{} : QStringList{last});
    }
}

// A random pick named ahead and then marked played from the pop-up menu is replaced by another unplayed one.
TEST(EndOfTrackCycles, RandomPickMarkedPlayedIsNamedAgain)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        PlaybackRig rig("p---", seed);
        auto& [tracks, player, view, endings, random, playback] = rig;
        view.mode = Random;
        rig.state().currentIndex = 1;
        playback.prepareNextTrack();
        const QString first = player.nextNamed.value(0);
        tracks.setMark(first.mid(7, 1).toInt(), MarkPlayed);
        playback.reconsiderNextTrack();
        ASSERT_EQ(player.nextNamed.size(), 2) << seed;
        EXPECT_NE(player.nextNamed[1], first) << seed;
        playback.trackEnded();
        EXPECT_EQ(player.opened, QStringList{player.nextNamed[1]}) << seed;
    }
}

// The join is named with the speed the slider shows, so the joined file starts at it; a speed change alone
// names it again.
TEST(EndOfTrackCycles, JoinCarriesTheSliderSpeed)
{
    Rig rig(3);
    rig.view.speed = 50;
    rig.state().currentIndex = 1;
    rig.playback.prepareNextTrack();
    rig.view.speed = 150;
    rig.playback.reconsiderNextTrack();
    EXPECT_EQ(rig.player.nextNamed, (QStringList{"/music/2.mp3", "/music/2.mp3"}));
    EXPECT_EQ(rig.player.nextRates, (std::vector<double>{0.5, 1.5}));
}

// The player opens files away from the UI thread and answers later: the entry shows its start only once the
// answer comes, and unplayable answers move on by the same rules as answers given at once.
TEST(AnswerLater, EntryShowsItsStartWhenThePlayerAnswers)
{
    Rig rig(3);
    rig.player.answerLater = true;
    rig.player.durationOnOpen = 65;
    rig.view.selected = 2;
    rig.playback.playSelected();
    EXPECT_EQ(rig.player.opened, QStringList{"/music/2.mp3"});
    EXPECT_EQ(marksOf(rig.tracks), "---");
    EXPECT_TRUE(rig.view.statusText.isEmpty());
    rig.player.answer();
    EXPECT_EQ(marksOf(rig.tracks), "-p-");
    EXPECT_EQ(rig.view.lengthText, "1:05");
    EXPECT_EQ(rig.view.scrolledTo, 2);
    EXPECT_EQ(rig.view.statusText, "SELECTED TRACK: /music/2.mp3");
}

TEST(AnswerLater, UnplayableAnswersRunOnUntilTheCycleIsComplete)
{
    for (const auto& [mode, action, opens] :
         {std::tuple{Normal, RepeatStop, 4}, std::tuple{Normal, Stop, 3}, std::tuple{Single, RepeatStop, 2}}) {
        SCOPED_TRACE(static_cast<int>(mode) * 10 + static_cast<int>(action));
        Rig rig(3);
        rig.player.answerLater = true;
        rig.view.mode = mode;
        rig.view.action = action;
        for (int entry = 1; entry <= 3; ++entry)
            rig.player.unplayable.insert(QString("/music/%1.mp3").arg(entry));
        rig.playback.play();
        for (int answers = 0; rig.player.m_answerDue && answers < 10; ++answers)
            rig.player.answer();
        EXPECT_EQ(rig.player.opened.size(), opens);
        EXPECT_EQ(rig.playback.state().currentIndex, 0);
        EXPECT_EQ(rig.view.gaugeValues, std::vector<int>{0});
    }
}

// An answer after Stop changes nothing; ">>" while opening starts the next entry; Pause meanwhile shows as paused.
TEST(AnswerLater, StopSkipAndPauseWhileOpening)
{
    Rig rig(3);
    rig.player.answerLater = true;
    rig.view.selected = 1;
    rig.playback.playSelected();
    rig.playback.stop();
    emit rig.player.fileOpened(false);
    EXPECT_EQ(rig.player.opened, QStringList{"/music/1.mp3"});
    EXPECT_EQ(marksOf(rig.tracks), "x--");

    Rig skipped(3);
    skipped.player.answerLater = true;
    skipped.view.selected = 1;
    skipped.playback.playSelected();
    skipped.playback.skipToNext();
    EXPECT_EQ(skipped.player.opened.join(" ").toStdString(), "/music/1.mp3 /music/2.mp3");
    skipped.playback.pause();
    skipped.player.answer();
    EXPECT_EQ(marksOf(skipped.tracks).toStdString(), "xu-");
}

} // namespace
