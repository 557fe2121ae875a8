#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace media {

// Monotonic time that paces the decoding thread, with absolute deadlines so that waits never drift.
// now() may be called on any thread; waitUntil() by the one waiting thread; wake() by any thread.
class PaceClock {
public:
    using Duration = std::chrono::nanoseconds; // since the clock's own start
    virtual ~PaceClock() = default;
    virtual Duration now() const = 0;
    // Blocks until now() >= deadline or wake() is called (a wake() that came first ends the next wait at once).
    virtual void waitUntil(Duration deadline) = 0;
    virtual void wake() = 0;
};

// The real clock: std::chrono::steady_clock.
class SteadyPaceClock final : public PaceClock {
public:
    Duration now() const override { return std::chrono::steady_clock::now() - m_start; }
    void waitUntil(Duration deadline) override
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait_until(lock, m_start + deadline, [this] { return m_woken; });
        m_woken = false;
    }
    void wake() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_cv.notify_all();
    }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
};

} // namespace media
