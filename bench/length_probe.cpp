// Length reading (readTrackSeconds, what the list and the player read) throughput and accuracy over a
// generated corpus (see probe-compare.sh).
// Usage: length_probe --corpus=DIR [Google Benchmark flags]
// Before timing, every file's length is checked to the frame against the manifest; the exit
// status is 1 when any length is off.
#include "BenchSupport.h"

#include "lengths/TrackLength.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Files = std::vector<bench::CorpusFile>;

void probeFiles(benchmark::State& state, const Files& files)
{
    for (auto _ : state) {
        for (const auto& file : files)
            benchmark::DoNotOptimize(readTrackSeconds(file.path));
    }
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void readTrackLengths(benchmark::State& state, const Files& files)
{
    for (auto _ : state)
        for (const auto& file : files)
            benchmark::DoNotOptimize(readTrackLength(file.path));
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Prints one line per kind: files, exact count, worst error in frames. Returns the files that are off.
int checkAccuracy(const Files& files)
{
    struct Tally {
        int files = 0;
        int exact = 0;
        double worst = 0.0;
    };
    std::map<QString, Tally> byKind;
    int wrong = 0;
    for (const auto& file : files) {
        const double frames = readTrackSeconds(file.path) * file.rate;
        const double error = std::abs(frames - static_cast<double>(file.frames));
        Tally& t = byKind[file.kind];
        ++t.files;
        t.worst = std::max(t.worst, error);
        if (std::llround(frames) == file.frames) {
            ++t.exact;
        } else {
            ++wrong;
            std::fprintf(stderr, "OFF %s: %.3f frames, expected %lld\n", qPrintable(file.path), frames,
                         static_cast<long long>(file.frames));
        }
    }
    for (const auto& [kind, t] : byKind)
        std::printf("accuracy %-10s %3d files, %3d exact to the frame, worst error %.3g frames\n", qPrintable(kind),
                    t.files, t.exact, t.worst);
    return wrong;
}

} // namespace

int main(int argc, char** argv)
{
    const QString corpus = QString::fromStdString(bench::takeOption(argc, argv, "corpus"));
    QCoreApplication app(argc, argv);
    const Files files = bench::readManifest(corpus);
    if (files.empty()) {
        std::fprintf(stderr, "usage: length_probe --corpus=DIR (a folder with manifest.tsv, see probe-compare.sh)\n");
        return 2;
    }
    const int wrong = checkAccuracy(files);

    static std::map<QString, Files> byKind; // outlives the registered benchmarks
    for (const auto& file : files)
        byKind[file.kind].push_back(file);
    for (const auto& [kind, kindFiles] : byKind)
        benchmark::RegisterBenchmark(("Probe/" + kind.toStdString()).c_str(), probeFiles, kindFiles)
            ->Unit(benchmark::kMillisecond);
    static const Files all = files;
    benchmark::RegisterBenchmark("Probe/all", probeFiles, all)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("readTrackLength/all", readTrackLengths, all)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return wrong == 0 ? 0 : 1;
}
