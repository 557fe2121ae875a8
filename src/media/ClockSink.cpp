/*
 * Imitates a device by arithmetic: samples are counted, not kept, and the queue is the written
 * count minus the played count. Writing, pausing and flushing first bring the played count up to
 * the clock, then change state under the same lock. Queries work the count out for the moment and
 * store nothing.
 */
#include "media/ClockSink.h"

#include "media/LockHeld.h"

#include <algorithm>
#include <cmath>

namespace media {

ClockSink::ClockSink(const PaceClock& clock, std::chrono::milliseconds buffer) : m_clock(clock), m_buffer(buffer) {}

bool ClockSink::open(const AudioFormat& format)
{
    Lock lock(m_mutex);
    m_format = format;
    m_played = m_written = 0.0;
    m_last = m_clock.now();
    m_paused = true;
    return format.sampleRate > 0 && format.channels > 0;
}

void ClockSink::close()
{
    Lock lock(m_mutex);
    m_played = m_written = 0.0;
    m_paused = true;
}

double ClockSink::playedAtLocked(const Lock& lock, PaceClock::Duration now) const
{
    assertHeld(lock, m_mutex);
    if (m_paused)
        return m_played;
    const double elapsed = std::chrono::duration<double>(now - m_last).count();
    // With 4410 frames written at 44100 Hz, 200 ms would give 8820, but the cap holds the count at
    // 4410.
    return std::min(m_written, m_played + elapsed * m_format.sampleRate);
}

void ClockSink::catchUpLocked(const Lock& lock)
{
    assertHeld(lock, m_mutex);
    const PaceClock::Duration now = m_clock.now();
    m_played = playedAtLocked(lock, now);
    m_last = now;
}

std::size_t ClockSink::capacityLocked(const Lock& lock) const
{
    assertHeld(lock, m_mutex);
    return static_cast<std::size_t>(m_format.sampleRate * m_buffer.count() / 1000);
}

std::size_t ClockSink::write(std::span<const float> frames)
{
    Lock lock(m_mutex);
    // Keeps a zero channel count out of the division below.
    if (m_format.channels <= 0)
        return 0;
    catchUpLocked(lock);
    const double room = std::max(0.0, static_cast<double>(capacityLocked(lock)) - (m_written - m_played));
    const std::size_t accepted = std::min(frames.size() / m_format.channels, static_cast<std::size_t>(room));
    m_written += static_cast<double>(accepted);
    return accepted;
}

std::size_t ClockSink::queuedFrames() const
{
    Lock lock(m_mutex);
    return static_cast<std::size_t>(m_written - playedAtLocked(lock, m_clock.now()) + 0.5);
}

std::size_t ClockSink::targetFrames() const
{
    Lock lock(m_mutex);
    return capacityLocked(lock);
}

void ClockSink::pause(bool paused)
{
    Lock lock(m_mutex);
    // Moves m_last on even while paused; otherwise resuming would count the paused time as played.
    catchUpLocked(lock);
    m_paused = paused;
}

std::size_t ClockSink::flush()
{
    Lock lock(m_mutex);
    catchUpLocked(lock);
    // With 4410 frames written and 50 ms played at 44100 Hz, 2205 are dropped; the pause state
    // stays.
    const double dropped = std::max(0.0, m_written - m_played);
    m_played = m_written = 0.0;
    return static_cast<std::size_t>(std::llround(dropped));
}

} // namespace media
