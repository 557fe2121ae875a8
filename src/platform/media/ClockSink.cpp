/*
 * Keeps two frame counts and no samples: write() raises m_written, and the clock moves m_played
 * towards it. write(), queuedFrames(), pause() and flush() bring m_played up to date through
 * update(), under m_mutex, before they use the counts. The difference between the two is what is
 * still queued.
 */
#include "platform/media/ClockSink.h"

#include <algorithm>

namespace media {

ClockSink::ClockSink(const PaceClock& clock, std::chrono::milliseconds buffer) : m_clock(clock), m_buffer(buffer) {}

bool ClockSink::open(const AudioFormat& format)
{
    std::lock_guard lock(m_mutex);
    m_format = format;
    m_played = m_written = 0.0;
    m_last = m_clock.now();
    return format.sampleRate > 0 && format.channels > 0;
}

void ClockSink::update() const
{
    const PaceClock::Duration now = m_clock.now();
    if (!m_paused) {
        const double elapsed = std::chrono::duration<double>(now - m_last).count();
        // With 300 frames written and time for 441, m_played stops at 300; the other 141 are not
        // charged to later writes.
        m_played = std::min(m_written, m_played + elapsed * m_format.sampleRate);
    }
    m_last = now;
}

std::size_t ClockSink::capacity() const
{
    return static_cast<std::size_t>(m_format.sampleRate * m_buffer.count() / 1000);
}

std::size_t ClockSink::write(std::span<const float> frames)
{
    std::lock_guard lock(m_mutex);
    if (m_format.channels <= 0)
        return 0;
    update();
    // At 44100 Hz and 100 ms the capacity is 4410; with 4000 written and 1000 played, 1410 fit.
    const double room = std::max(0.0, static_cast<double>(capacity()) - (m_written - m_played));
    const std::size_t accepted = std::min(frames.size() / m_format.channels, static_cast<std::size_t>(room));
    m_written += static_cast<double>(accepted);
    return accepted;
}

std::size_t ClockSink::queuedFrames() const
{
    std::lock_guard lock(m_mutex);
    update();
    return static_cast<std::size_t>(m_written - m_played + 0.5);
}

std::size_t ClockSink::targetFrames() const
{
    std::lock_guard lock(m_mutex);
    return capacity();
}

void ClockSink::pause(bool paused)
{
    std::lock_guard lock(m_mutex);
    // Charges the time so far under the old state, before it changes.
    update();
    m_paused = paused;
}

void ClockSink::flush()
{
    std::lock_guard lock(m_mutex);
    update();
    m_played = m_written = 0.0;
}

} // namespace media
