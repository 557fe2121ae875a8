/*
 * Audio enters through put(), goes either straight into m_out or through SoundTouch, and leaves
 * through take(). m_segments runs alongside m_out and says how much source time each waiting frame
 * stands for, which is how take() advances m_taken. The two must cover the same number of frames,
 * so whatever adds to m_out also records a segment. flushTouch() empties SoundTouch at the end of
 * the input, at a joined file or on the return to rate 1.0, and settles the rounding between input
 * and output.
 */
#include "media/TempoStage.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace media {

namespace {
// Newest input kept to push SoundTouch's tail out: more than its sequence and seek windows together.
constexpr std::size_t kRecentFrames = 8192;
constexpr std::size_t kPushFrames = 1024;
} // namespace

TempoStage::TempoStage(AudioFormat format, double rate) : m_format(format)
{
    setRate(rate);
}

// Defined here because destroying the unique_ptr needs the complete SoundTouch type, which the
// header only declares.
TempoStage::~TempoStage() = default;

void TempoStage::setRate(double rate)
{
    rate = std::clamp(rate, kMinRate, kMaxRate);
    if (rate == m_rate)
        return;
    m_rate = rate;
    if (rate == 1.0) {
        // m_rate is already 1.0 here, which does no harm: flushTouch() works from its running
        // totals and not from the rate.
        if (m_stretching)
            flushTouch(); // what SoundTouch holds comes out at the old speed; then audio passes straight through
        m_stretching = false;
        return;
    }
    if (!m_touch) {
        m_touch = std::make_unique<soundtouch::SoundTouch>();
        m_touch->setSampleRate(static_cast<unsigned>(m_format.sampleRate));
        m_touch->setChannels(static_cast<unsigned>(m_format.channels));
    }
    m_touch->setTempo(rate);
    m_stretching = true;
}

void TempoStage::setRateFromHere(double rate)
{
    // Flushed before setRate(), which returns early at an unchanged rate and does not flush
    // between two stretched ones.
    if (m_stretching)
        flushTouch();
    setRate(rate);
}

void TempoStage::put(std::span<const float> frames)
{
    const std::size_t n = frames.size() / m_format.channels;
    if (n == 0)
        return;
    m_put += static_cast<std::int64_t>(n);
    m_finished = false;
    if (!m_stretching) {
        append(frames.data(), n, 1.0);
        return;
    }
    m_touch->putSamples(frames.data(), static_cast<unsigned>(n));
    // Added up per call at the rate then in force, so the total stays right across rate changes:
    // 1000 frames at 0.5 and 1000 at 1.25 are worth 2000 + 800 = 2800.
    m_touchExpected += static_cast<double>(n) / m_rate;
    m_recent.insert(m_recent.end(), frames.begin(), frames.end());
    const std::size_t keep = kRecentFrames * m_format.channels;
    // Trimmed only past twice the wanted length, so the remaining samples are not moved on every
    // call.
    if (m_recent.size() > 2 * keep)
        m_recent.erase(m_recent.begin(), m_recent.end() - static_cast<std::ptrdiff_t>(keep));
    if (const std::size_t got = receive())
        m_segments.push_back({got, m_rate});
}

void TempoStage::finish()
{
    if (m_stretching)
        flushTouch();
    m_finished = true;
}

void TempoStage::flushTouch()
{
    // The tail accounts for exactly what was still inside SoundTouch, so input and output totals meet.
    const double inside = heldSourceFrames() - queuedSource();
    // With 10000 frames put at rate 0.5, 20000 are expected; if 15000 have come out, 5000 are
    // left. Those 15000 stood for 7500 source frames, so 2500 are still inside.
    const auto expected = static_cast<std::size_t>(std::llround(m_touchExpected));
    const std::size_t left = expected > m_touchOut ? expected - m_touchOut : 0;
    // The tail is pushed out by the newest input played backwards and forwards again (a mirror keeps the wave
    // whole), and what comes out past the expected length is cut.
    const std::size_t ch = m_format.channels;
    const std::size_t recent = m_recent.size() / ch;
    std::vector<float> push(kPushFrames * ch);
    std::size_t at = 0; // position in the mirrored sequence recent-1, ..., 0, 0, ..., recent-1, recent-1, ...
    // Stops once enough output is ready; the cap on rounds ends the loop even if SoundTouch gives
    // nothing. With no recent input there is nothing to push with.
    for (int round = 0; recent > 0 && m_touch->numSamples() < left && round < 1000; ++round) {
        for (std::size_t i = 0; i < kPushFrames; ++i, ++at) {
            const std::size_t phase = at % (2 * recent);
            // For recent = 3 the phases 0 to 5 pick frames 2, 1, 0, 0, 1, 2, so neighbouring picks
            // are never more than one frame apart.
            const std::size_t frame = phase < recent ? recent - 1 - phase : phase - recent;
            std::copy_n(m_recent.begin() + static_cast<std::ptrdiff_t>(frame * ch), ch, push.begin() + i * ch);
        }
        m_touch->putSamples(push.data(), static_cast<unsigned>(kPushFrames));
    }
    std::size_t flushed = receive();
    // The surplus is at the end of m_out, so shortening it removes only pushed-in audio.
    if (flushed > left) {
        m_out.resize(m_out.size() - (flushed - left) * ch);
        flushed = left;
    }
    // Spreads the source time still inside evenly over the tail: 2500 over 5000 frames is 0.5
    // each. The maximum guards against a negative remainder when earlier segments were counted too
    // high.
    if (flushed > 0)
        m_segments.push_back({flushed, std::max(0.0, inside) / static_cast<double>(flushed)});
    resetTouch();
}

void TempoStage::resetTouch()
{
    if (m_touch)
        m_touch->clear();
    m_touchExpected = 0.0;
    m_touchOut = 0;
    m_recent.clear();
}

// Moves everything SoundTouch has ready to the end of m_out and returns the frame count. The
// caller must record a segment for them.
std::size_t TempoStage::receive()
{
    const std::size_t ch = m_format.channels;
    std::size_t total = 0;
    while (const unsigned ready = m_touch->numSamples()) {
        const std::size_t old = m_out.size();
        // Grown to the promised size first, then cut back to what really arrived.
        m_out.resize(old + ready * ch);
        const unsigned got = m_touch->receiveSamples(m_out.data() + old, ready);
        m_out.resize(old + got * ch);
        total += got;
        if (got == 0)
            break;
    }
    m_touchOut += total;
    return total;
}

void TempoStage::append(const float* data, std::size_t frames, double sourcePerFrame)
{
    m_out.insert(m_out.end(), data, data + frames * m_format.channels);
    // Joins runs with the same ratio, so untouched audio does not add a segment per call.
    if (!m_segments.empty() && m_segments.back().sourcePerFrame == sourcePerFrame)
        m_segments.back().frames += frames;
    else
        m_segments.push_back({frames, sourcePerFrame});
}

double TempoStage::queuedSource() const
{
    double sum = 0.0;
    for (const Segment& s : m_segments)
        sum += static_cast<double>(s.frames) * s.sourcePerFrame;
    return sum;
}

std::size_t TempoStage::take(std::span<float> out)
{
    const std::size_t ch = m_format.channels;
    const std::size_t n = std::min(out.size() / ch, available());
    std::copy_n(m_out.data() + m_outRead, n * ch, out.data());
    m_outRead += n * ch;
    // A take may span segments: 300 frames over 200 at 1.0 and then others at 1.5 add 200 + 150 =
    // 350 source frames. A partly used segment stays in front.
    for (std::size_t left = n; left > 0;) {
        Segment& s = m_segments.front();
        const std::size_t used = std::min(left, s.frames);
        m_taken += static_cast<double>(used) * s.sourcePerFrame;
        s.frames -= used;
        left -= used;
        if (s.frames == 0)
            m_segments.pop_front();
    }
    // Segment ratios are estimates while SoundTouch holds audio, so their sum could pass the
    // input; the cap keeps heldSourceFrames() from going negative.
    m_taken = std::min(m_taken, static_cast<double>(m_put));
    if (m_outRead == m_out.size()) {
        m_out.clear();
        m_outRead = 0;
        if (m_finished)
            m_taken = static_cast<double>(m_put); // the whole input has been heard; no rounding left over
    } else if (m_outRead > m_out.size() / 2) {
        // Read samples are dropped only once they outnumber the unread ones, so each erase moves
        // less than was already taken.
        m_out.erase(m_out.begin(), m_out.begin() + static_cast<std::ptrdiff_t>(m_outRead));
        m_outRead = 0;
    }
    return n;
}

// The rate survives, so audio put next is stretched as before, while both source counts start
// again from zero.
void TempoStage::clear()
{
    resetTouch();
    m_stretching = m_rate != 1.0;
    m_finished = false;
    m_put = 0;
    m_taken = 0.0;
    m_out.clear();
    m_outRead = 0;
    m_segments.clear();
}

} // namespace media
