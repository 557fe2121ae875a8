#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace media {

// Where playback is in the source file, from the pipeline's counters; all values are source frames.
// position = seek base + frames read from the decoder − what the tempo stage and the sink still hold.
struct PlaybackPosition {
    std::int64_t seekBase = 0; // source frame the current run started from
    std::int64_t consumed = 0; // source frames read from the decoder since then
    double tempoDelay = 0.0;   // of those, still held back before the sink
    double sinkDelay = 0.0;    // handed to the sink but not yet heard

    double positionFrames() const
    {
        return std::max(0.0, static_cast<double>(seekBase + consumed) - tempoDelay - sinkDelay);
    }
};

// The source time of the frames written to a sink, newest last, so that the frames it still queues can be told
// in source frames even when they were made at different rates. The writer trims it to what the sink still
// holds, so it stays as short as the sink's queue.
class OutputTimeline {
public:
    // n output frames were written that stand for `source` source frames.
    void append(std::size_t frames, double source)
    {
        if (frames == 0)
            return;
        const double perFrame = source / static_cast<double>(frames);
        if (!m_segments.empty() && m_segments.back().perFrame == perFrame)
            m_segments.back().frames += frames;
        else
            m_segments.push_back({frames, perFrame});
        m_frames += frames;
    }

    // Forgets all but the newest n frames (the older ones have been heard).
    void keepNewest(std::size_t n)
    {
        while (!m_segments.empty() && m_frames - m_segments.front().frames >= n) {
            m_frames -= m_segments.front().frames;
            m_segments.pop_front();
        }
    }

    // Source time of the newest n output frames.
    double sourceOfNewest(std::size_t n) const
    {
        double sum = 0.0;
        std::size_t left = n;
        for (auto it = m_segments.rbegin(); it != m_segments.rend() && left > 0; ++it) {
            const std::size_t used = std::min(left, it->frames);
            sum += static_cast<double>(used) * it->perFrame;
            left -= used;
        }
        return sum;
    }

    // The newest n frames were dropped from the sink before being heard.
    void dropNewest(std::size_t n)
    {
        while (n > 0 && !m_segments.empty()) {
            const std::size_t used = std::min(n, m_segments.back().frames);
            m_segments.back().frames -= used;
            m_frames -= used;
            n -= used;
            if (m_segments.back().frames == 0)
                m_segments.pop_back();
        }
    }

    void clear()
    {
        m_segments.clear();
        m_frames = 0;
    }

private:
    struct Segment {
        std::size_t frames;
        double perFrame;
    };
    std::deque<Segment> m_segments;
    std::size_t m_frames = 0;
};

} // namespace media
