#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <span>
#include <vector>

namespace media {

// Lock-free ring buffer for exactly one producer thread and one consumer thread.
// write() only on the producer, read() only on the consumer; neither blocks or allocates. readAvailable() may
// be asked on any thread. reset() runs on the producer while the consumer is held off.
// The capacity is rounded up to a power of two.
template <typename T> class SpscRingBuffer {
public:
    explicit SpscRingBuffer(std::size_t capacity) : m_data(std::bit_ceil(std::max<std::size_t>(capacity, 2))) {}

    std::size_t capacity() const { return m_data.size(); }
    // The read index is loaded first: the write index loaded after it is never behind it, so the difference
    // cannot wrap below zero when a third thread asks while both sides move. That thread may count values the
    // consumer took meanwhile, hence the cap.
    std::size_t readAvailable() const
    {
        const std::size_t r = m_read.load(std::memory_order_acquire);
        const std::size_t w = m_write.load(std::memory_order_acquire);
        return std::min(w - r, capacity());
    }
    // Room for write(); exact on the producer.
    std::size_t writeAvailable() const { return capacity() - readAvailable(); }

    std::size_t write(std::span<const T> in)
    {
        const std::size_t w = m_write.load(std::memory_order_relaxed);
        const std::size_t r = m_read.load(std::memory_order_acquire);
        const std::size_t n = std::min(in.size(), capacity() - (w - r));
        const std::size_t mask = capacity() - 1;
        const std::size_t first = std::min(n, capacity() - (w & mask));
        std::copy_n(in.data(), first, m_data.data() + (w & mask));
        std::copy_n(in.data() + first, n - first, m_data.data());
        m_write.store(w + n, std::memory_order_release);
        return n;
    }

    std::size_t read(std::span<T> out)
    {
        const std::size_t r = m_read.load(std::memory_order_relaxed);
        const std::size_t w = m_write.load(std::memory_order_acquire);
        const std::size_t n = std::min(out.size(), w - r);
        const std::size_t mask = capacity() - 1;
        const std::size_t first = std::min(n, capacity() - (r & mask));
        std::copy_n(m_data.data() + (r & mask), first, out.data());
        std::copy_n(m_data.data(), n - first, out.data() + first);
        m_read.store(r + n, std::memory_order_release);
        return n;
    }

    void reset() { m_read.store(m_write.load(std::memory_order_acquire), std::memory_order_release); }

private:
    std::vector<T> m_data;
    alignas(64) std::atomic<std::size_t> m_write{0};
    alignas(64) std::atomic<std::size_t> m_read{0};
};

} // namespace media
