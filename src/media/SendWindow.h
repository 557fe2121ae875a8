#pragma once

#include <algorithm>
#include <cstdint>

namespace media {

// How much more audio may be handed to a sound server's connection without it waiting in our process. PipeWire's
// pulse server takes audio through its socket (no shared memory): what does not fit there stays queued in
// libpulse until the next call turns the loop, and so does every command sent after it (a cork, a drain). The
// server has taken all that was handed over before a question once its answer is in: a question follows each
// write, and what is neither answered for nor taken is kept under `limit`.
// Not thread-safe: its owner guards it.
class SendWindow {
public:
    explicit SendWindow(std::int64_t limit = 0) : m_limit(limit) {}

    void handed(std::int64_t frames) { m_handed += frames; }
    // A question sent after everything handed over so far; only one is out at a time.
    void asked() { m_atQuestion = m_handed; }
    // Its answer is in.
    void answered() { m_taken = std::max(m_taken, m_atQuestion); }
    std::int64_t room() const { return std::max<std::int64_t>(0, m_limit - (m_handed - m_taken)); }

private:
    std::int64_t m_limit;
    std::int64_t m_handed = 0;
    std::int64_t m_atQuestion = 0;
    std::int64_t m_taken = 0;
};

} // namespace media
