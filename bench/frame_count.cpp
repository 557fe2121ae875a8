// Frame count of an MP3 without a length tag (what opening such a file costs) against reading its bytes the way
// `cat` does (read() into a 128 KiB buffer), both warm, in one process. The ratio is the cost per byte beside cat.
// Usage: frame_count --file=PATH [Google Benchmark flags]   (see frame-count-compare.sh)
#include "BenchSupport.h"

#include "lengths/TrackLength.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_file;

void countFrames(benchmark::State& state)
{
    const QString path = QString::fromStdString(g_file);
    for (auto _ : state)
        benchmark::DoNotOptimize(readTrackSeconds(path));
}

void readLikeCat(benchmark::State& state)
{
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        const int fd = ::open(g_file.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t got = 0;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
            benchmark::DoNotOptimize(buffer.data());
        ::close(fd);
    }
}

} // namespace

int main(int argc, char** argv)
{
    g_file = bench::takeOption(argc, argv, "file");
    if (g_file.empty() || readTrackSeconds(QString::fromStdString(g_file)) <= 0.0) {
        std::fprintf(stderr, "usage: frame_count --file=MP3 (an MP3 without a length tag)\n");
        return 2;
    }
    benchmark::RegisterBenchmark("FrameCount", countFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadLikeCat", readLikeCat)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
