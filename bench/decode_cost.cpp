// Decoding cost: CPU time to run a file through the playback pipeline's decoder and tempo stage,
// at rate 1.0 (tempo stage bypassed) and 1.5, in the chunk sizes the decoding thread uses.
// Usage: decode_cost --file=PATH [Google Benchmark flags]   (see decode-compare.sh)
// Counters: audio_s (seconds of source audio per iteration); CPU seconds per audio minute is
// cpu_time / audio_s * 60.
#include "BenchSupport.h"

#include "lengths/Decoder.h"
#include "media/TempoStage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string g_file;

constexpr std::size_t kDecodeFrames = 1024; // what the decoding thread reads at a time
constexpr std::size_t kTakeFrames = 4096;   // what it hands to the sink at a time

struct Result {
    std::int64_t sourceFrames = 0;
    std::int64_t outputFrames = 0;
    int rate = 0;
};

// Decoder alone, or decoder → tempo stage, to the end; the output is dropped.
Result runPipeline(double rate, bool withTempo)
{
    auto decoder = media::openDecoder(g_file);
    if (!decoder)
        return {};
    const media::AudioFormat format = decoder->format();
    const auto ch = static_cast<std::size_t>(format.channels);
    std::vector<float> in(kDecodeFrames * ch);
    std::vector<float> out(kTakeFrames * ch);
    media::TempoStage tempo(format, rate);
    Result result{0, 0, format.sampleRate};
    auto drain = [&] {
        while (const std::size_t n = tempo.take(out)) {
            result.outputFrames += static_cast<std::int64_t>(n);
            benchmark::DoNotOptimize(out.data());
        }
    };
    while (const std::size_t n = decoder->read(in)) {
        result.sourceFrames += static_cast<std::int64_t>(n);
        if (withTempo) {
            tempo.put(std::span<const float>(in).first(n * ch));
            drain();
        } else {
            result.outputFrames += static_cast<std::int64_t>(n);
            benchmark::DoNotOptimize(in.data());
        }
    }
    if (withTempo) {
        tempo.finish();
        drain();
    }
    return result;
}

void decode(benchmark::State& state, double rate, bool withTempo)
{
    Result r;
    for (auto _ : state)
        r = runPipeline(rate, withTempo);
    if (r.rate == 0) {
        state.SkipWithError("the file does not open");
        return;
    }
    // Everything came through: round(source / rate) frames out.
    const auto expected = withTempo ? std::llround(static_cast<double>(r.sourceFrames) / rate) : r.sourceFrames;
    if (r.outputFrames != expected)
        state.SkipWithError(
            ("output " + std::to_string(r.outputFrames) + " frames, expected " + std::to_string(expected)).c_str());
    state.counters["audio_s"] = static_cast<double>(r.sourceFrames) / r.rate;
}

} // namespace

int main(int argc, char** argv)
{
    g_file = bench::takeOption(argc, argv, "file");
    if (g_file.empty()) {
        std::fprintf(stderr, "usage: decode_cost --file=PATH (see decode-compare.sh)\n");
        return 2;
    }
    benchmark::RegisterBenchmark("Decode/decoder-only", decode, 1.0, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/rate-1.0", decode, 1.0, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decode/rate-1.5", decode, 1.5, true)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
