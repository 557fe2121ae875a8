#include "media/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct ResampleCase {
    media::AudioFormat in;
    media::AudioFormat out;
    std::size_t frames;
};

// Whatever the rates and layouts, the output lasts as long as the input (to a few frames), every output
// channel carries the sound, and a tone keeps its level, through the 256:1 limit of one stage too.
TEST(Resampler, KeepsDurationLevelAndChannels)
{
    const ResampleCase cases[] = {
        {{44100, 2}, {44100, 2}, 44100}, // passes through
        {{22050, 1}, {48000, 2}, 22050}, // mono to stereo, up
        {{48000, 2}, {44100, 2}, 48000}, // down
        {{8000, 1}, {44100, 2}, 8000},   // telephone rate
        {{8, 1}, {44100, 2}, 40},        // beyond one stage's ratio
    };
    for (const ResampleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.sampleRate) + "x" + std::to_string(c.in.channels) + " to " +
                     std::to_string(c.out.sampleRate) + "x" + std::to_string(c.out.channels));
        media::Resampler resampler(c.in, c.out);
        // A tone at a tenth of the input rate, in blocks as the decoder hands them over.
        std::vector<float> input(c.frames * static_cast<std::size_t>(c.in.channels));
        for (std::size_t f = 0; f < c.frames; ++f)
            for (int ch = 0; ch < c.in.channels; ++ch)
                input[f * c.in.channels + ch] =
                    0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 0.1 * static_cast<double>(f)));
        std::vector<float> out;
        const std::size_t block = 1024 * static_cast<std::size_t>(c.in.channels);
        for (std::size_t i = 0; i < input.size(); i += block)
            resampler.process(std::span<const float>(input).subspan(i, std::min(block, input.size() - i)), false, out);
        resampler.process({}, true, out);
        const double expected = static_cast<double>(c.frames) * c.out.sampleRate / c.in.sampleRate;
        const std::size_t frames = out.size() / static_cast<std::size_t>(c.out.channels);
        EXPECT_NEAR(static_cast<double>(frames), expected, 0.002 * expected + 2);
        // Level in the middle half, per output channel: a half-scale sine has an RMS of 0.354.
        for (int ch = 0; ch < c.out.channels; ++ch) {
            double sum = 0.0;
            std::size_t n = 0;
            for (std::size_t f = frames / 4; f < frames * 3 / 4; ++f, ++n)
                sum += out[f * c.out.channels + ch] * out[f * c.out.channels + ch];
            EXPECT_NEAR(std::sqrt(sum / static_cast<double>(n)), 0.354, 0.03) << "channel " << ch;
        }
    }
}

} // namespace
