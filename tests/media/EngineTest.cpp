#include "common/MediaFixtures.h"
#include "ManualPaceClock.h"

#include "media/ClockSink.h"
#include "media/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr media::AudioFormat kOut{44100, 2};

std::unique_ptr<media::Decoder> decoderFor(const char* name)
{
    return media::openDecoder(QFile::encodeName(fixture(name)).toStdString());
}

double seconds(const media::PaceClock& clock)
{
    return std::chrono::duration<double>(clock.now()).count();
}

// A sink that takes only a few frames per write, as a device with little room would: the engine must keep
// what was refused and offer it again, in order and with its source time, and ask for the drain only after it.
class StingySink final : public media::AudioSink {
public:
    explicit StingySink(const media::PaceClock& clock) : m_inner(clock) {}
    bool open(const media::AudioFormat& format) override
    {
        m_channels = format.channels;
        return m_inner.open(format);
    }
    std::size_t write(std::span<const float> frames) override
    {
        const std::size_t n = std::min<std::size_t>(frames.size() / m_channels, 300);
        const std::size_t got = m_inner.write(frames.first(n * m_channels));
        m_written += got;
        return got;
    }
    std::size_t queuedFrames() const override { return m_inner.queuedFrames(); }
    std::size_t targetFrames() const override { return m_inner.targetFrames(); }
    void close() override { m_inner.close(); }
    void pause(bool paused) override { m_inner.pause(paused); }
    std::size_t flush() override { return m_inner.flush(); }
    void drain() override
    {
        ++m_drains;
        m_writtenAtDrain = m_written.load();
    }
    std::atomic<std::size_t> m_written{0};
    std::atomic<int> m_drains{0};
    std::atomic<std::size_t> m_writtenAtDrain{0};

private:
    media::ClockSink m_inner;
    std::size_t m_channels = 1;
};

TEST(Engine, PartialWritesLoseNothing)
{
    media::ManualPaceClock clock;
    StingySink sink(clock);
    std::atomic<int> ends{0};
    media::Engine engine(kOut, nullptr, sink, clock, [&](const media::Engine::Event& e) {
        EXPECT_EQ(e.generation, 7u);
        if (e.kind == media::Engine::EventKind::Ended)
            ++ends;
    });
    auto decoder = media::openDecoder(QFile::encodeName(fixture("tone440-3s.mp3")).toStdString());
    ASSERT_NE(decoder, nullptr);
    engine.setRate(1.5);
    engine.open(std::move(decoder), 7, true);
    double last = 0.0;
    bool monotone = true;
    int steps = 0;
    for (; steps < 150 && ends == 0; ++steps) {
        clock.advance(20ms);
        const double p = engine.position();
        monotone = monotone && p >= last;
        last = p;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(steps * 0.02, 2.0, 0.05);
    EXPECT_TRUE(monotone);
    EXPECT_DOUBLE_EQ(engine.position(), 3.0);
    EXPECT_NEAR(static_cast<double>(sink.m_written), 132300 / 1.5, 2.0);
    EXPECT_EQ(sink.m_drains, 1);
    EXPECT_EQ(sink.m_writtenAtDrain, sink.m_written);
}

// The owner's handler may call back into the engine, as a UI that reads the position on the end does. The
// question goes to another thread with a bound, so a lock still held shows as a failure, not a hang.
TEST(Engine, EndIsReportedWithNoLockHeld)
{
    media::ManualPaceClock clock;
    media::ClockSink sink(clock);
    std::atomic<int> ends{0};
    std::atomic<bool> answered{false};
    std::future<double> positionAtEnd;
    std::thread asker;
    std::unique_ptr<media::Engine> engine;
    engine = std::make_unique<media::Engine>(kOut, nullptr, sink, clock, [&](const media::Engine::Event& e) {
        if (e.kind != media::Engine::EventKind::Ended)
            return;
        ++ends;
        std::promise<double> promise;
        positionAtEnd = promise.get_future();
        asker =
            std::thread([&engine, promise = std::move(promise)]() mutable { promise.set_value(engine->position()); });
        answered = positionAtEnd.wait_for(2s) == std::future_status::ready;
    });
    auto decoder = media::openDecoder(QFile::encodeName(fixture("tone440-2s.mp3")).toStdString());
    ASSERT_NE(decoder, nullptr);
    engine->open(std::move(decoder), 1, true);
    for (int steps = 0; steps < 150 && ends == 0; ++steps)
        clock.advance(20ms);
    ASSERT_EQ(ends, 1);
    asker.join(); // answers once the handler has returned, whatever it held
    EXPECT_TRUE(answered);
    EXPECT_DOUBLE_EQ(positionAtEnd.get(), 2.0);
}

} // namespace

namespace {

// A clock-paced sink that keeps a log of what the engine did to it, can be told it was lost or that it does
// not open, and notes every time it was seen running dry while playing.
class LoggingSink final : public media::AudioSink {
public:
    explicit LoggingSink(const media::PaceClock& clock, std::chrono::milliseconds buffer = 100ms)
        : m_clock(clock), m_inner(clock, buffer)
    {
    }
    bool open(const media::AudioFormat& format) override
    {
        std::lock_guard lock(m_mutex);
        if (refuseOpen)
            return false;
        m_log.push_back("open");
        m_open = true;
        m_paused = true;
        return m_inner.open(format);
    }
    void close() override
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back("close");
        m_open = false;
        m_inner.close();
    }
    bool lost() const override { return lostNow; }
    std::string openFailure() const override { return refuseOpen ? "no sound server answers" : ""; }
    std::size_t write(std::span<const float> frames) override
    {
        const std::size_t n = m_inner.write(frames);
        std::lock_guard lock(m_mutex);
        // Only writes before a start are logged: they show the sink is filled before it plays.
        if (n > 0 && m_paused && (m_log.empty() || m_log.back() != "write"))
            m_log.push_back("write");
        m_written += n;
        return n;
    }
    std::size_t queuedFrames() const override
    {
        const std::size_t n = m_inner.queuedFrames();
        std::lock_guard lock(m_mutex);
        if (n == 0 && !m_paused && m_written > 0)
            m_dry.push_back(seconds(m_clock));
        return n;
    }
    std::size_t targetFrames() const override { return m_inner.targetFrames(); }
    void pause(bool paused) override
    {
        m_inner.pause(paused);
        std::lock_guard lock(m_mutex);
        if (m_paused != paused)
            m_log.push_back(paused ? "pause" : "start");
        m_paused = paused;
    }
    std::size_t flush() override
    {
        const std::size_t dropped = m_inner.flush();
        std::lock_guard lock(m_mutex);
        m_written -= dropped;
        return dropped;
    }
    void setVolume(float volume) override
    {
        std::lock_guard lock(m_mutex);
        m_volume = volume;
        m_volumeThread = std::this_thread::get_id();
    }

    std::vector<std::string> log() const
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    std::vector<double> dry() const
    {
        std::lock_guard lock(m_mutex);
        return m_dry;
    }
    bool isOpen() const
    {
        std::lock_guard lock(m_mutex);
        return m_open;
    }
    // Frames written and not dropped by a flush: all that is heard once the sink has played out.
    std::size_t heard() const
    {
        std::lock_guard lock(m_mutex);
        return m_written;
    }

    // The last volume set, and the thread that set it.
    std::pair<float, std::thread::id> volume() const
    {
        std::lock_guard lock(m_mutex);
        return {m_volume, m_volumeThread};
    }

    std::atomic<bool> refuseOpen{false};
    std::atomic<bool> lostNow{false};

private:
    const media::PaceClock& m_clock;
    media::ClockSink m_inner;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    mutable std::vector<double> m_dry;
    std::size_t m_written = 0;
    bool m_open = false;
    bool m_paused = true;
    float m_volume = 1.0f;
    std::thread::id m_volumeThread;
};

struct EventLog {
    std::mutex mutex;
    std::vector<std::pair<media::Engine::Event, double>> events;
    void add(const media::Engine::Event& e, double at)
    {
        std::lock_guard lock(mutex);
        events.emplace_back(e, at);
    }
    std::vector<std::pair<media::Engine::Event, double>> of(media::Engine::EventKind kind)
    {
        std::lock_guard lock(mutex);
        std::vector<std::pair<media::Engine::Event, double>> out;
        for (const auto& e : events)
            if (e.first.kind == kind)
                out.push_back(e);
        return out;
    }
    std::vector<std::pair<media::Engine::Event, double>> ends() { return of(media::Engine::EventKind::Ended); }
};

struct JoinCase {
    const char* first;
    double firstSeconds;
    const char* second;
    double secondSeconds;
    double rate;
};

// The second file follows the first in the stream: the sink never runs dry before the very end, the join is
// reported when it is heard, and the last end comes after the two lengths together, not a period later.
TEST(Engine, QueuedNextFileJoinsWithNoGap)
{
    const JoinCase cases[] = {
        {"tone440-2s.mp3", 2.0, "pcm16.wav", 132305 / 44100.0, 1.0},
        {"stereo48.mp3", 96017 / 48000.0, "mono22.mp3", 2.5, 1.0},
        {"tone440-2s.mp3", 2.0, "mono8k.wav", 24001 / 8000.0, 1.5},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + " at " + std::to_string(c.rate));
        media::ManualPaceClock clock;
        LoggingSink sink(clock);
        EventLog log;
        std::unique_ptr<media::Engine> engine;
        engine = std::make_unique<media::Engine>(kOut, nullptr, sink, clock, [&](const media::Engine::Event& e) {
            log.add(e, seconds(clock));
            if (e.kind == media::Engine::EventKind::NextWanted && e.generation == 1)
                engine->queueNext(decoderFor(c.second), 1, 2, c.rate);
        });
        engine->setRate(c.rate);
        engine->open(decoderFor(c.first), 1, true);
        const double join = c.firstSeconds / c.rate;
        const double end = (c.firstSeconds + c.secondSeconds) / c.rate;
        double afterJoin = -1.0;
        for (int step = 0; step < 400 && log.ends().size() < 2; ++step) {
            clock.advance(20ms);
            if (afterJoin < 0 && log.ends().size() == 1)
                afterJoin = engine->position();
        }
        const auto ends = log.ends();
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_TRUE(ends[0].first.joined);
        EXPECT_EQ(ends[0].first.generation, 1u);
        EXPECT_EQ(ends[0].first.nextGeneration, 2u);
        EXPECT_NEAR(ends[0].second, join, 0.045);
        EXPECT_LT(afterJoin, 0.1 * c.rate);
        EXPECT_FALSE(ends[1].first.joined);
        EXPECT_EQ(ends[1].first.generation, 2u);
        EXPECT_NEAR(ends[1].second, end, 0.045);
        for (double t : sink.dry())
            EXPECT_GE(t, end - 0.03) << "ran dry at " << t;
    }
}

// A later answer replaces the file named before until the join is heard, even once that file is in the stream:
// not one frame of it is heard, and what is named instead joins in its place, at the speed it was named with.
TEST(Engine, LaterAnswerReplacesTheJoinBeforeItIsHeard)
{
    const struct {
        const char* name;
        const char* replacement; // null: none
        double rate;
        double replacementFrames; // at 44.1 kHz and normal speed
        double firstRate = 1.0;   // the speed the file taken back was named with
    } cases[] = {
        {"none", nullptr, 1.0, 0.0},
        {"another file", "mono8k.wav", 1.0, 24001 * 44100 / 8000.0},
        {"the same file at half speed", "pcm16.wav", 0.5, 132305.0},
        // The file playing goes on at its own speed, not at the one of the file taken back.
        {"none, after a file named at half speed", nullptr, 1.0, 0.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        media::ManualPaceClock clock;
        LoggingSink sink(clock, 500ms); // as much as the device ring holds
        EventLog log;
        std::unique_ptr<media::Engine> engine;
        engine = std::make_unique<media::Engine>(kOut, nullptr, sink, clock, [&](const media::Engine::Event& e) {
            log.add(e, seconds(clock));
            if (e.kind == media::Engine::EventKind::NextWanted && e.generation == 1)
                engine->queueNext(decoderFor("pcm16.wav"), 1, 2, c.firstRate);
        });
        engine->open(decoderFor("tone440-2s.mp3"), 1, true);
        for (int step = 0; step < 85; ++step) // to 1.7 s: the first file is all in the stream, the next one too
            clock.advance(20ms);
        engine->queueNext(c.replacement ? decoderFor(c.replacement) : nullptr, 1, 3, c.rate);
        for (int step = 0; step < 600 && log.ends().size() < (c.replacement ? 2u : 1u); ++step)
            clock.advance(20ms);
        clock.advance(200ms);

        const auto ends = log.ends();
        ASSERT_EQ(ends.size(), c.replacement ? 2u : 1u);
        EXPECT_NEAR(ends[0].second, 2.0, 0.045);
        EXPECT_EQ(ends[0].first.joined, c.replacement != nullptr);
        const double expected = 88200.0 + c.replacementFrames / c.rate;
        EXPECT_NEAR(static_cast<double>(sink.heard()), expected, c.rate == 1.0 ? 3.0 : 0.002 * expected);
        if (c.replacement) {
            EXPECT_EQ(ends[0].first.nextGeneration, 3u);
            EXPECT_NEAR(ends[1].second, 2.0 + c.replacementFrames / c.rate / 44100.0, 0.045);
        }
    }
}

// Output is sized in time: a 5 s file at 8 Hz plays in 5 s, on the clock sink too.
TEST(Engine, EightHertzFileEndsOnTime)
{
    media::ManualPaceClock clock;
    media::ClockSink sink(clock);
    EventLog log;
    media::Engine engine(kOut, nullptr, sink, clock,
                         [&](const media::Engine::Event& e) { log.add(e, seconds(clock)); });
    engine.open(decoderFor("rate8.wav"), 1, true);
    for (int step = 0; step < 400 && log.ends().empty(); ++step)
        clock.advance(20ms);
    const auto ends = log.ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].second, 5.0, 0.045);
    EXPECT_DOUBLE_EQ(engine.position(), 5.0);
}

// The sink is let go a few seconds after Stop or Pause and opened again on Play, filled before it starts, so
// the first sample is heard; a Pause resumes where it was heard.
TEST(Engine, SinkClosesWhenIdleAndStartsFilledOnPlay)
{
    media::ManualPaceClock clock;
    LoggingSink sink(clock);
    EventLog log;
    media::Engine engine(kOut, nullptr, sink, clock,
                         [&](const media::Engine::Event& e) { log.add(e, seconds(clock)); });
    engine.open(decoderFor("tone440-3s.mp3"), 1, true);
    for (int i = 0; i < 25; ++i)
        clock.advance(20ms);
    engine.stop(2);
    clock.settle();
    EXPECT_TRUE(sink.isOpen());
    for (int i = 0; i < 160; ++i)
        clock.advance(20ms);
    EXPECT_FALSE(sink.isOpen());

    engine.play();
    clock.settle();
    EXPECT_TRUE(sink.isOpen());
    for (int i = 0; i < 50; ++i)
        clock.advance(20ms);
    engine.pause();
    clock.settle();
    const double paused = engine.position();
    EXPECT_NEAR(paused, 1.0, 0.03);
    for (int i = 0; i < 200; ++i)
        clock.advance(20ms);
    EXPECT_FALSE(sink.isOpen());
    EXPECT_DOUBLE_EQ(engine.position(), paused);
    const double resumedAt = seconds(clock);
    engine.play();
    for (int step = 0; step < 200 && log.ends().empty(); ++step)
        clock.advance(20ms);
    ASSERT_EQ(log.ends().size(), 1u);
    EXPECT_NEAR(log.ends()[0].second - resumedAt, 3.0 - paused, 0.05);
    const std::vector<std::string> expected = {"open",  "write", "start", "pause", "close", "open", "write",
                                               "start", "pause", "close", "open",  "write", "start"};
    const auto events = sink.log();
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + static_cast<long>(expected.size())), expected);
}

// A device that reports itself lost is given up: play goes on from where it was heard on the fallback, and
// moves back to the device once it opens again.
TEST(Engine, LostDeviceIsReopenedAndPlayGoesOn)
{
    media::ManualPaceClock clock;
    LoggingSink device(clock);
    LoggingSink fallback(clock);
    EventLog log;
    media::Engine engine(kOut, &device, fallback, clock,
                         [&](const media::Engine::Event& e) { log.add(e, seconds(clock)); });
    engine.open(decoderFor("tone440-3s.mp3"), 1, true);
    // Lost early enough that the retry, 2 s later, comes well before the track's end.
    for (int i = 0; i < 10; ++i)
        clock.advance(20ms);
    device.refuseOpen = true;
    device.lostNow = true;
    clock.advance(20ms);
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(fallback.isOpen());
    EXPECT_NEAR(engine.position(), 0.2, 0.05);
    auto outputs = log.of(media::Engine::EventKind::Output);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].first.outputFailure, "no sound server answers");
    device.lostNow = false;
    device.refuseOpen = false;
    for (int step = 0; step < 150 && log.ends().empty(); ++step)
        clock.advance(20ms);
    EXPECT_TRUE(device.isOpen());
    outputs = log.of(media::Engine::EventKind::Output);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1].first.outputFailure, "");
    ASSERT_EQ(log.ends().size(), 1u);
    // What the lost device still held is played again, no more than its buffer.
    EXPECT_NEAR(log.ends()[0].second, 3.0, 0.15);
}

// A device that does not open at Play: play goes on by the clock on the fallback, the owner is told why once (not
// at every retry), and told again when the device, tried every 2 s, opens; the file still ends on time.
TEST(Engine, DeviceThatDoesNotOpenIsReportedUntilItOpens)
{
    media::ManualPaceClock clock;
    LoggingSink device(clock);
    LoggingSink fallback(clock);
    device.refuseOpen = true;
    EventLog log;
    media::Engine engine(kOut, &device, fallback, clock,
                         [&](const media::Engine::Event& e) { log.add(e, seconds(clock)); });
    engine.open(decoderFor("rate8.wav"), 1, true);
    clock.advance(20ms);
    auto outputs = log.of(media::Engine::EventKind::Output);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].first.outputFailure, "no sound server answers");
    EXPECT_EQ(outputs[0].first.generation, 1u);
    {
        std::lock_guard lock(log.mutex);
        EXPECT_EQ(log.events.front().first.kind, media::Engine::EventKind::Opened);
    }
    EXPECT_TRUE(fallback.isOpen());
    // Past the first retry, which fails again: nothing new to say, and the position moves by the clock.
    while (seconds(clock) < 2.5)
        clock.advance(20ms);
    EXPECT_EQ(log.of(media::Engine::EventKind::Output).size(), 1u);
    EXPECT_NEAR(engine.position(), 2.5, 0.15);
    device.refuseOpen = false;
    while (seconds(clock) < 4.1)
        clock.advance(20ms);
    EXPECT_TRUE(device.isOpen());
    EXPECT_FALSE(fallback.isOpen());
    outputs = log.of(media::Engine::EventKind::Output);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[1].first.outputFailure, "");
    EXPECT_NEAR(outputs[1].second, 4.0, 0.05);
    EXPECT_NEAR(engine.position(), 4.1, 0.15);
    for (int step = 0; step < 200 && log.ends().empty(); ++step)
        clock.advance(20ms);
    ASSERT_EQ(log.ends().size(), 1u);
    EXPECT_NEAR(log.ends()[0].second, 5.0, 0.15);
}

// The volume reaches both sinks, on the decoding thread like every other sink call (a sound server's connection is
// that thread's alone), whether or not anything plays.
TEST(Engine, VolumeReachesTheSinksOnTheDecodingThread)
{
    media::ManualPaceClock clock;
    LoggingSink device(clock);
    LoggingSink fallback(clock);
    media::Engine engine(kOut, &device, fallback, clock, nullptr);
    clock.settle();
    engine.setVolume(0.25f);
    clock.settle();
    for (const LoggingSink* sink : {&device, &fallback}) {
        const auto [volume, thread] = sink->volume();
        EXPECT_EQ(volume, 0.25f);
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_NE(thread, std::thread::id());
    }
}

// A device that hangs in open (a stalled sound server) holds up only the decoding thread: every call of the
// owner returns at once.
TEST(Engine, OwnerNeverWaitsOnAHangingDevice)
{
    struct HangingSink final : media::AudioSink {
        std::promise<void> entered;
        bool told = false;
        std::shared_future<void> release;
        bool open(const media::AudioFormat&) override
        {
            if (!std::exchange(told, true))
                entered.set_value();
            release.wait();
            return false;
        }
        void close() override {}
        std::size_t write(std::span<const float>) override { return 0; }
        std::size_t queuedFrames() const override { return 0; }
        std::size_t targetFrames() const override { return 0; }
        void pause(bool) override {}
        std::size_t flush() override { return 0; }
    };
    std::promise<void> releaser;
    HangingSink device;
    device.release = releaser.get_future().share();
    auto entered = device.entered.get_future();
    media::ManualPaceClock clock;
    media::ClockSink fallback(clock);
    media::Engine engine(kOut, &device, fallback, clock, [](const media::Engine::Event&) {});
    engine.open(decoderFor("tone440-2s.mp3"), 1, true);
    ASSERT_EQ(entered.wait_for(5s), std::future_status::ready);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        (void)engine.position();
        engine.pause();
        engine.play();
        engine.setRate(1.2);
        engine.seek(0.5);
    }
    engine.stop(2);
    EXPECT_DOUBLE_EQ(engine.position(), 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms);
    releaser.set_value();
}

} // namespace
