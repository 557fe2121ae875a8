#include "playback/NextTrackRule.h"
#include "common/TrackMarks.h"
#include "playback/PlaybackState.h"
#include "tracklist/TrackListModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = NextTrack::Kind;
constexpr PlayMode Random = PlayMode::Random, Normal = PlayMode::Normal;
constexpr CompletionAction Stop = CompletionAction::StopPlaying, Repeat = CompletionAction::RepeatStopOnTimer,
                           Shutdown = CompletionAction::ShutdownComputer;

// The random choices, where the joined entry decides or the draw does. Marks: '-' none, 'p' playing, 'x' played.
struct RandomCase {
    const char* name;
    const char* marks;
    CompletionAction action;
    int joined;
    int drawn; // what the draw answers, or -1 when the draw must not be asked
    NextTrack expected;
};

void PrintTo(const RandomCase& c, std::ostream* os)
{
    *os << c.name;
}

const RandomCase kRandomCases[] = {
    {"JoinedUnplayedEntryIsKept", "-p--", Stop, 4, -1, {Kind::Entry, 4}},
    {"JoinedEntryPlayedSinceIsDrawnAgain", "xp--", Stop, 1, 1, {Kind::Entry, 4}},
    {"NothingJoinedDrawsAmongUnplayed", "-px-", Stop, 0, 0, {Kind::Entry, 1}},
    // Every entry played: a repeat starts a new cycle, with the joined file when there is one.
    {"NewCycleKeepsTheJoinedEntry", "xxpxx", Repeat, 4, -1, {Kind::NewCycle, 4}},
    {"NewCycleKeepsTheJoinedEntryEvenIfItJustPlayed", "xxpxx", Repeat, 3, -1, {Kind::NewCycle, 3}},
    {"NewCycleDrawsAmongAllEntries", "xxpxx", Repeat, 0, 4, {Kind::NewCycle, 5}},
    {"NewCycleJoinedEntryGoneDrawsAgain", "xxp", Repeat, 7, 0, {Kind::NewCycle, 1}},
    {"NewCycleOnAnEmptyListStartsNothing", "", Repeat, 0, -1, {Kind::NewCycle, -1}},
    {"NoneLeftStops", "xxpxx", Stop, 4, -1, {Kind::StopEnding}},
    {"NoneLeftShutsDown", "xxpxx", Shutdown, 4, -1, {Kind::ShutdownEnding}},
};

class RandomChoice : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomChoice, KeepsTheJoinedEntryWhileItIsAValidPick)
{
    const RandomCase& c = GetParam();
    TrackListModel list;
    const QString marks = c.marks;
    addMarkedEntries(list, marks);
    PlaybackState state;
    state.currentIndex = static_cast<int>(marks.indexOf('p')) + 1;
    std::vector<int> draws;
    const NextTrack next = decideNextTrack(state, list, Random, c.action, c.joined, [&](int count) {
        draws.push_back(count);
        return c.drawn;
    });
    EXPECT_EQ(next, c.expected);
    EXPECT_EQ(draws.empty(), c.drawn == -1);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomChoice, ::testing::ValuesIn(kRandomCases));

// The flags come before the mode: a pending Stop only clears itself, timed play run out ends play.
TEST(NextTrackRule, StopRequestAndTimeUpComeFirst)
{
    TrackListModel list;
    list.addEntries({"/a.mp3", "/b.mp3"});
    PlaybackState state;
    state.currentIndex = 1;
    const auto noDraw = [](int) -> int {
        ADD_FAILURE() << "no draw expected";
        return 0;
    };
    EXPECT_EQ(decideNextTrack(state, list, Normal, Stop, 0, noDraw), (NextTrack{Kind::Entry, 2}));
    state.timeUp = true;
    EXPECT_EQ(decideNextTrack(state, list, Normal, Repeat, 0, noDraw), (NextTrack{Kind::StopEnding}));
    EXPECT_EQ(decideNextTrack(state, list, Random, CompletionAction::RepeatShutdownOnTimer, 2, noDraw),
              (NextTrack{Kind::ShutdownEnding}));
    state.stopRequested = true;
    EXPECT_EQ(decideNextTrack(state, list, Normal, Shutdown, 0, noDraw), (NextTrack{Kind::ClearStopRequest}));
}

} // namespace
