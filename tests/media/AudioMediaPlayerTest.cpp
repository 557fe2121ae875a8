#include "common/MediaFixtures.h"
#include "ManualPaceClock.h"
#include "PlayerHarness.h"

#include "media/AudioMediaPlayer.h"
#include "lengths/Decoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

bool monotone(const std::vector<double>& v)
{
    return std::is_sorted(v.begin(), v.end());
}

TEST(AudioMediaPlayer, WholeTrackPlaysToTheEndOnceOnTheUiThread)
{
    QElapsedTimer real;
    real.start();
    PlayerHarness h;
    h.open(fixture("tone440-3s.mp3"));
    EXPECT_DOUBLE_EQ(h.player.duration(), 132300.0 / 44100.0);
    EXPECT_TRUE(h.player.isPlaying());
    h.run(2500ms);
    EXPECT_TRUE(h.ends.empty());
    EXPECT_NEAR(h.player.currentPosition(), 2.5, 0.05);
    h.run(1500ms);
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_TRUE(h.onUiThread);
    // Heard to the end: not before 3 s of clock, and at most a couple of steps after.
    EXPECT_GE(h.ends[0], 3.0);
    EXPECT_LE(h.ends[0], 3.0 + 0.05);
    EXPECT_TRUE(monotone(h.positions));
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), h.player.duration());
    EXPECT_FALSE(h.player.isPlaying());
    h.run(1000ms);
    EXPECT_EQ(h.ends.size(), 1u);
    EXPECT_LT(real.elapsed(), 5000);
}

TEST(AudioMediaPlayer, StopBeforeTheEndGivesNoEnd)
{
    PlayerHarness h;
    h.open(fixture("tone440-2s.mp3"));
    h.run(1000ms);
    h.player.stop();
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 0.0);
    h.run(3000ms);
    EXPECT_TRUE(h.ends.empty());
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 0.0);
}

// The end of the old file is already on its way to the UI thread when a new file is opened: it is dropped.
TEST(AudioMediaPlayer, EndOfAReplacedFileIsDropped)
{
    PlayerHarness h;
    h.open(fixture("tone440-2s.mp3"));
    h.run(2200ms, false);
    h.open(fixture("tone440-3s.mp3"));
    h.settle();
    EXPECT_TRUE(h.ends.empty());
    EXPECT_LT(h.player.currentPosition(), 0.05);
    h.run(3100ms);
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_NEAR(h.ends[0], 2.2 + 3.0, 0.05);
}

TEST(AudioMediaPlayer, StopWhileTheEndIsQueuedDropsIt)
{
    PlayerHarness h;
    h.open(fixture("tone440-2s.mp3"));
    h.run(2200ms, false);
    h.player.stop();
    h.settle();
    EXPECT_TRUE(h.ends.empty());
    // Play after stop starts again from the beginning and ends normally.
    h.player.play();
    h.run(2100ms);
    EXPECT_EQ(h.ends.size(), 1u);
}

TEST(AudioMediaPlayer, PauseKeepsThePosition)
{
    PlayerHarness h;
    h.open(fixture("tone440-3s.mp3"));
    h.run(1000ms);
    h.player.pause();
    h.settle();
    const double kept = h.player.currentPosition();
    EXPECT_NEAR(kept, 1.0, 0.05);
    h.run(2000ms);
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), kept);
    h.player.play();
    h.run(1000ms);
    EXPECT_NEAR(h.player.currentPosition(), kept + 1.0, 0.05);
    EXPECT_TRUE(monotone(h.positions));
    h.run(1100ms);
    EXPECT_EQ(h.ends.size(), 1u);
}

TEST(AudioMediaPlayer, RateOneAndAHalfEndsAThreeSecondFileAfterTwoSeconds)
{
    PlayerHarness h;
    h.open(fixture("tone440-3s.mp3"));
    h.player.setRate(1.5); // as a track start does, right after opening
    h.run(1000ms);
    EXPECT_NEAR(h.player.currentPosition(), 1.5, 0.06);
    h.run(1100ms);
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_NEAR(h.ends[0], 2.0, 0.05);
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 3.0);
    EXPECT_TRUE(monotone(h.positions));
}

// Across the whole range the source advances by the rate each second, with no break in the output.
TEST(AudioMediaPlayer, PositionAdvancesAtTheRate)
{
    for (double rate : {0.01, 0.5, 1.0, 1.99}) {
        SCOPED_TRACE(rate);
        PlayerHarness h;
        h.open(fixture("tone440-3s.mp3"));
        h.player.setRate(rate);
        h.run(1000ms);
        EXPECT_NEAR(h.player.currentPosition(), rate, 0.05);
        EXPECT_TRUE(monotone(h.positions));
    }
}

// A change of speed mid-track is heard at once and the position carries on from where it was.
TEST(AudioMediaPlayer, RateChangeMidTrackTakesEffectAtOnce)
{
    PlayerHarness h;
    h.open(fixture("tone440-3s.mp3"));
    h.run(1000ms);
    const double before = h.player.currentPosition();
    h.player.setRate(0.5);
    h.settle();
    EXPECT_NEAR(h.player.currentPosition(), before, 0.01);
    h.run(1000ms);
    EXPECT_NEAR(h.player.currentPosition(), before + 0.5, 0.06);
    h.player.setRate(1.99);
    h.run(500ms);
    EXPECT_NEAR(h.player.currentPosition(), before + 0.5 + 0.995, 0.06);
    EXPECT_TRUE(monotone(h.positions));
    h.run(1000ms);
    ASSERT_EQ(h.ends.size(), 1u);
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 3.0);
}

TEST(AudioMediaPlayer, SeekMovesThePosition)
{
    PlayerHarness h;
    h.open(fixture("tone440-3s.mp3"));
    h.run(500ms);
    h.player.seek(2.0);
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 2.0);
    h.settle();
    h.run(500ms);
    EXPECT_NEAR(h.player.currentPosition(), 2.5, 0.05);
    h.run(600ms);
    EXPECT_EQ(h.ends.size(), 1u);
}

TEST(AudioMediaPlayer, FilesThatCannotPlayLeaveItClosed)
{
    for (const QString& path : {fixture("notaudio.mp3"), fixture("empty.mp3"), fixture("folder.mp3"),
                                fixture("headeronly.wav"), QStringLiteral("/nonexistent/file.mp3")}) {
        SCOPED_TRACE(path.toStdString());
        PlayerHarness h;
        h.open(fixture("tone440-2s.mp3"));
        EXPECT_TRUE(h.player.isOpen());
        h.run(500ms);
        QSignalSpy answers(&h.player, &MediaPlayer::fileOpened);
        h.player.setFileName(path); // also ends what was playing, without an end
        EXPECT_FALSE(h.player.isOpen());
        h.settle();
        ASSERT_EQ(answers.count(), 1);
        EXPECT_FALSE(answers.at(0).at(0).toBool());
        EXPECT_EQ(h.player.duration(), 0.0);
        EXPECT_FALSE(h.player.isPlaying());
        h.player.play();
        h.player.setRate(1.5);
        h.player.pause();
        h.run(2500ms);
        EXPECT_EQ(h.player.currentPosition(), 0.0);
        EXPECT_TRUE(h.ends.empty());
    }
}

// The caller never opens a file: setFileName returns while the file is still being opened on another thread,
// the transport can be used meanwhile, and the answer comes once, through fileOpened; none comes after Stop.
TEST(AudioMediaPlayer, OpensTheFileAwayFromTheCallerAndAnswersOnce)
{
    struct Gate {
        std::mutex mutex;
        std::condition_variable cv;
        bool open = false;
        std::thread::id openedOn;
    };
    for (const bool stopMeanwhile : {false, true}) {
        SCOPED_TRACE(stopMeanwhile ? "stopped while opening" : "opened");
        auto gate = std::make_shared<Gate>();
        media::ManualPaceClock clock;
        AudioMediaPlayer player({.soundDevice = false, .clock = &clock, .opener = [gate](const std::string& path) {
                                     std::unique_lock lock(gate->mutex);
                                     gate->openedOn = std::this_thread::get_id();
                                     gate->cv.wait(lock, [&] { return gate->open; });
                                     return media::openDecoder(path);
                                 }});
        QSignalSpy answers(&player, &MediaPlayer::fileOpened);
        player.setFileName(fixture("tone440-2s.mp3"));
        EXPECT_TRUE(player.isOpening());
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.currentPosition(), 0.0);
        if (stopMeanwhile)
            player.stop();
        {
            std::lock_guard lock(gate->mutex);
            gate->open = true;
        }
        gate->cv.notify_all();
        clock.settle();
        QCoreApplication::processEvents();
        EXPECT_NE(gate->openedOn, std::this_thread::get_id());
        if (stopMeanwhile) {
            EXPECT_EQ(answers.count(), 0);
            EXPECT_FALSE(player.isPlaying());
            continue;
        }
        ASSERT_EQ(answers.count(), 1);
        EXPECT_TRUE(answers.at(0).at(0).toBool());
        EXPECT_DOUBLE_EQ(player.duration(), 2.0);
        EXPECT_TRUE(player.isPlaying());
    }
}

// With no sound device to be had, the silent sink takes over and the track still plays to its end.
TEST(AudioMediaPlayer, FallsBackToTheSilentSinkWithoutADevice)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        media::ManualPaceClock clock;
        AudioMediaPlayer player({.soundDevice = true, .clock = &clock});
        int ends = 0;
        QObject::connect(&player, &MediaPlayer::endOfStream, [&] { ++ends; });
        player.setFileName(fixture("tone440-2s.mp3"));
        for (int i = 0; i < 110; ++i) {
            clock.advance(kPlayerStep);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(ends, 1);
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

// The real output path through SDL (the dummy driver in tests): the end comes once, after the audio has played.
TEST(AudioMediaPlayer, PlaysThroughTheSoundDeviceInRealTime)
{
    AudioMediaPlayer player;
    int ends = 0;
    QObject::connect(&player, &MediaPlayer::endOfStream, [&] { ++ends; });
    QElapsedTimer timer;
    timer.start();
    player.setFileName(fixture("tone440-2s.mp3"));
    player.setRate(1.5);
    double last = 0.0;
    bool monotonePosition = true;
    qint64 started = -1; // when the position first moves: the device has started
    while (ends == 0 && timer.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double p = player.currentPosition();
        monotonePosition = monotonePosition && p >= last;
        if (p > 0.0 && started < 0)
            started = timer.elapsed();
        last = p;
    }
    const qint64 took = timer.elapsed() - started;
    ASSERT_EQ(ends, 1);
    EXPECT_GE(took, 1333 - 100);
    EXPECT_LE(took, 1333 + 1000);
    EXPECT_TRUE(monotonePosition);
    EXPECT_DOUBLE_EQ(player.currentPosition(), 2.0);
}

// The owner names the next file when asked and, at the end, opens it as a track start does: the file goes
// on from the join with no second start, its length is the open one from the end on, and the joined file asks
// for its own successor. An owner that goes on to nothing (the play ended) leaves the joined file stopped.
TEST(AudioMediaPlayer, NamedNextFileJoinsAtTheEnd)
{
    for (const bool goesOn : {true, false}) {
        SCOPED_TRACE(goesOn ? "owner goes on" : "owner ends the play");
        PlayerHarness h;
        const QString second = fixture("pcm16.wav");
        int asked = 0;
        QObject::connect(&h.player, &MediaPlayer::nextFileWanted, [&] {
            ++asked;
            if (asked == 1)
                h.player.setNextFileName(second, 1.0);
        });
        QObject::connect(&h.player, &MediaPlayer::endOfStream, [&] {
            if (goesOn && h.ends.size() == 1)
                h.player.setFileName(second);
        });
        h.open(fixture("tone440-2s.mp3"));
        h.run(2100ms);
        ASSERT_EQ(h.ends.size(), 1u);
        EXPECT_NEAR(h.ends[0], 2.0, 0.045);
        EXPECT_EQ(h.player.isPlaying(), goesOn);
        if (!goesOn) {
            h.run(4000ms);
            EXPECT_EQ(h.ends.size(), 1u);
            continue;
        }
        EXPECT_DOUBLE_EQ(h.player.duration(), 132305.0 / 44100.0);
        EXPECT_NEAR(h.player.currentPosition(), 0.1, 0.05);
        h.run(3000ms);
        ASSERT_EQ(h.ends.size(), 2u);
        EXPECT_NEAR(h.ends[1], 2.0 + 132305.0 / 44100.0, 0.045);
        EXPECT_EQ(asked, 2); // the joined file asked for its own successor
    }
}

// Stop (as ">>" does) while the end of a joined file is still on its way: that end is dropped and the file
// that had already joined does not play on.
TEST(AudioMediaPlayer, StopDuringAJoinDropsItsEnd)
{
    PlayerHarness h;
    QObject::connect(&h.player, &MediaPlayer::nextFileWanted,
                     [&] { h.player.setNextFileName(fixture("tone440-3s.mp3"), 1.0); });
    h.open(fixture("tone440-2s.mp3"));
    h.run(1900ms);
    h.run(300ms, false);
    h.player.stop();
    h.settle();
    EXPECT_TRUE(h.ends.empty());
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 0.0);
    EXPECT_FALSE(h.player.isPlaying());
    h.run(4000ms);
    EXPECT_TRUE(h.ends.empty());
    EXPECT_DOUBLE_EQ(h.player.currentPosition(), 0.0);
}

} // namespace
