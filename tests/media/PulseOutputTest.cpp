// The PulseAudio output without a server: the buffer it asks for, its estimate of what the server still holds,
// the choice between it and SDL, and a missing server refused at once. The e2e tests play through a real one.
#include "media/PlayoutEstimate.h"
#include "media/PulseAudioSink.h"
#include "media/SendWindow.h"
#include "media/SoundOutputChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using media::AudioFormat;
using media::PlayoutEstimate;
using media::PulseAudioSink;
using media::SendWindow;

TEST(PulseBufferPlan, QueuesASecondAndFewFramesInTheDeviceForAnyFormat)
{
    for (const AudioFormat format : {AudioFormat{8000, 1}, AudioFormat{11025, 2}, AudioFormat{22050, 2},
                                     AudioFormat{44100, 2}, AudioFormat{48000, 2}, AudioFormat{96000, 6}}) {
        SCOPED_TRACE(testing::Message() << format.sampleRate << " Hz, " << format.channels << " channels");
        const std::uint32_t frame = static_cast<std::uint32_t>(format.channels) * sizeof(float);
        const auto plan = PulseAudioSink::bufferPlan(format);
        // The server rounds anything else down to whole frames, and a second is what outlasts a busy machine.
        EXPECT_EQ(plan.tlength % frame, 0u);
        EXPECT_EQ(plan.minreq % frame, 0u);
        EXPECT_EQ(plan.prebuf % frame, 0u);
        EXPECT_EQ(plan.tlength / frame, static_cast<std::uint32_t>(format.sampleRate));
        // What the device holds cannot be taken back: Pause and Stop must be heard within 100 ms.
        EXPECT_GT(plan.minreq, 0u);
        EXPECT_LE(plan.minreq / frame, static_cast<std::uint32_t>(format.sampleRate) / 10);
        // Above this the server lowers prebuf itself; a play that ran dry must start again after a little.
        EXPECT_LE(plan.prebuf, plan.tlength + frame - plan.minreq);
        EXPECT_LE(plan.prebuf / frame, static_cast<std::uint32_t>(format.sampleRate) / 10);
    }
}

TEST(PlayoutEstimate, RunsOnFromTheLastReportButNotPastAStalledServerOrWhatWasWritten)
{
    PlayoutEstimate e(1000, 300ms); // 1000 frames a second
    e.wrote(2000);
    EXPECT_EQ(e.queuedAt(5s), 2000) << "nothing plays before the server says it does";
    e.report(100, 10s, true);
    EXPECT_EQ(e.queuedAt(10s), 1900);
    EXPECT_EQ(e.queuedAt(10s + 200ms), 1700);
    EXPECT_EQ(e.queuedAt(10s + 5s), 1600) << "a server that stopped reporting is not taken to play on";
    e.report(1900, 12s, true);
    EXPECT_EQ(e.queuedAt(12s + 250ms), 0) << "never more played than written";
    e.wrote(1000);
    e.report(2000, 13s, true);
    e.taken(2100);
    EXPECT_EQ(e.queuedAt(13s + 250ms), 900) << "nor more than the server had taken from its queue";

}

TEST(PlayoutEstimate, KeepsItsCountWhileHaltedAndAfterAFlush)
{
    PlayoutEstimate e(1000, 300ms);
    e.wrote(1000);
    e.report(0, 1s, true);
    e.setRunning(false, 1s + 100ms);
    EXPECT_EQ(e.queuedAt(9s), 900);
    e.setRunning(true, 9s);
    EXPECT_EQ(e.queuedAt(9s + 100ms), 800) << "paused time is not counted as played";
    e.setWritten(150); // the server kept what its device held
    EXPECT_EQ(e.queuedAt(9s + 100ms), 0);
    e.wrote(500);
    EXPECT_EQ(e.queuedAt(9s + 100ms), 450);
}

TEST(SendWindow, OnlyAnAnswerToAQuestionAskedAfterTheAudioMakesRoomForMore)
{
    SendWindow w(1000);
    EXPECT_EQ(w.room(), 1000);
    w.handed(600);
    w.asked();
    w.handed(300);
    EXPECT_EQ(w.room(), 100) << "nothing taken before an answer";
    w.answered();
    EXPECT_EQ(w.room(), 700) << "the answer tells of the 600 before its question, not the 300 after it";
    w.handed(900);
    EXPECT_EQ(w.room(), 0) << "never below nothing";
    w.answered();
    EXPECT_EQ(w.room(), 0) << "an answer counts once";
    w.asked();
    w.answered();
    EXPECT_EQ(w.room(), 1000);
}

TEST(SoundOutputChoice, PulseFirstUnlessTheSettingNamesOne)
{
    struct Case {
        const char* setting;
        bool pulse;
        bool sdl;
    };
    for (const Case c : {Case{"", true, true}, Case{"auto", true, true}, Case{"pulse", true, false},
                         Case{"sdl", false, true}, Case{"SDL2?", true, true}}) {
        const auto choice = media::soundOutputChoice(c.setting);
        EXPECT_EQ(choice.tryPulse, c.pulse) << c.setting;
        EXPECT_EQ(choice.trySdl, c.sdl) << c.setting;
    }
}

TEST(PulseAudioSink, NoServerIsRefusedAtOnceAndNoneIsStarted)
{
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/quorvane-test/native");
    const auto start = std::chrono::steady_clock::now();
    {
        PulseAudioSink sink;
        EXPECT_FALSE(sink.available());
        EXPECT_FALSE(sink.open(AudioFormat{44100, 2}));
        EXPECT_EQ(sink.write(std::vector<float>(512, 0.0f)), 0u);
        EXPECT_EQ(sink.queuedFrames(), 0u);
        sink.flush();
        sink.pause(false);
        sink.setVolume(0.5f);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, PulseAudioSink::kConnectWait);
    if (saved.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", saved);
}

} // namespace
