#include "Fixtures.h"
#include "ManualPaceClock.h"

#include "platform/media/ClockSink.h"
#include "platform/media/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A sink that takes only a few frames per write, as a device with little room would: the engine must keep
// what was refused and offer it again, in order and with its source time.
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
    void pause(bool paused) override { m_inner.pause(paused); }
    void flush() override { m_inner.flush(); }
    std::atomic<std::size_t> m_written{0};

private:
    media::ClockSink m_inner;
    std::size_t m_channels = 1;
};

TEST(Engine, PartialWritesLoseNothing)
{
    media::ManualPaceClock clock;
    StingySink sink(clock);
    std::atomic<int> ends{0};
    media::Engine engine(nullptr, sink, clock, [&](const media::Engine::Event& e) {
        EXPECT_EQ(e.generation, 7u);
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
    engine = std::make_unique<media::Engine>(nullptr, sink, clock, [&](const media::Engine::Event&) {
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
