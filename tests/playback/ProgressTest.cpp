#include "PlaybackFakes.h"
#include "playback/PlaySpeed.h"
#include "playback/PlaybackController.h"
#include "playback/ProgressDisplay.h"
#include "tracklist/TrackListModel.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    int value, intensity, hue;
    double position, duration;
    int r, g, b;
};

TEST(GaugeColour, FollowsProgressIntensityAndHue)
{
    const ColourCase cases[] = {
        {0, 255, 0, 0, 100, 255, 0, 0},        // start: red
        {25, 255, 0, 25, 100, 255, 127, 0},    // quarter: orange (t = floor(25/50*255))
        {49, 255, 0, 49.9, 100, 255, 254, 0},  // just below the half: green close to I
        {50, 255, 0, 50, 100, 255, 255, 0},    // half: yellow
        {75, 255, 0, 75, 100, 128, 255, 0},    // red falls: 510 - 382
        {100, 255, 0, 100, 100, 0, 255, 0},    // end: green
        {30, 100, 200, 30, 100, 100, 60, 200}, // intensity scales, hue adds blue
        {49, 255, 0, 50.5, 101, 255, 255, 0},  // D cut to 50: t = 257 clamped
        {100, 255, 0, 101, 101, 0, 255, 0},    // past the end: red 510 - 515 clamped to 0
        {60, 0, 255, 60, 100, 0, 0, 255},      // intensity 0
    };
    for (const ColourCase& c : cases) {
        const auto colour = gaugeColour(c.value, c.intensity, c.hue, c.position, c.duration);
        ASSERT_TRUE(colour) << c.value << " " << c.position;
        EXPECT_EQ(*colour, QColor(c.r, c.g, c.b)) << c.value << " " << c.position << " " << c.duration;
    }
}

TEST(GaugeColour, NoColourWhenHalfLengthIsZero)
{
    for (double duration : {0.0, 1.0, 1.99})
        EXPECT_FALSE(gaugeColour(0, 255, 0, 0.5, duration)) << duration;
}

TEST(ProgressDisplay, TickShowsRemainingTimeAndPercent)
{
    FakeMediaPlayer player;
    FakePlaybackView view;
    PlaybackState state;
    ProgressDisplay progress(player, view, state);

    progress.tick(); // nothing open: nothing changes
    EXPECT_EQ(view.remainingText, "00:00");
    EXPECT_TRUE(view.gaugeValues.empty());

    player.m_duration = 10;
    player.position = 9.8;
    progress.tick();
    EXPECT_EQ(view.remainingText, "0:01"); // 0.2 s counts as a whole second
    EXPECT_EQ(view.gaugeValues, std::vector<int>{98});
}

TEST(ProgressDisplay, GaugeChangeRecoloursOnlyWhenLengthAllows)
{
    FakeMediaPlayer player;
    FakePlaybackView view;
    PlaybackState state;
    ProgressDisplay progress(player, view, state);
    view.gaugeColour = QColor(1, 2, 3);
    progress.gaugeValueChanged(0); // nothing open: the colour stays
    EXPECT_EQ(view.gaugeColour, QColor(1, 2, 3));
    player.m_duration = 200;
    player.position = 150;
    view.hueValue = 9;
    progress.gaugeValueChanged(75);
    EXPECT_EQ(view.gaugeColour, QColor(128, 255, 9));
}

// A file heard to its end reports its whole length as played; after the ending that closes play the
// gauge must stay empty and the time left at 0:00 until a track starts again.
TEST(ProgressDisplay, RestsAfterTheStopAndShutdownEndingsUntilTheNextStart)
{
    for (CompletionAction action : {CompletionAction::StopPlaying, CompletionAction::ShutdownComputer}) {
        SCOPED_TRACE(static_cast<int>(action));
        PlaybackRig rig(1);
        auto& [tracks, player, view, endings, random, playback] = rig;
        player.durationOnOpen = 10;
        view.action = action;
        ProgressDisplay progress(player, view, playback.state());

        playback.play();
        player.position = 5;
        progress.tick();
        player.position = 10; // heard to the end
        playback.trackEnded();
        EXPECT_EQ(view.gaugeValues, (std::vector<int>{50, 0}));
        EXPECT_EQ(view.remainingText, "0:00");
        progress.tick();
        progress.tick();
        EXPECT_EQ(view.gaugeValues, (std::vector<int>{50, 0}));
        EXPECT_EQ(view.remainingText, "0:00");

        playback.play();
        player.position = 2.5;
        progress.tick();
        EXPECT_EQ(view.gaugeValues.back(), 25);
        EXPECT_EQ(view.remainingText, "0:08");
    }
}

TEST(PlaySpeed, RateAndCaption)
{
    EXPECT_DOUBLE_EQ(speedRate(1), 0.01);
    EXPECT_DOUBLE_EQ(speedRate(57), 0.57);
    EXPECT_DOUBLE_EQ(speedRate(199), 1.99);
    EXPECT_EQ(speedCaption(1), "1%");
    EXPECT_EQ(speedCaption(199), "199%");
}

} // namespace
