// The "Timed Play" frame on timed play and the playback logic, with a manual clock and a fake player.
#include "app/wiring/TimedPlayWiring.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowParts.h"
#include "app/wiring/PlaybackWiring.h"
#include "common/Controls.h"
#include "common/FakeShutdownRequest.h"
#include "playback/PlaybackFakes.h"
#include "timedplay/ManualClock.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the frame's controls as a user would and checks what reaches the labels, the timer and
// the player. A tick reads the manual clock, updates the labels and, once the time is over, stops
// the timer and hands the expiry to the playback controller, which ends play at once or at the
// track's end. Every test shares the fixture's order of members: the model, player, clock and
// window come before the two wirings built on them, and the timed wiring comes last because it
// takes the playback controller.
class TimedPlayWiringTest : public ::testing::Test {
protected:
    TrackListModel model;
    FakeMediaPlayer player;
    FakeShutdownRequest shutdown;
    std::mt19937 random{5};
    ManualClock clock{10 * 3600};
    MainWindow window{nullptr};
    PlaybackWiring playback{playbackControls(window), model, player, random, shutdown, {[] {}, [] {}}};
    TimedPlayWiring timed{window.timedPlay(), window.timedPlayTimer(), clock, playback.controller()};

    void SetUp() override
    {
        control<TrackListView>(window, "ListView1")->setTrackList(&model);
        for (int i = 1; i <= 3; ++i)
            model.addEntry(QString("/music/%1.mp3").arg(i));
    }

    // The clock moves first because the tick reads it. Emitting the signal by hand neither starts
    // nor stops the timer, so a later isActive() check shows what the wiring did. A failed
    // assertion here leaves only this helper, not the calling test.
    void tickAfter(double seconds)
    {
        clock.advance(seconds);
        ASSERT_TRUE(QMetaObject::invokeMethod(control<QTimer>(window, "Timer1"), "timeout"));
    }

    static QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
};

TEST_F(TimedPlayWiringTest, CountDownFromTheFrameEndsPlayByTheCompletionAction)
{
    control<QLineEdit>(window, "Text2(3)")->setText("00");
    control<QLineEdit>(window, "Text2(2)")->setText("01");                                     // one minute
    // The click goes near the left edge, since a check box reacts only over its indicator and
    // label, and the centre of a wide one may lie outside both.
    QTest::mouseClick(control<QCheckBox>(window, "Check4"), Qt::LeftButton, {}, QPoint(5, 5)); // stop the track at once
    ASSERT_FALSE(control<QCheckBox>(window, "Check4")->isChecked());
    control<QToolButton>(window, "Picture2(0)")->click();
    ASSERT_EQ(player.opened, QStringList{"/music/1.mp3"});

    QTest::mouseClick(control<QCheckBox>(window, "Check2"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(control<QCheckBox>(window, "Check2")->isChecked());
    EXPECT_TRUE(control<QTimer>(window, "Timer1")->isActive());
    EXPECT_EQ(textColour(control<QLabel>(window, "Label2")), TimedPlay::Active);

    tickAfter(30);
    EXPECT_EQ(control<QLabel>(window, "Label2")->text(), "00:00:30");
    EXPECT_EQ(control<QLabel>(window, "Label8")->text(), "10:00:30");
    EXPECT_EQ(player.calls, QStringList{"open"});

    // 60 - 30 - 25 leaves 5 seconds, which already counts as over; the 30 left at the tick before
    // did not.
    tickAfter(25); // 5 seconds left: over, and ">>" ends the track in the same tick
    EXPECT_EQ(control<QLabel>(window, "Label2")->text(), "00:00:05");
    EXPECT_EQ(textColour(control<QLabel>(window, "Label2")), TimedPlay::Reached);
    EXPECT_EQ(textColour(control<QLabel>(window, "Label8")), TimedPlay::Reached);
    EXPECT_FALSE(control<QTimer>(window, "Timer1")->isActive());
    EXPECT_EQ(player.calls, (QStringList{"open", "stop"})) << "no next entry: play has ended";
    EXPECT_EQ(playback.controller().state().currentIndex, 0);
    // The expiry is used up once acted on, so it cannot stop the next play.
    EXPECT_FALSE(playback.controller().state().timeUp);

    // "Wait for track to end": "R" counts afresh, the track plays on after the expiry and its end
    // stops play in mid-list.
    QTest::mouseClick(control<QCheckBox>(window, "Check4"), Qt::LeftButton, {}, QPoint(5, 5));
    control<QToolButton>(window, "Picture2(0)")->click();
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(control<QTimer>(window, "Timer1")->isActive());
    // 60 - 56 leaves 4 seconds, so the time is over, but the flag stays set until the track ends.
    tickAfter(56);
    EXPECT_FALSE(control<QTimer>(window, "Timer1")->isActive());
    EXPECT_TRUE(playback.controller().state().timeUp);
    // The calls are open, stop and the second open: the expiry itself added none.
    EXPECT_EQ(player.calls.size(), 3);
    // "R" while the track plays on starts the timer again; the track's end, acting on the expiry, stops it.
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    // Without a running timer here, the check after the track's end would prove nothing.
    ASSERT_TRUE(control<QTimer>(window, "Timer1")->isActive());
    emit player.endOfStream();
    EXPECT_FALSE(control<QTimer>(window, "Timer1")->isActive());
    // Both openings are of entry 1, one for each press of play.
    EXPECT_EQ(player.opened.size(), 2) << "entry 2 must not start";
    EXPECT_EQ(playback.controller().state().currentIndex, 0);
    EXPECT_FALSE(playback.controller().state().timeUp);
}

TEST_F(TimedPlayWiringTest, FinishTimeBoxAndItsUncheckSwitchTheTimer)
{
    QTest::mouseClick(control<QCheckBox>(window, "Check3"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(control<QTimer>(window, "Timer1")->isActive());
    EXPECT_EQ(textColour(control<QLabel>(window, "Label7")), TimedPlay::Active);
    // The hour is typed after the box was ticked, and the next tick takes it up: 12:00:00 less
    // 10:00:01 gives 01:59:59.
    control<QLineEdit>(window, "Text2(0)")->setText("12");
    tickAfter(1);
    EXPECT_EQ(control<QLabel>(window, "Label7")->text(), "01:59:59");
    QTest::mouseClick(control<QCheckBox>(window, "Check3"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(control<QTimer>(window, "Timer1")->isActive());
    EXPECT_EQ(textColour(control<QLabel>(window, "Label7")), TimedPlay::Idle);
    EXPECT_EQ(textColour(control<QLabel>(window, "Label8")), TimedPlay::Idle);
}

} // namespace
