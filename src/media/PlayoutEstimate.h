#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace media {

// How much of a stream a sound server still holds, told from what was written, the server's last report of
// what it has played, and the time since that report. The server reports only now and then, so the played
// count runs on by the clock in between; it runs on no further than `longestGuess` past a report, so that a
// server that stops answering (stalled) is not taken to have played what it still holds, nor past what the
// server said it had taken from its queue: PipeWire's pulse server counts a whole graph period as taken (and
// reports no device latency) while it is still being heard, and a flush then drops all that follows it.
// Not thread-safe: its owner guards it.
class PlayoutEstimate {
public:
    using Time = std::chrono::nanoseconds;

    explicit PlayoutEstimate(int sampleRate = 0, Time longestGuess = std::chrono::milliseconds(300))
        : m_rate(sampleRate), m_longestGuess(longestGuess)
    {
    }

    void wrote(std::int64_t frames) { m_written += frames; }
    // The server's report: `played` frames had left the device by `now`; `running` when it plays on from there.
    void report(std::int64_t played, Time now, bool running)
    {
        m_played = played;
        m_reportTime = now;
        m_running = running;
    }
    // The server had taken this much from its queue (into its device or graph) at the last report.
    void taken(std::int64_t frames) { m_taken = frames; }
    // Started or halted here (cork, uncork) before the server says so: the count so far is kept.
    void setRunning(bool running, Time now) { report(playedAt(now), now, running); }
    // The server's own count of what was written, after it dropped part of it (a flush).
    void setWritten(std::int64_t frames) { m_written = frames; }

    std::int64_t written() const { return m_written; }
    Time reportTime() const { return m_reportTime; }
    std::int64_t playedAt(Time now) const
    {
        std::int64_t played = m_played;
        if (m_running && now > m_reportTime) {
            const Time since = std::min(now - m_reportTime, m_longestGuess);
            played += since.count() * m_rate / 1'000'000'000;
        }
        return std::min({played, m_written, m_taken});
    }
    std::int64_t queuedAt(Time now) const { return std::max<std::int64_t>(0, m_written - playedAt(now)); }

private:
    std::int64_t m_rate;
    Time m_longestGuess;
    std::int64_t m_written = 0;
    std::int64_t m_played = 0;
    std::int64_t m_taken = INT64_MAX;
    Time m_reportTime{0};
    bool m_running = false;
};

} // namespace media
