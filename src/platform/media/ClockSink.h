#pragma once

#include "platform/media/AudioSink.h"
#include "platform/media/PaceClock.h"

#include <mutex>

namespace media {

// A silent sink that "plays" at the format's sample rate as the clock moves: used when no sound device
// opens, and by tests with a manual clock. Time in which it has nothing queued is lost, as on a real device.
class ClockSink final : public AudioSink {
public:
    explicit ClockSink(const PaceClock& clock, std::chrono::milliseconds buffer = std::chrono::milliseconds(100));

    bool open(const AudioFormat& format) override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    std::size_t targetFrames() const override;
    void pause(bool paused) override;
    void flush() override;

private:
    void update() const;
    std::size_t capacity() const;

    const PaceClock& m_clock;
    const std::chrono::milliseconds m_buffer;
    mutable std::mutex m_mutex;
    AudioFormat m_format;
    mutable PaceClock::Duration m_last{0};
    mutable double m_played = 0.0;
    double m_written = 0.0;
    bool m_paused = true;
};

} // namespace media
