#include "PlayerHarness.h"
#include "common/ColourContrast.h"
#include "common/MediaFixtures.h"

#include "media/MediaStrip.h"
#include "ui/Twips.h"

#include <QSignalSpy>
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
    EXPECT_EQ(strip.sizeHint(),
              QSize(twips::toPixels(8700, strip.logicalDpiX()), twips::toPixels(660, strip.logicalDpiY())));
    EXPECT_EQ(strip.playButton()->accessibleName(), "Play");
    EXPECT_EQ(strip.pauseButton()->accessibleName(), "Pause");
    EXPECT_EQ(strip.stopButton()->accessibleName(), "Stop");
    EXPECT_EQ(strip.seekBar()->accessibleName(), "Position");
    EXPECT_EQ(strip.volumeControl()->accessibleName(), "Volume");
    // Nothing open: nothing to seek in.
    EXPECT_FALSE(strip.seekBar()->isEnabled());
}

// The glyphs are drawn in the palette's text colour: they stand out from the strip under a dark palette as under
// the light one, and follow a palette that changes while the strip is shown.
TEST(MediaStrip, GlyphsStayLegibleUnderADarkPalette)
{
    PlayerHarness h;
    QWidget window;
    auto* strip = new MediaStrip(h.player, &window);
    strip->resize(strip->sizeHint());
    window.resize(strip->size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool dark : {false, true}) {
        ApplicationPaletteScope palette(dark ? darkDesktopPalette() : QApplication::palette());
        QCoreApplication::processEvents();
        const QImage shown = window.grab().toImage();
        for (QToolButton* button : {strip->playButton(), strip->pauseButton(), strip->stopButton()}) {
            EXPECT_GE(drawnContrast(shown, button->geometry()), 4.5)
                << button->accessibleName().toStdString() << (dark ? " dark" : " light");
        }
    }
}

// The buttons only say what the user asked for: the program's transport acts on it, as on its own buttons.
TEST(MediaStrip, ButtonsEmitIntentsAndLeaveThePlayerAlone)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    strip.show();
    h.open(fixture("tone440-3s.mp3"));
    h.run(500ms);
    QSignalSpy play(&strip, &MediaStrip::playClicked);
    QSignalSpy pause(&strip, &MediaStrip::pauseClicked);
    QSignalSpy stop(&strip, &MediaStrip::stopClicked);

    for (QToolButton* button : {strip.pauseButton(), strip.stopButton(), strip.playButton()}) {
        EXPECT_TRUE(button->isEnabled()) << button->accessibleName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(play.count(), 1);
    EXPECT_EQ(pause.count(), 1);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(h.player.isPlaying());
    h.run(500ms);
    EXPECT_NEAR(h.player.currentPosition(), 1.0, 0.05);
}

TEST(MediaStrip, SeekBarFollowsThePositionAndSeeksOnlyWhenTheUserMovesIt)
{
    PlayerHarness h;
    MediaStrip strip(h.player);
    strip.show();
    h.open(fixture("tone440-3s.mp3"));
    h.run(1500ms);
    strip.refresh();
    EXPECT_NEAR(strip.seekBar()->value(), 500, 20);     // per mille
    EXPECT_NEAR(h.player.currentPosition(), 1.5, 0.05); // following did not seek

    strip.seekBar()->setFocus();
    QTest::keyClick(strip.seekBar(), Qt::Key_End);
    h.settle();
    EXPECT_GT(h.player.currentPosition(), 2.9);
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
