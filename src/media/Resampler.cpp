/*
 * Converts one file's interleaved samples block by block, with process() as the entry. The channel
 * layout is changed first, so the converters are created for the output's channel count; the
 * samples then run through the chain of stages built by the constructor. Equal rates leave that
 * chain empty, and the samples are copied or only remapped. Filter state lives in the stages
 * between calls, so blocks must come in playing order.
 */
#include "media/Resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace media {

namespace {
// libsamplerate refuses ratios outside 1/256 .. 256.
constexpr double kMaxStageRatio = 256.0;
// The fastest of the band-limited converters: its ~97 dB and 80 % bandwidth are beyond what a player's
// output needs, at a fraction of the cost of the better ones.
constexpr int kConverter = SRC_SINC_FASTEST;
} // namespace

struct Resampler::Stage {
    Stage(double r, int channels) : ratio(r), channels(channels)
    {
        int error = 0;
        state = src_new(kConverter, channels, &error);
    }
    ~Stage()
    {
        if (state)
            src_delete(state);
    }
    // A copy would hold the same converter state, and both destructors would free it.
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void run(std::span<const float> in, bool last, std::vector<float>& out)
    {
        if (!state)
            return;
        const auto ch = static_cast<std::size_t>(channels);
        const float* data = in.data();
        long frames = static_cast<long>(in.size() / ch);
        for (;;) {
            const std::size_t start = out.size();
            // The expected output plus slack: 1000 frames at ratio 2 give room for 2512. With no
            // input left there is still room for 512, so the tail can be drained.
            const long room = static_cast<long>(std::ceil(static_cast<double>(frames) * ratio)) + 512;
            out.resize(start + static_cast<std::size_t>(room) * ch);
            SRC_DATA d{};
            d.data_in = data;
            d.input_frames = frames;
            d.data_out = out.data() + start;
            d.output_frames = room;
            d.src_ratio = ratio;
            d.end_of_input = last ? 1 : 0;
            const int error = src_process(state, &d);
            // Cuts the unused room off again; on an error this round adds nothing, but what
            // earlier rounds appended stays.
            out.resize(start + static_cast<std::size_t>(error ? 0 : d.output_frames_gen) * ch);
            if (error)
                return;
            data += d.input_frames_used * static_cast<long>(ch);
            frames -= d.input_frames_used;
            // The tail after the end of input comes out over several calls; it is done when one gives nothing.
            if (frames == 0 && (!last || d.output_frames_gen == 0))
                return;
        }
    }

    const double ratio;
    const int channels;
    SRC_STATE* state = nullptr;
};

Resampler::Resampler(AudioFormat in, AudioFormat out) : m_in(in), m_out(out)
{
    if (in.sampleRate <= 0 || out.sampleRate <= 0 || in.sampleRate == out.sampleRate)
        return;
    const double ratio = static_cast<double>(out.sampleRate) / in.sampleRate;
    // The logarithm's absolute value treats raising and lowering the rate alike. From 8 Hz to
    // 48000 Hz the ratio is 6000, ln 6000 / ln 256 is about 1.57, so two stages of about 77.5
    // each.
    const int count = std::max(1, static_cast<int>(std::ceil(std::abs(std::log(ratio)) / std::log(kMaxStageRatio))));
    const double each = std::pow(ratio, 1.0 / count);
    for (int i = 0; i < count; ++i)
        m_stages.push_back(std::make_unique<Stage>(each, out.channels));
}

Resampler::~Resampler() = default;

void Resampler::mapChannels(std::span<const float> in, std::vector<float>& out) const
{
    const auto inCh = static_cast<std::size_t>(m_in.channels);
    const auto outCh = static_cast<std::size_t>(m_out.channels);
    const std::size_t frames = in.size() / inCh;
    const std::size_t start = out.size();
    out.resize(start + frames * outCh);
    float* dst = out.data() + start;
    for (std::size_t f = 0; f < frames; ++f) {
        const float* src = in.data() + f * inCh;
        // Output channels beyond the input's repeat its last one: stereo to four channels gives 0,
        // 1, 1, 1.
        for (std::size_t c = 0; c < outCh; ++c)
            *dst++ = src[std::min(c, inCh - 1)];
    }
}

void Resampler::process(std::span<const float> in, bool last, std::vector<float>& out)
{
    // mapChannels() divides by the input's channel count and subtracts one from it, so zero must
    // not get there.
    if (m_in.channels <= 0 || m_out.channels <= 0)
        return;
    const bool sameLayout = m_in.channels == m_out.channels;
    if (m_stages.empty()) {
        if (sameLayout)
            out.insert(out.end(), in.begin(), in.end());
        else
            mapChannels(in, out);
        return;
    }
    std::span<const float> stageIn = in;
    if (!sameLayout) {
        m_mapped.clear();
        mapChannels(in, m_mapped);
        stageIn = m_mapped;
    }
    for (std::size_t i = 0; i + 1 < m_stages.size(); ++i) {
        m_between.clear();
        m_stages[i]->run(stageIn, last, m_between);
        // A stage must not write into the buffer it reads, so the two swap roles after each run.
        m_mapped.swap(m_between);
        stageIn = m_mapped;
    }
    m_stages.back()->run(stageIn, last, out);
}

} // namespace media
