// The main window's playback controls on the playback logic, with a fake player and a fake
// shutdown request.
#include "app/wiring/PlaybackWiring.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowParts.h"
#include "common/Controls.h"
#include "common/FakeShutdownRequest.h"
#include "common/TrackMarks.h"
#include "media/AudioMediaPlayer.h"
#include "media/MediaStrip.h"
#include "playback/PlaybackFakes.h"
#include "timedplay/ShutdownCountdownWindow.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Bounded waits use QTest::qWaitFor: the QTRY_ macros report a failure to QtTest, which a gtest case
// does not hear.

class PlaybackWiringTest : public ::testing::Test {
protected:
    TrackListModel model;
    FakeMediaPlayer player;
    FakeShutdownRequest shutdown;
    std::mt19937 random{5};
    int mainShown = 0;
    int programEnds = 0;
    // The strip shows this closed player's position; its buttons go to the wiring like the transport's.
    AudioMediaPlayer stripPlayer{{.soundDevice = false}};
    MainWindow window{new MediaStrip(stripPlayer)};
    PlaybackWiring wiring{playbackControls(window),
                          model,
                          player,
                          random,
                          shutdown,
                          {[this] { ++mainShown; }, [this] { ++programEnds; }}};

    void SetUp() override
    {
        control<TrackListView>(window, "ListView1")->setTrackList(&model);
        for (int i = 1; i <= 3; ++i)
            model.addEntry(QString("/music/%1.mp3").arg(i));
        player.durationOnOpen = 125;
    }

    // The transport pictures as assistive technology finds them.
    QToolButton* transport(const QString& name) const
    {
        for (QToolButton* button : control<QWidget>(window, "Frame4")->findChildren<QToolButton*>()) {
            if (button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }

    void doubleClickEntry(int index)
    {
        const QRect row = control<TrackListView>(window, "ListView1")->visualRect(model.index(index - 1, 0));
        QTest::mouseDClick(control<TrackListView>(window, "ListView1")->viewport(), Qt::LeftButton, {}, row.center());
    }

    QColor gaugeBarPixel() const
    {
        // Inside the bar's filled part, away from its edges.
        const QImage image = control<QProgressBar>(window, "Gauge1")->grab().toImage();
        return image.pixelColor(3, image.height() / 2);
    }
};

TEST_F(PlaybackWiringTest, TransportPicturesDriveThePlayer)
{
    QToolButton* play = transport("Play");
    QToolButton* pause = transport("Pause");
    QToolButton* stop = transport("Stop");
    ASSERT_TRUE(play && pause && stop);
    EXPECT_EQ(play, control<QToolButton>(window, "Picture2(0)"));
    EXPECT_EQ(stop, control<QToolButton>(window, "Picture2(2)"));

    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(player.opened, QStringList{"/music/1.mp3"});
    EXPECT_EQ(marksOf(model), "p--");
    EXPECT_EQ(control<QLabel>(window, "Label9")->text(), "2:05");
    EXPECT_EQ(control<QLabel>(window, "Label9")->accessibleDescription(), "2:05"); // read out with the role name
    EXPECT_EQ(control<QStatusBar>(window, "StatusBar1")->currentMessage(), "SELECTED TRACK: /music/1.mp3");

    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "u--");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "p--");
    control<QProgressBar>(window, "Gauge1")->setValue(40);
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "x--");
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->value(), 0);
    EXPECT_EQ(player.calls, (QStringList{"open", "pause", "play", "stop"}));
}

// Pausing from the strip and resuming with the big Play must resume, and the strip's buttons set the
// marks: both sets are one transport.
TEST_F(PlaybackWiringTest, StripButtonsDoWhatTheTransportPicturesDo)
{
    MediaStrip* strip = window.mediaStrip();
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip->playButton(), Qt::LeftButton);
    EXPECT_EQ(player.opened, QStringList{"/music/1.mp3"});
    EXPECT_EQ(marksOf(model), "p--");
    QTest::mouseClick(strip->pauseButton(), Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "u--");
    QTest::mouseClick(transport("Play"), Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "p--");
    QTest::mouseClick(transport("Pause"), Qt::LeftButton);
    QTest::mouseClick(strip->playButton(), Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "p--");
    control<QProgressBar>(window, "Gauge1")->setValue(40);
    QTest::mouseClick(strip->stopButton(), Qt::LeftButton);
    EXPECT_EQ(marksOf(model), "x--");
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->value(), 0);
    EXPECT_EQ(player.calls, (QStringList{"open", "pause", "play", "pause", "play", "stop"}));
    EXPECT_FALSE(stripPlayer.isPlaying()); // the strip never acts on a player itself
}

// A menu item under the mouse or the keyboard shows its status tip, an empty one too, which clears the bar.
TEST_F(PlaybackWiringTest, TrackLineOutlivesMenuStatusTipsUntilTheNextTrack)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStatusBar* status = control<QStatusBar>(window, "StatusBar1");
    control<QToolButton>(window, "Picture2(0)")->click();
    ASSERT_EQ(status->currentMessage(), "SELECTED TRACK: /music/1.mp3");

    QMenuBar* bar = window.menuBar();
    QAction* fileMenu = bar->actions().value(0);
    ASSERT_TRUE(fileMenu && fileMenu->menu());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu->menu()));
    QTest::keyClick(fileMenu->menu(), Qt::Key_Down);
    ASSERT_NE(fileMenu->menu()->activeAction(), nullptr);
    EXPECT_EQ(status->currentMessage(), "SELECTED TRACK: /music/1.mp3");
    QTest::keyClick(fileMenu->menu(), Qt::Key_Escape);

    // Another item's own tip shows while it is hovered, and the track's line comes back after it.
    QStatusTipEvent tip("Opens a list");
    QCoreApplication::sendEvent(&window, &tip);
    EXPECT_EQ(status->currentMessage(), "Opens a list");
    QStatusTipEvent noTip{QString()};
    QCoreApplication::sendEvent(&window, &noTip);
    EXPECT_EQ(status->currentMessage(), "SELECTED TRACK: /music/1.mp3");

    emit player.endOfStream();
    QCoreApplication::sendEvent(&window, &noTip);
    EXPECT_EQ(status->currentMessage(), "SELECTED TRACK: /music/2.mp3");
}

// No sound output: the bar says so before every status line while it lasts, and when the output comes back only
// that notice goes, whatever else the bar shows then.
TEST_F(PlaybackWiringTest, MissingSoundOutputStandsInTheStatusBarUntilItReturns)
{
    QStatusBar* status = control<QStatusBar>(window, "StatusBar1");
    control<QToolButton>(window, "Picture2(0)")->click();
    player.setOutputFailure("no sound server answers");
    EXPECT_EQ(status->currentMessage(), "NO SOUND OUTPUT: no sound server answers; SELECTED TRACK: /music/1.mp3");
    emit player.endOfStream();
    EXPECT_EQ(status->currentMessage(), "NO SOUND OUTPUT: no sound server answers; SELECTED TRACK: /music/2.mp3");
    QStatusTipEvent noTip{QString()};
    QCoreApplication::sendEvent(&window, &noTip);
    EXPECT_EQ(status->currentMessage(), "NO SOUND OUTPUT: no sound server answers; SELECTED TRACK: /music/2.mp3");
    // Another reason replaces the first.
    player.setOutputFailure("no sound device");
    EXPECT_EQ(status->currentMessage(), "NO SOUND OUTPUT: no sound device; SELECTED TRACK: /music/2.mp3");
    player.setOutputFailure("");
    EXPECT_EQ(status->currentMessage(), "SELECTED TRACK: /music/2.mp3");

    // Over a message of another part of the program, and gone from it again.
    status->showMessage("HELP NOT OPENED: /prog/help.htm (no browser)");
    player.setOutputFailure("no sound server answers");
    EXPECT_EQ(status->currentMessage(),
              "NO SOUND OUTPUT: no sound server answers; HELP NOT OPENED: /prog/help.htm (no browser)");
    player.setOutputFailure("");
    EXPECT_EQ(status->currentMessage(), "HELP NOT OPENED: /prog/help.htm (no browser)");
}

TEST_F(PlaybackWiringTest, NextButtonAndEndOfStreamMoveThroughTheList)
{
    control<QToolButton>(window, "Picture2(0)")->click();
    control<QPushButton>(window, "Command7")->click(); // ">>" stops and moves on at once
    EXPECT_EQ(player.calls, (QStringList{"open", "stop", "open"}));
    EXPECT_EQ(marksOf(model), "xp-");
    emit player.endOfStream();
    EXPECT_EQ(marksOf(model), "xxp");
    emit player.endOfStream(); // Normal, "Stop Playing": the stop ending
    EXPECT_EQ(marksOf(model), "---");
    EXPECT_EQ(wiring.controller().state().currentIndex, 0);
    EXPECT_EQ(player.opened.size(), 3);
}

TEST_F(PlaybackWiringTest, DoubleClickStartsAnEntryAndBackspaceRemovesOne)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    doubleClickEntry(2);
    EXPECT_EQ(player.opened, QStringList{"/music/2.mp3"});
    EXPECT_EQ(wiring.controller().state().currentIndex, 2);

    control<TrackListView>(window, "ListView1")->selectEntry(1);
    QTest::keyClick(control<TrackListView>(window, "ListView1"), Qt::Key_Backspace);
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(wiring.controller().state().currentIndex, 1); // the same track under its lowered index
    EXPECT_EQ(model.entryText(1), "/music/2.mp3");
    EXPECT_EQ(player.calls, QStringList{"open"}); // playback goes on untouched
}

TEST_F(PlaybackWiringTest, Timer2ShowsRemainingTimeProgressAndColour)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Nothing open: the tick changes nothing. The spy, connected after the wiring, counts ticks it has handled.
    QSignalSpy ticks(control<QTimer>(window, "Timer2"), &QTimer::timeout);
    control<QTimer>(window, "Timer2")->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 5000));
    EXPECT_EQ(control<QLabel>(window, "Label13")->text(), "00:00");
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->value(), 0);

    control<QToolButton>(window, "Picture2(0)")->click();
    player.position = 62.5;
    // Remaining 62.5 s; 50 %: green at the intensity, red 2 x 255 - floor(62.5 / 62 x 255) = 253.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QProgressBar>(window, "Gauge1")->value() == 50; }, 5000));
    EXPECT_EQ(control<QLabel>(window, "Label13")->text(), "1:03");
    EXPECT_EQ(control<QLabel>(window, "Label13")->accessibleDescription(), "1:03");
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->palette().color(QPalette::Highlight), QColor(253, 255, 0));
    // The style shades the bar a little, but it is drawn in that colour.
    const QColor drawn = gaugeBarPixel();
    EXPECT_NEAR(drawn.red(), 253, 32);
    EXPECT_NEAR(drawn.green(), 255, 32);
    EXPECT_NEAR(drawn.blue(), 0, 32);

    // The scroll bars recolour only at the gauge's next change.
    control<QTimer>(window, "Timer2")->stop();
    control<QScrollBar>(window, "Hue")->setValue(200);
    control<QScrollBar>(window, "Intence")->setValue(100);
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->palette().color(QPalette::Highlight), QColor(253, 255, 0));
    player.position = 12.4; // 9 %: red I, green floor(12.4 / 62 x 100) = 20
    control<QTimer>(window, "Timer2")->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QProgressBar>(window, "Gauge1")->value() == 9; }, 5000));
    EXPECT_EQ(control<QProgressBar>(window, "Gauge1")->palette().color(QPalette::Highlight), QColor(100, 20, 200));
}

TEST_F(PlaybackWiringTest, SpeedFigureFollowsTheSliderAndTheRateWaitsForReleaseResetOrStart)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control<QToolButton>(window, "Picture2(0)")->click();
    ASSERT_EQ(player.rates, std::vector<double>{1.0});

    // Keyboard: the figure follows, the player does not.
    QTest::keyClick(control<QSlider>(window, "Slider2"), Qt::Key_Right);
    EXPECT_EQ(control<QLabel>(window, "Label10")->text(), "101%");
    EXPECT_EQ(player.rates.size(), 1u);

    // A click that leaves the thumb where it is still hands the value over on release.
    const QPoint thumb = control<QSlider>(window, "Slider2")->rect().center();
    QTest::mouseRelease(control<QSlider>(window, "Slider2"), Qt::LeftButton, {}, thumb);
    ASSERT_EQ(player.rates.size(), 2u);
    EXPECT_DOUBLE_EQ(player.rates.back(), 1.01);

    // The extremes, then Reset, which also works when the value is already 100.
    control<QSlider>(window, "Slider2")->setValue(1);
    EXPECT_EQ(control<QLabel>(window, "Label10")->text(), "1%");
    control<QSlider>(window, "Slider2")->setValue(199);
    EXPECT_EQ(control<QLabel>(window, "Label10")->text(), "199%");
    control<QToolButton>(window, "Picture2(0)")->click(); // a track start takes the speed
    EXPECT_DOUBLE_EQ(player.rates.back(), 1.99);
    control<QPushButton>(window, "Command10")->click();
    EXPECT_EQ(control<QSlider>(window, "Slider2")->value(), 100);
    EXPECT_EQ(control<QLabel>(window, "Label10")->text(), "100%");
    EXPECT_DOUBLE_EQ(player.rates.back(), 1.0);
    player.rates.clear();
    control<QPushButton>(window, "Command10")->click();
    EXPECT_EQ(player.rates, std::vector<double>{1.0});
}

TEST_F(PlaybackWiringTest, OptionGroupsAreReadWhenPlayIsOver)
{
    const char* tips[] = {
        "Stop play back according to the play mode and timed play mode",
        "Repeat but timed play controls will over-ride by stopping play back",
        "Shutdown on completion of play mode and timeed play settings",
        "Repeat but timed play control will shutdown computer",
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(control<QRadioButton>(window, QStringLiteral("Option1(%1)").arg(i))->toolTip(), tips[i]) << i;
    EXPECT_EQ(control<QCheckBox>(window, "Check1")->text(), "FORCE");
    EXPECT_FALSE(control<QCheckBox>(window, "Check1")->isEnabled());

    QTest::mouseClick(control<QRadioButton>(window, "Option1(1)"), Qt::LeftButton, {},
                      QPoint(4, control<QRadioButton>(window, "Option1(1)")->height() / 2));
    QTest::mouseClick(control<QRadioButton>(window, "Option2(1)"), Qt::LeftButton, {},
                      QPoint(4, control<QRadioButton>(window, "Option2(1)")->height() / 2));
    // Single File Play with "Repeat (STOP on timer)": the same entry again.
    control<TrackListView>(window, "ListView1")->selectEntry(2);
    emit control<TrackListView>(window, "ListView1")->entryDoubleClicked();
    emit player.endOfStream();
    EXPECT_EQ(player.opened, (QStringList{"/music/2.mp3", "/music/2.mp3"}));
}

TEST_F(PlaybackWiringTest, ShutdownEndingOpensTheCountDownWithTheGivenRequest)
{
    control<QRadioButton>(window, "Option1(2)")->click(); // "Shutdown Computer"
    control<QToolButton>(window, "Picture2(0)")->click();
    for (int i = 0; i < 3; ++i)
        emit player.endOfStream();
    EXPECT_EQ(marksOf(model), "---");
    ShutdownCountdownWindow* countdown = wiring.shutdownWindow();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_TRUE(control<QTimer>(*countdown, "Timer1")->isActive());

    // Another ending meanwhile keeps the one count-down.
    control<QToolButton>(window, "Picture2(0)")->click();
    for (int i = 0; i < 3; ++i)
        emit player.endOfStream();
    EXPECT_EQ(wiring.shutdownWindow(), countdown);

    // Cancel: the main window is asked for, nothing is requested.
    QTest::keyClick(countdown, Qt::Key_A);
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_EQ(mainShown, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wiring.shutdownWindow() == nullptr; }, 5000));

    // Opened again and left to run out: one request, then the program ends.
    control<QToolButton>(window, "Picture2(0)")->click();
    for (int i = 0; i < 3; ++i)
        emit player.endOfStream();
    countdown = wiring.shutdownWindow();
    ASSERT_NE(countdown, nullptr);
    control<QTimer>(*countdown, "Timer1")->stop();
    for (int tick = 1; tick <= 101; ++tick)
        countdown->tick();
    EXPECT_EQ(shutdown.requests, 1);
    EXPECT_EQ(programEnds, 1);
}

} // namespace
