/*
 * Drives a media strip against the player from a harness and checks both directions: clicks, keys
 * and volume changes on the strip must reach the player, and the player's state must show in the
 * strip's buttons and seek bar. Each test builds its own harness first and the strip on that
 * harness's player, so no state passes between tests.
 */
#include "Fixtures.h"
#include "PlayerHarness.h"

#include "ui/Twips.h"
#include "platform/media/MediaStrip.h"

#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(MediaStrip, HasItsSizeAndNamedControls)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    // Twips are 1440 to the inch, so at 96 dpi the expected size is 580 by 44 pixels.
    EXPECT_EQ(strip.sizeHint(),
              QSize(twips::toPixels(8700, strip.logicalDpiX()), twips::toPixels(660, strip.logicalDpiY())));
    EXPECT_EQ(strip.playButton()->accessibleName(), "Play");
    EXPECT_EQ(strip.pauseButton()->accessibleName(), "Pause");
    EXPECT_EQ(strip.stopButton()->accessibleName(), "Stop");
    EXPECT_EQ(strip.seekBar()->accessibleName(), "Position");
    EXPECT_EQ(strip.volumeControl()->accessibleName(), "Volume");
    // Nothing open: nothing to press.
    EXPECT_FALSE(strip.playButton()->isEnabled());
    EXPECT_FALSE(strip.stopButton()->isEnabled());
}

TEST(MediaStrip, ButtonsWorkOnThePlayer)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    strip.show();
    h.player.setFileName(fixture("tone440-3s.mp3"));
    // Setting the file name alone starts play, so Pause is the enabled button here.
    EXPECT_FALSE(strip.playButton()->isEnabled());
    EXPECT_TRUE(strip.pauseButton()->isEnabled());
    h.run(1000ms);

    QTest::mouseClick(strip.pauseButton(), Qt::LeftButton);
    EXPECT_FALSE(h.player.isPlaying());
    EXPECT_TRUE(strip.playButton()->isEnabled());
    h.settle();
    // Read after settling, as the baseline for both the standstill and the resume from the same
    // place.
    const double kept = h.player.currentPosition();
    h.run(500ms);
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), kept);

    QTest::mouseClick(strip.playButton(), Qt::LeftButton);
    EXPECT_TRUE(h.player.isPlaying());
    h.run(500ms);
    EXPECT_NEAR(h.player.currentPosition(), kept + 0.5, 0.05);

    QTest::mouseClick(strip.stopButton(), Qt::LeftButton);
    EXPECT_FALSE(h.player.isPlaying());
    EXPECT_EQ(h.player.currentPosition(), 0.0);
    // As long as the whole track, so a player still running would report an end.
    h.run(3000ms);
    EXPECT_TRUE(h.ends.empty()); // stopping from the strip is a stop like any other
}

TEST(MediaStrip, SeekBarFollowsThePositionAndSeeksOnlyWhenTheUserMovesIt)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    strip.show();
    h.player.setFileName(fixture("tone440-3s.mp3"));
    h.run(1500ms);
    strip.refresh();
    // 1.5 s of 3 s is 500; the tolerance of 20 is 60 ms.
    EXPECT_NEAR(strip.seekBar()->value(), 500, 20);     // per mille
    EXPECT_NEAR(h.player.currentPosition(), 1.5, 0.05); // following did not seek

    strip.seekBar()->setFocus();
    QTest::keyClick(strip.seekBar(), Qt::Key_End);
    h.settle();
    EXPECT_GT(h.player.currentPosition(), 2.9);
    // Less than 0.1 s is left after the seek, so this run passes the end.
    h.run(200ms);
    EXPECT_EQ(h.ends.size(), 1u);
}

TEST(MediaStrip, VolumeControlSetsThePlayersVolume)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    EXPECT_EQ(strip.volumeControl()->value(), 100);
    strip.volumeControl()->setValue(40);
    EXPECT_DOUBLE_EQ(h.player.volume(), 0.4);
}

} // namespace
