#pragma once

#include "platform/media/PaceClock.h"

namespace media {

// A clock that moves only when told: tests step it and the waiting thread follows.
// advance() returns once the waiting thread has handled the new time and waits again (bounded by a real second),
// so a test sees every step's effect without sleeping.
class ManualPaceClock final : public PaceClock {
public:
    Duration now() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }

    void waitUntil(Duration deadline) override
    {
        std::unique_lock lock(m_mutex);
        m_waiting = true;
        m_deadline = deadline;
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return m_woken || m_now >= deadline; });
        m_waiting = false;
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

    void advance(Duration step)
    {
        std::unique_lock lock(m_mutex);
        m_now += step;
        m_cv.notify_all();
        settle(lock);
    }

    // Waits until the waiting thread is idle at a deadline still ahead (it has caught up with now()).
    void settle()
    {
        std::unique_lock lock(m_mutex);
        settle(lock);
    }

private:
    void settle(std::unique_lock<std::mutex>& lock)
    {
        m_cv.wait_for(lock, std::chrono::seconds(1), [&] { return m_waiting && !m_woken && m_deadline > m_now; });
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    Duration m_now{0};
    Duration m_deadline{0};
    bool m_waiting = false;
    bool m_woken = false;
};

} // namespace media
