#pragma once

#include "lengths/Decoder.h"

#include <memory>
#include <span>
#include <vector>

namespace media {

// Brings one file's audio to the engine's output format: channels first (mono is copied to every output
// channel, surplus channels are dropped), then the sample rate through libsamplerate. A ratio beyond the
// library's 256:1 is split into equal stages, so an 8 Hz file still comes out at the device rate.
// One file per instance (a new file starts from fresh filter state); used by the decoding thread only.
class Resampler {
public:
    Resampler(AudioFormat in, AudioFormat out);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Appends the output for `in` (interleaved, the input's channels) to `out`. With `last` the filter's tail
    // is let out too, so that in all about frames × out rate / in rate come out; nothing may follow it.
    void process(std::span<const float> in, bool last, std::vector<float>& out);

private:
    struct Stage;
    void mapChannels(std::span<const float> in, std::vector<float>& out) const;

    const AudioFormat m_in;
    const AudioFormat m_out;
    std::vector<std::unique_ptr<Stage>> m_stages;
    std::vector<float> m_mapped;
    std::vector<float> m_between;
};

} // namespace media
