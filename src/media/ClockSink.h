#pragma once

#include "media/AudioSink.h"
#include "media/PaceClock.h"

#include <mutex>

namespace media {

// A silent sink that "plays" at the format's sample rate as the clock moves: used when no sound device
// opens, and by tests with a manual clock. Time in which it has nothing queued is lost, as on a real device.
// Threads: the decoding thread writes and controls it; queuedFrames() and targetFrames() may come from any
// thread. All state crosses under m_mutex; queries only read it.
class ClockSink final : public AudioSink {
public:
    explicit ClockSink(const PaceClock& clock, std::chrono::milliseconds buffer = std::chrono::milliseconds(100));

    bool open(const AudioFormat& format) override;
    void close() override;
    std::size_t write(std::span<const float> frames) override;
    std::size_t queuedFrames() const override;
    std::size_t targetFrames() const override;
    void pause(bool paused) override;
    std::size_t flush() override;

private:
    using Lock = std::unique_lock<std::mutex>;
    // Frames played by `now`: the clock's advance since the last change, up to what was written.
    double playedAtLocked(const Lock& lock, PaceClock::Duration now) const;
    // Brings the played count up to now; every change starts from here so that each span of time is
    // counted at the pause state and queue it really had.
    void catchUpLocked(const Lock& lock);
    std::size_t capacityLocked(const Lock& lock) const;

    const PaceClock& m_clock;
    const std::chrono::milliseconds m_buffer;
    mutable std::mutex m_mutex;
    AudioFormat m_format;
    PaceClock::Duration m_last{0}; // clock time m_played was brought up to
    double m_played = 0.0;
    double m_written = 0.0;
    bool m_paused = true;
};

} // namespace media
