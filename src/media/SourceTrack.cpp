/*
 * Turns one decoder's output into blocks in the output format and maps stream frames back to times
 * in the file. pull() moves audio from the decoder through m_buffer into the resampler, and
 * restartAt() moves the decoder and renews the resampler together. secondsAt() relies on
 * m_baseSeconds and m_streamStart naming the same instant.
 */
#include "media/SourceTrack.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {
constexpr std::size_t kReadFrames = 1024;
}

// m_decoder is declared before m_source, so it is already set when its format is read.
SourceTrack::SourceTrack(std::unique_ptr<Decoder> decoder, AudioFormat output, std::uint64_t generation)
    : generation(generation), m_decoder(std::move(decoder)), m_source(m_decoder->format()), m_output(output),
      m_resampler(std::make_unique<Resampler>(m_source, output)),
      m_buffer(kReadFrames * static_cast<std::size_t>(m_source.channels))
{
}

double SourceTrack::lengthSeconds() const
{
    return static_cast<double>(m_decoder->lengthFrames()) / m_source.sampleRate;
}

bool SourceTrack::pull(std::vector<float>& out)
{
    if (m_done)
        return false;
    const std::size_t n = m_decoder->read(m_buffer);
    m_readFrame += static_cast<std::int64_t>(n);
    // An empty read means the end. This call still returns true, as the resampler may now give its
    // tail; the next returns false.
    const bool last = n == 0;
    m_resampler->process(std::span<const float>(m_buffer).first(n * static_cast<std::size_t>(m_source.channels)), last,
                         out);
    m_done = last;
    return true;
}

void SourceTrack::restartAt(double seconds, double streamFrame)
{
    // A decoder that has delivered nothing since it opened (or last sought) is at the start: going there needs
    // neither the length nor a seek, so a file plays before its length is counted.
    std::int64_t frame = 0;
    if (seconds > 0.0 || m_readFrame != 0) {
        frame = std::clamp<std::int64_t>(std::llround(seconds * m_source.sampleRate), 0, m_decoder->lengthFrames());
        m_decoder->seek(frame);
    }
    // A new resampler carries nothing over from before the jump.
    m_resampler = std::make_unique<Resampler>(m_source, m_output);
    m_readFrame = frame;
    m_done = false;
    m_streamStart = streamFrame;
    m_baseSeconds = static_cast<double>(frame) / m_source.sampleRate;
    nextAsked = false;
}

double SourceTrack::secondsAt(double streamFrame) const
{
    // After restartAt(30, 96000) with 48000 Hz output, stream frame 144000 gives 30 + 48000 /
    // 48000 = 31 seconds.
    const double seconds = m_baseSeconds + (streamFrame - m_streamStart) / m_output.sampleRate;
    return std::clamp(seconds, 0.0, lengthSeconds());
}

double SourceTrack::secondsLeftToRead() const
{
    // Measured at the decoder, so audio pulled but not yet heard no longer counts.
    return m_done ? 0.0 : lengthSeconds() - static_cast<double>(m_readFrame) / m_source.sampleRate;
}

} // namespace media
