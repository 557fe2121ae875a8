#pragma once

#include "lengths/Decoder.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace media {

// Changes the play speed without changing the pitch (SoundTouch); at rate 1.0 audio passes through untouched.
// Used by one thread at a time (the decoding thread); no call blocks. It holds audio back while it works:
// heldSourceFrames() gives that delay in source frames, so a play position can be told in the source's time.
class TempoStage {
public:
    static constexpr double kMinRate = 0.01;
    static constexpr double kMaxRate = 1.99;

    explicit TempoStage(AudioFormat format, double rate = 1.0);
    ~TempoStage();
    TempoStage(const TempoStage&) = delete;
    TempoStage& operator=(const TempoStage&) = delete;

    // Clamped to kMinRate..kMaxRate. Audio already put keeps the speed it was given, but what SoundTouch still
    // holds of it may come out at the new one.
    void setRate(double rate);
    // A clean boundary, for a file joined to the one before: everything put so far comes out whole at its own
    // speed, and what is put from now on starts afresh at `rate` (at the same speed too: stretching across the
    // boundary would blend the two files' audio).
    void setRateFromHere(double rate);
    double rate() const { return m_rate; }
    bool bypassed() const { return !m_stretching; }

    // Interleaved source frames in.
    void put(std::span<const float> frames);
    // The input has ended: everything held comes out, round(input / rate) frames in all.
    void finish();
    // Interleaved frames out; returns how many frames were written (up to out.size() / channels).
    std::size_t take(std::span<float> out);
    // Frames ready to take.
    std::size_t available() const { return (m_out.size() - m_outRead) / m_format.channels; }

    // Source frames put since the last clear().
    std::int64_t putFrames() const { return m_put; }
    // Source time of the frames taken since the last clear().
    double takenSourceFrames() const { return m_taken; }
    // Put but not yet taken, in source frames.
    double heldSourceFrames() const { return static_cast<double>(m_put) - m_taken; }
    // True once finish() was called and everything has been taken.
    bool drained() const { return m_finished && available() == 0; }

    // Drops everything held, for a seek or a new start.
    void clear();

private:
    struct Segment {
        std::size_t frames;
        double sourcePerFrame;
    };
    std::size_t receive();
    void flushTouch();
    void resetTouch();
    void append(const float* data, std::size_t frames, double sourcePerFrame);
    double queuedSource() const;

    const AudioFormat m_format;
    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    double m_rate = 1.0;
    bool m_stretching = false; // SoundTouch holds or may hold audio
    bool m_finished = false;
    std::int64_t m_put = 0;
    double m_taken = 0.0;
    std::vector<float> m_out; // processed, ready to take (from m_outRead on)
    std::size_t m_outRead = 0;
    std::deque<Segment> m_segments; // source time of the frames in m_out, oldest first
    // Since SoundTouch was last cleared: the output its input is worth, what it has given, and the newest input,
    // which pushes out its tail in place of silence (silence there leaves a hole before the last moments).
    double m_touchExpected = 0.0;
    std::size_t m_touchOut = 0;
    std::vector<float> m_recent;
};

} // namespace media
