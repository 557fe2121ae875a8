#include "media/PlaybackPosition.h"

#include <gtest/gtest.h>

namespace {

// Frames written at different speeds keep the source time they stand for, so a device that still holds some of
// them (a flush keeps what the device already has) is told back in source frames.
TEST(OutputTimeline, TellsQueuedFramesInSourceTimeAcrossRates)
{
    media::OutputTimeline t;
    t.append(1000, 1000.0); // rate 1.0
    t.append(1000, 1500.0); // rate 1.5
    t.append(500, 250.0);   // rate 0.5
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(0), 0.0);
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(500), 250.0);
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(1000), 250.0 + 750.0);
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(2500), 2750.0);
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(9999), 2750.0); // never more than was written

    t.dropNewest(700); // the 0.5 part and 200 frames of the 1.5 part
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(800), 1200.0);
    t.keepNewest(300); // older frames have been heard: whole segments before the newest 300 are forgotten
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(300), 450.0);
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(1800), 1200.0);
    t.clear();
    EXPECT_DOUBLE_EQ(t.sourceOfNewest(100), 0.0);
}

TEST(PlaybackPosition, PositionIsTheSourceHeard)
{
    struct Case {
        media::PlaybackPosition position;
        double expected;
    };
    for (const Case& c : {Case{{0, 44100, 0.0, 0.0}, 44100.0}, Case{{88200, 4410, 2205.5, 1000.0}, 89404.5},
                          Case{{0, 100, 80.0, 40.0}, 0.0}}) // never before the start
        EXPECT_DOUBLE_EQ(c.position.positionFrames(), c.expected);
}

} // namespace
