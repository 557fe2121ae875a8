/*
 * Checks a ring buffer of 32-bit values, first on one thread against scripted steps, then with a
 * producer and a consumer running at once. Both tests pass a rising count through the ring, so
 * order, loss and duplication are all checked by comparing each value with the next one expected.
 * The scripted test also compares the fill level after each step with a stated number. The
 * threaded test leaves its findings in plain variables, which are read only after the threads that
 * write them have been joined.
 */
#include "media/SpscRingBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using Ring = media::SpscRingBuffer<std::uint32_t>;

TEST(SpscRingBuffer, CapacityIsThePowerOfTwoAtOrAboveTheRequest)
{
    struct Case {
        std::size_t requested;
        std::size_t capacity;
    };
    // Requests of 0 and 1 still give two slots, and an exact power such as 8 is not doubled. The
    // whole capacity must be writable, so no slot is held back to tell full from empty.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{8, 8}, Case{9, 16}, Case{1000, 1024}}) {
        SCOPED_TRACE(c.requested);
        const Ring ring(c.requested);
        EXPECT_EQ(ring.capacity(), c.capacity);
        EXPECT_EQ(ring.readAvailable(), 0u);
        EXPECT_EQ(ring.writeAvailable(), c.capacity);
    }
}

// One side writes the numbers 0, 1, 2, … and the other expects them back in order, so a value lost, doubled or
// taken from the wrong slot at the wrap shows up as a wrong number.
struct Step {
    // Reset uses only queuedAfter; its asked and moved are placeholders.
    enum Kind { Write, Read, Reset } kind;
    std::size_t asked; // values offered or room given
    std::size_t moved; // values write() or read() should report
    std::size_t queuedAfter;
};

TEST(SpscRingBuffer, WritesAndReadsKeepOrderAcrossTheWrap)
{
    struct Case {
        const char* name;
        std::size_t capacity;
        std::vector<Step> steps;
    };
    // Each case starts with a fresh ring at slot 0. In the four-slot case the second write fills
    // slots 3, 0 and 1, and the second read takes 2, 3 and 0, so both cross the end.
    const std::vector<Case> cases = {
        {"reading an empty ring gives nothing", 8, {{Step::Read, 4, 0, 0}, {Step::Write, 3, 3, 3}}},
        {"a write is cut where the ring is full", 8, {{Step::Write, 5, 5, 5}, {Step::Write, 5, 3, 8}}},
        {"a full ring takes nothing more", 8, {{Step::Write, 8, 8, 8}, {Step::Write, 1, 0, 8}, {Step::Read, 8, 8, 0}}},
        {"a read gives only what is there", 8, {{Step::Write, 3, 3, 3}, {Step::Read, 8, 3, 0}, {Step::Read, 8, 0, 0}}},
        {"a write and a read both split at the end of the storage",
         8,
         {{Step::Write, 6, 6, 6},
          {Step::Read, 5, 5, 1},
          {Step::Write, 7, 7, 8}, // slots 6, 7, then 0..4
          {Step::Read, 3, 3, 5},
          {Step::Read, 5, 5, 0}}},
        {"many laps in uneven steps",
         4,
         {{Step::Write, 3, 3, 3},
          {Step::Read, 2, 2, 1},
          {Step::Write, 3, 3, 4},
          {Step::Read, 3, 3, 1},
          {Step::Write, 2, 2, 3},
          {Step::Read, 3, 3, 0},
          {Step::Write, 4, 4, 4},
          {Step::Read, 4, 4, 0}}},
        {"reset drops what is queued and the next values follow",
         8,
         {{Step::Write, 5, 5, 5},
          {Step::Read, 2, 2, 3},
          {Step::Reset, 0, 0, 0},
          {Step::Write, 8, 8, 8},
          {Step::Read, 8, 8, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ring ring(c.capacity);
        std::uint32_t nextWritten = 0;
        std::uint32_t nextRead = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("after writing " + std::to_string(nextWritten) + ", reading " + std::to_string(nextRead));
            switch (s.kind) {
            case Step::Write: {
                std::vector<std::uint32_t> in(s.asked);
                std::iota(in.begin(), in.end(), nextWritten);
                // A wrong count ends the whole test, since the numbers expected in later steps
                // would no longer mean anything.
                ASSERT_EQ(ring.write(in), s.moved);
                // Only accepted values count. When 5 are offered after 0 to 4 and 3 fit, the next
                // write starts at 8, not 10.
                nextWritten += static_cast<std::uint32_t>(s.moved);
                break;
            }
            case Step::Read: {
                // The filler is far above any number these cases write, so an untouched slot can
                // be told from a delivered one.
                std::vector<std::uint32_t> out(s.asked, 0xDEADBEEF);
                ASSERT_EQ(ring.read(out), s.moved);
                for (std::size_t i = 0; i < s.moved; ++i)
                    ASSERT_EQ(out[i], nextRead + i) << "at " << i;
                if (s.moved < s.asked) {
                    EXPECT_EQ(out[s.moved], 0xDEADBEEFu) << "read() wrote past what it reported";
                }
                nextRead += static_cast<std::uint32_t>(s.moved);
                break;
            }
            case Step::Reset:
                ring.reset();
                // The dropped values will never be read. After writing 0 to 4 and reading two, the
                // next value expected is 5, not 2.
                nextRead = nextWritten;
                break;
            }
            EXPECT_EQ(ring.readAvailable(), s.queuedAfter);
            EXPECT_EQ(ring.writeAvailable(), ring.capacity() - s.queuedAfter);
        }
    }
}

// One producer and one consumer in uneven chunks through a small ring, so it runs full and empty many times,
// while a third thread asks how much is queued, as the engine does from the UI thread.
TEST(SpscRingBuffer, ProducerAndConsumerThreadsPassALongSequenceIntact)
{
    constexpr std::uint32_t kCount = 1 << 15;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Ring ring(64);
    std::atomic<bool> done{false};
    std::atomic<bool> timedOut{false};
    // Values run from 0 to kCount - 1, so kCount itself means that nothing was wrong.
    std::uint32_t firstWrong = kCount; // consumer's finding
    std::uint32_t received = 0;
    std::size_t largestSeen = 0; // observer's finding

    std::thread producer([&] {
        std::vector<std::uint32_t> chunk(37);
        std::uint32_t next = 0;
        for (std::size_t round = 0; next < kCount; ++round) {
            // Chunk sizes cycle from 1 to 37 here and from 1 to 29 in the consumer, so the two
            // sides drift against each other. The minimum stops the last chunk from passing
            // kCount.
            const std::size_t n = std::min<std::size_t>(1 + round % chunk.size(), kCount - next);
            std::iota(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n), next);
            const std::size_t wrote = ring.write(std::span<const std::uint32_t>(chunk).first(n));
            // After a partial write, the next round builds its chunk again from the first value
            // refused.
            next += static_cast<std::uint32_t>(wrote);
            if (wrote == 0) {
                // The clock is read only when nothing moved. Both sides share the deadline, so if
                // one gives up, the other also returns instead of blocking its join.
                if (std::chrono::steady_clock::now() > deadline) {
                    timedOut = true;
                    return;
                }
                std::this_thread::yield();
            }
        }
    });
    std::thread consumer([&] {
        std::vector<std::uint32_t> chunk(29);
        for (std::size_t round = 0; received < kCount; ++round) {
            const std::size_t got = ring.read(std::span<std::uint32_t>(chunk).first(1 + round % chunk.size()));
            for (std::size_t i = 0; i < got; ++i) {
                if (chunk[i] != received + i && firstWrong == kCount)
                    firstWrong = static_cast<std::uint32_t>(received + i);
            }
            received += static_cast<std::uint32_t>(got);
            if (got == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    timedOut = true;
                    return;
                }
                std::this_thread::yield();
            }
        }
    });
    std::thread observer([&] {
        while (!done.load())
            largestSeen = std::max(largestSeen, ring.readAvailable());
    });
    producer.join();
    consumer.join();
    // The observer loops until this is set, so it must come before its join.
    done = true;
    observer.join();

    EXPECT_FALSE(timedOut.load());
    EXPECT_EQ(received, kCount);
    EXPECT_EQ(firstWrong, kCount) << "first value out of sequence";
    EXPECT_LE(largestSeen, ring.capacity());
    EXPECT_EQ(ring.readAvailable(), 0u);
}

} // namespace
