#pragma once

#include "media/LockHeld.h"
#include "media/PaceClock.h"

#include <gtest/gtest.h>

namespace media {

// A clock that moves only when told: tests step it and the waiting thread follows.
// advance() returns once the waiting thread has handled the new time and waits again, so a test sees every
// step's effect without sleeping. A thread that does not catch up within a real bound fails the test.
// Threads: the test thread calls advance() and settle(); the engine's decoding thread calls waitUntil(); all
// state crosses under m_mutex.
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
        settleLocked(lock);
    }

    // Waits until the waiting thread is idle at a deadline still ahead (it has caught up with now()).
    void settle()
    {
        std::unique_lock lock(m_mutex);
        settleLocked(lock);
    }

private:
    // Generous, so that a loaded machine under the sanitizers does not fail a test that is right.
    static constexpr std::chrono::seconds kSettleBound{5};

    void settleLocked(std::unique_lock<std::mutex>& lock)
    {
        assertHeld(lock, m_mutex);
        if (m_stuck)
            return; // already reported; later steps would only wait out the bound again
        const bool settled =
            m_cv.wait_for(lock, kSettleBound, [&] { return m_waiting && !m_woken && m_deadline > m_now; });
        if (!settled) {
            m_stuck = true;
            ADD_FAILURE() << "the waiting thread did not catch up with the manual clock at "
                          << std::chrono::duration<double>(m_now).count() << " s";
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    Duration m_now{0};
    Duration m_deadline{0};
    bool m_waiting = false;
    bool m_woken = false;
    bool m_stuck = false;
};

} // namespace media
