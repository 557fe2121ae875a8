#pragma once

#include <cassert>
#include <mutex>

namespace media {

// A function named …Locked takes its caller's lock as proof and checks that it holds the right mutex.
inline void assertHeld([[maybe_unused]] const std::unique_lock<std::mutex>& lock,
                       [[maybe_unused]] const std::mutex& mutex)
{
    assert(lock.owns_lock() && lock.mutex() == &mutex);
}

} // namespace media
