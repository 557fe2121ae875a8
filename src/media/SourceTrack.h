#pragma once

#include "lengths/Decoder.h"
#include "media/Resampler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

// One file on its way into the engine's output stream: its decoder, then the conversion to the output format.
// It also knows where in the stream it begins, so a stream frame can be told as a time of this file.
// Used by the decoding thread only.
class SourceTrack {
public:
    SourceTrack(std::unique_ptr<Decoder> decoder, AudioFormat output, std::uint64_t generation);

    // Appends the next block in the output format to `out`; false once the file's end and the converter's tail
    // have come out (and from then on).
    bool pull(std::vector<float>& out);
    // Goes back to a time of the file; the stream frame where it lands becomes `streamFrame`.
    void restartAt(double seconds, double streamFrame);
    // Time of this file heard at a stream frame, within 0..length.
    double secondsAt(double streamFrame) const;
    double secondsLeftToRead() const;

    // May wait for a length still being counted (see LengthCount).
    double lengthSeconds() const;
    // Stream frame where this file's audio begins (or resumes after a restart).
    double streamStart() const { return m_streamStart; }
    void setStreamStart(double frame) { m_streamStart = frame; }

    std::uint64_t generation = 0; // the owner's number for this file, carried by its events
    bool nextAsked = false;       // the owner was asked what follows it

private:
    std::unique_ptr<Decoder> m_decoder;
    const AudioFormat m_source;
    const AudioFormat m_output;
    std::unique_ptr<Resampler> m_resampler;
    std::vector<float> m_buffer;
    std::int64_t m_readFrame = 0; // source frame the decoder reads next
    bool m_done = false;
    double m_streamStart = 0.0;
    double m_baseSeconds = 0.0; // the file's time at m_streamStart
};

} // namespace media
