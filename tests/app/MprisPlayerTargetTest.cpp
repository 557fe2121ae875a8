// The bus's player over the main window's real playback parts: the controller, the track list, a silent audible
// player on real files and the speed slider.
#include "app/wiring/MprisPlayerTarget.h"

#include "MprisTestSupport.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowParts.h"
#include "app/mainwindow/panels/PlaySpeedPanel.h"
#include "app/wiring/PlaybackWiring.h"
#include "common/FakeShutdownRequest.h"
#include "media/AudioMediaPlayer.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using mpris::PlaybackStatus;

AudioMediaPlayer::Options silentPlayer()
{
    AudioMediaPlayer::Options options;
    options.soundDevice = false;
    return options;
}

// Members are built in the order they stand and destroyed in reverse, so the order matters: the
// wiring holds on to the window, list, player and random source above it, and the target's
// callbacks write to `hooks`. A test acts on the target or directly on the controller, then reads
// the outcome from the real parts.
class MprisPlayerTargetTest : public ::testing::Test {
protected:
    TrackListModel model;
    AudioMediaPlayer player{silentPlayer()};
    FakeShutdownRequest shutdown;
    // The fixed seed gives the same random sequence on every run.
    std::mt19937 random{5};
    MainWindow window{nullptr};
    PlaybackWiring wiring{playbackControls(window), model, player, random, shutdown, {[] {}, [] {}}};
    QStringList hooks;
    // The three callbacks only log a line of text, so a test can check which were called, with
    // what and in which order.
    MprisPlayerTarget target{{[this](const QString& token) { hooks << "raise " + token; }, [this] { hooks << "quit"; },
                              [this](const QStringList& names) { hooks << "open " + names.join(" + "); }}};
    const QStringList files{QStringLiteral(QUORVANE_FIXTURES "/pcm16.wav"),
                            QStringLiteral(QUORVANE_FIXTURES "/cbr.mp3"),
                            QStringLiteral(QUORVANE_FIXTURES "/tone440-2s.mp3")};

    void SetUp() override
    {
        window.trackListView().setTrackList(&model);
        model.addEntries(files);
        target.attach({wiring.controller(), model, player, window.playSpeed()});
    }

    const PlaybackState& state() { return wiring.controller().state(); }

    // The player opens files on its own thread: its answer finishes a track start.
    void answered()
    {
        // A wait that fails is recorded, but the test goes on, since EXPECT does not end it.
        EXPECT_TRUE(waitUntil([&] { return !player.isOpening(); }));
    }
};

TEST_F(MprisPlayerTargetTest, StatusAndCurrentTrackFollowTheTransport)
{
    // Each row is the state after its action, and the rows build on one another: "previous" comes
    // back to entry 2 only because the "next" before it went on to 3.
    struct Step {
        const char* action;
        PlaybackStatus status;
        int entry; // 0: none current
        bool canGoPrevious;
    };
    // "start" matches no branch below, so its row checks the target as attached, before any
    // command.
    const Step steps[] = {
        {"start", PlaybackStatus::Stopped, 0, false},   {"play", PlaybackStatus::Playing, 1, false},
        {"next", PlaybackStatus::Playing, 2, true},     {"pause", PlaybackStatus::Paused, 2, true},
        {"play", PlaybackStatus::Playing, 2, true},     {"next", PlaybackStatus::Playing, 3, true},
        {"previous", PlaybackStatus::Playing, 2, true}, {"stop", PlaybackStatus::Stopped, 2, true},
    };
    for (const Step& s : steps) {
        const QString action = QString::fromLatin1(s.action);
        if (action == "play")
            target.play();
        else if (action == "pause")
            target.pause();
        else if (action == "next")
            target.next();
        else if (action == "previous")
            target.previous();
        else if (action == "stop")
            target.stop();
        answered();
        EXPECT_EQ(target.status(), s.status) << s.action;
        EXPECT_EQ(target.canGoPrevious(), s.canGoPrevious) << s.action;
        const auto track = target.currentTrack();
        // ASSERT ends the test at a mismatch, so the block below never runs for a row with entry
        // 0, which would index `files` at -1.
        ASSERT_EQ(track.has_value(), s.entry != 0) << s.action;
        if (track) {
            EXPECT_EQ(track->entry, s.entry) << s.action;
            // Entries count from 1 and `files` from 0: entry 3 is files[2].
            EXPECT_EQ(track->path, files[s.entry - 1]) << s.action;
            EXPECT_GT(track->lengthSeconds, 1.5) << s.action;
        }
    }
    // Previous marked the entry it left played, as a double-click on another entry does.
    EXPECT_EQ(model.mark(3), MarkPlayed);
    EXPECT_TRUE(target.canPlay());
}

TEST_F(MprisPlayerTargetTest, PreviousOnTheFirstEntryDoesNothing)
{
    target.play();
    // Unless entry 1 is current, the checks after previous() would prove nothing.
    ASSERT_EQ(state().currentIndex, 1);
    target.previous();
    EXPECT_EQ(state().currentIndex, 1);
    EXPECT_EQ(state().lastIndex, 0);
}

TEST_F(MprisPlayerTargetTest, RateMovesTheSpeedSliderAndVolumeAndSeekReachThePlayer)
{
    // The slider holds whole hundredths: 1.234 becomes 123 and reads back as 1.23, so the rate
    // read can differ from the one written.
    target.setRate(1.234);
    EXPECT_EQ(window.playSpeed().speed(), 123);
    EXPECT_DOUBLE_EQ(target.rate(), 1.23);
    EXPECT_DOUBLE_EQ(target.minimumRate(), 0.01);
    EXPECT_DOUBLE_EQ(target.maximumRate(), 1.99);

    target.setVolume(0.25);
    EXPECT_DOUBLE_EQ(player.volume(), 0.25);
    EXPECT_DOUBLE_EQ(target.volume(), 0.25);

    target.play();
    // The file may still be opening here, as nothing waits after play(); the seek must take effect
    // all the same.
    target.seek(2.0);
    // The position is polled, and 1.9 leaves room for landing slightly short of 2.0.
    EXPECT_TRUE(waitUntil([&] { return target.position() >= 1.9; })) << target.position();
}

TEST_F(MprisPlayerTargetTest, ChangesAreReportedWhileAttached)
{
    QSignalSpy changed(&target, &mpris::Target::changed);
    // Counts the reports of one action, including those that come while the player is still
    // opening a file.
    const auto reportsOf = [&](const std::function<void()>& action) {
        changed.clear();
        action();
        answered();
        return changed.count();
    };
    // One action may report several times, so only "more than none" is asked; detaching must
    // report exactly once.
    EXPECT_GT(reportsOf([&] { target.play(); }), 0);
    EXPECT_GT(reportsOf([&] { target.pause(); }), 0);
    EXPECT_GT(reportsOf([&] { window.playSpeed().setSpeed(150); }), 0);
    EXPECT_GT(reportsOf([&] { model.addEntry("/music/more.mp3"); }), 0);

    // Detached, the program's state is no longer the bus's: nothing current, nothing to play, no reports.
    EXPECT_EQ(reportsOf([&] { target.detach(); }), 1);
    EXPECT_EQ(target.status(), PlaybackStatus::Stopped);
    EXPECT_FALSE(target.currentTrack().has_value());
    EXPECT_FALSE(target.canPlay());
    // The slider still stands at 150, yet the rate reads 1.0 once detached.
    EXPECT_DOUBLE_EQ(target.rate(), 1.0);
    // The controller itself still works; only its reports no longer reach the bus.
    EXPECT_EQ(reportsOf([&] { wiring.controller().play(); }), 0);
    target.play(); // ignored
    EXPECT_EQ(state().currentIndex, 1);
}

TEST_F(MprisPlayerTargetTest, OpenIsPassedOnAfterTheBusCallReturns)
{
    // The list is the main window's business; the hook runs once the call's answer can have gone out.
    target.play();
    target.open({"/music/new.m3u", "/music/b.mp3"});
    // Still empty: the open waits for the event loop, which processEvents() runs below.
    EXPECT_EQ(hooks, QStringList{});
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks, QStringList{"open /music/new.m3u + /music/b.mp3"});
    // The target adds nothing to the list itself, so the three entries from SetUp remain.
    EXPECT_EQ(model.count(), 3);

    // Detached, the argument is passed on all the same, and so are raise and quit.
    target.detach();
    hooks.clear();
    target.open({"/music/other.mp3"});
    target.raise("token-1");
    target.quit();
    QCoreApplication::processEvents();
    // Raise and quit come first although open was called before them, because only open waits for
    // the event loop.
    EXPECT_EQ(hooks, (QStringList{"raise token-1", "quit", "open /music/other.mp3"}));
}

TEST_F(MprisPlayerTargetTest, APlayerThatGoesDetachesItself)
{
    // On the heap, so that the test can destroy this player while the target is attached to it.
    auto gone = std::make_unique<AudioMediaPlayer>(silentPlayer());
    // Replaces the attachment made in SetUp without a detach() in between; the wiring keeps the
    // fixture's own player.
    target.attach({wiring.controller(), model, *gone, window.playSpeed()});
    ASSERT_TRUE(target.isAttached());
    gone.reset();
    EXPECT_FALSE(target.isAttached());
    // Asking for the status must no longer touch the destroyed player.
    EXPECT_EQ(target.status(), PlaybackStatus::Stopped);
}

} // namespace
