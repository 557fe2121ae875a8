// Making album lists from a music folder: a library of 1 000 albums (100 artists of 10 albums, 10 tracks
// each, every tenth album on two disk folders), 10 000 track files, walked and written into an empty
// album folder. Reports:
//   lists        album lists written per run (1 000)
//   tracks       track lines written per run (10 000)
// The tracks are empty files: walking and writing never reads them. Each run writes into a new album
// folder, so every list is made (none is left alone); making that folder is outside the timing.
// Usage: album_lists [--dir=DIR] [Google Benchmark flags]; DIR (a temporary folder by default) gets the tree.
#include "BenchSupport.h"

#include "albums/AlbumListMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kArtists = 100;
constexpr int kAlbumsEach = 10;
constexpr int kTracksEach = 10;

void touch(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        ::close(fd);
}

// Folder names with accents and spaces, as a real library has them.
void makeLibrary(const QString& music)
{
    for (int artist = 0; artist < kArtists; ++artist) {
        for (int album = 0; album < kAlbumsEach; ++album) {
            const QString folder =
                QStringLiteral("%1/Artíst %2/Álbum %3").arg(music).arg(artist, 3, 10, QLatin1Char('0')).arg(album);
            const bool twoDisks = album == 0;
            for (int track = 0; track < kTracksEach; ++track) {
                const QString disk = !twoDisks                 ? QString()
                                     : track < kTracksEach / 2 ? QStringLiteral("/CD 1")
                                                               : QStringLiteral("/CD 2");
                QDir().mkpath(folder + disk);
                touch(QStringLiteral("%1%2/%3 Träck number %3.mp3")
                          .arg(folder, disk)
                          .arg(track + 1, 2, 10, QLatin1Char('0')));
            }
            touch(folder + QStringLiteral("/cover.jpg"));
        }
    }
}

QString g_music;

void MakeAlbumLists(benchmark::State& state)
{
    QTemporaryDir albums;
    int run = 0;
    qsizetype lists = 0;
    std::atomic<bool> cancel{false};
    const AlbumListMaker maker(cancel);
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = albums.path() + QStringLiteral("/run%1/").arg(run++);
        QDir().mkpath(folder);
        state.ResumeTiming();
        const AlbumListMaker::Summary summary = maker.make(g_music, folder);
        lists = summary.made.size();
        if (lists != kArtists * kAlbumsEach || !summary.failed.isEmpty()) {
            state.SkipWithError("not every album got its list");
            break;
        }
    }
    state.counters["lists"] = double(lists);
    state.counters["tracks"] = double(lists * kTracksEach);
}
BENCHMARK(MakeAlbumLists)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The walk alone, without writing: what finding the albums costs.
void FindAlbums(benchmark::State& state)
{
    std::atomic<bool> cancel{false};
    const AlbumListMaker maker(cancel);
    std::size_t albums = 0;
    for (auto _ : state)
        albums = maker.findAlbums(g_music).albums.size();
    state.counters["albums"] = double(albums);
}
BENCHMARK(FindAlbums)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string dir = bench::takeOption(argc, argv, "dir");
    QTemporaryDir own;
    g_music = (dir.empty() ? own.path() : QString::fromStdString(dir)) + QStringLiteral("/Music");
    if (!QDir(g_music).exists())
        makeLibrary(g_music);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
