// Filling the track list: Load List of a long play-list, the start-up restore of a long last-list
// file, and Add Dir of a folder of MP3 files with their lengths. Each case times the command up to
// a painted track list view (a QTreeView) over the model (offscreen platform) and reports:
//   insertions   model insertions (rowsInserted) the command made
//   peak_rss_MiB the process's peak resident set; meaningful when one case runs per process
//                (list-load.sh does that, with the Baseline case for the empty window).
// The ...Once cases run the command a single time, for a fresh process's first-run cost.
// Usage: list_load --dir=DIR [Google Benchmark flags]; DIR holds playlist.m3l, lastm3l.dat and
// mp3s/ (made by list-load.sh).
#include "BenchSupport.h"

#include "platform/FileDialogs.h"
#include "lengths/TrackLength.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/AddTracks.h"
#include "tracklist/listfiles/LastListFile.h"
#include "tracklist/ListCommands.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_dir;

// Commands in these cases are given their file names, so no dialog is ever asked for.
class NoDialogs final : public FileDialogs {
public:
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const QString&, const QString&) override { return std::nullopt; }
    QString fileName(const QString&) const override { return m_name; }
    void setFileName(const QString&, const QString& name) override { m_name = name; }

private:
    QString m_name;
};

// The track list as the main window shows it: the model with the program's tree view over it, on screen.
struct ShownList {
    TrackListModel model;
    TrackListView view;
    int insertions = 0;

    ShownList()
    {
        view.setTrackList(&model);
        view.resize(600, 400);
        view.show();
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++insertions; });
        paint();
    }
    void reset()
    {
        model.clear();
        paint();
        insertions = 0;
    }
    // Runs the pending layout and paints the visible rows now.
    void paint()
    {
        QApplication::processEvents();
        view.viewport()->repaint();
    }
};

void report(benchmark::State& state, const ShownList& list, int expectedRows)
{
    state.counters["rows"] = list.model.count();
    state.counters["insertions"] = list.insertions;
    state.counters["peak_rss_MiB"] = bench::peakRssMiB();
    if (list.model.count() != expectedRows)
        state.SkipWithError(("the list holds " + std::to_string(list.model.count()) + " rows").c_str());
}

// Runs `command` on an emptied, shown list once per iteration; emptying is not timed.
template <typename Command> void timeCommand(benchmark::State& state, ShownList& list, Command command)
{
    for (auto _ : state) {
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
        command();
        list.paint();
    }
}

void baseline(benchmark::State& state)
{
    ShownList list;
    for (auto _ : state)
        list.paint();
    report(state, list, 0);
}

void loadList(benchmark::State& state)
{
    ShownList list;
    NoDialogs dialogs;
    EntryAppender entries(list.model);
    ListCommands commands(entries, dialogs, readTrackLength, [](const QString&) {});
    const QString path = g_dir + QStringLiteral("/playlist.m3l");
    timeCommand(state, list, [&] { commands.loadList(path); });
    report(state, list, static_cast<int>(state.range(0)));
}

void restoreLastList(benchmark::State& state)
{
    ShownList list;
    EntryAppender entries(list.model);
    ListLoader loader(entries, readTrackLength, [](const QString&) {});
    const QString path = g_dir + QStringLiteral("/lastm3l.dat");
    bool restored = true;
    timeCommand(state, list, [&] {
        // "Allow track time reads" on: the line count alone must keep the lengths from being read.
        restored = loader.restoreLastList(path, true);
    });
    report(state, list, static_cast<int>(state.range(0)));
    if (!restored)
        state.SkipWithError("the last-list file was not restored");
}

void addDir(benchmark::State& state)
{
    ShownList list;
    NoDialogs dialogs;
    EntryAppender entries(list.model);
    AddTracks add(entries, dialogs, readTrackLength);
    const QString folder = g_dir + QStringLiteral("/mp3s");
    timeCommand(state, list, [&] {
        // The file list of the add-directory window, then what its "Ok" hands over.
        const QStringList names =
            QDir(folder).entryList(AddFolderWindow::filePatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase);
        add.addFolderFiles(folder, names);
    });
    report(state, list, static_cast<int>(state.range(0)));
    for (int i = 1; i <= list.model.count(); ++i)
        if (list.model.length(i).isEmpty()) {
            state.SkipWithError(("no length for " + list.model.entryText(i).toStdString()).c_str());
            break;
        }
}

int lineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return static_cast<int>(bytes.count('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    g_dir = QString::fromStdString(bench::takeOption(argc, argv, "dir"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int playlistLines = lineCount(g_dir + QStringLiteral("/playlist.m3l"));
    const int lastListLines = lineCount(g_dir + QStringLiteral("/lastm3l.dat")) - 1; // line 1 is the caption
    const int mp3s = static_cast<int>(QDir(g_dir + QStringLiteral("/mp3s")).entryList(QDir::Files).size());
    if (g_dir.isEmpty() || playlistLines <= 0 || lastListLines <= 0 || mp3s == 0) {
        std::fprintf(stderr, "usage: list_load --dir=DIR (playlist.m3l, lastm3l.dat, mp3s/; see list-load.sh)\n");
        return 2;
    }
    const auto unit = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Baseline", baseline)->Unit(unit)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("LoadList", loadList)->Arg(playlistLines)->Unit(unit)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("RestoreLastList", restoreLastList)
        ->Arg(lastListLines)
        ->Unit(unit)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("AddDir", addDir)->Arg(mp3s)->Unit(unit)->MeasureProcessCPUTime();
    // The same commands once in a fresh process, as at start-up: no warm caches, and a peak
    // memory that is that of one load.
    benchmark::RegisterBenchmark("LoadListOnce", loadList)
        ->Arg(playlistLines)
        ->Iterations(1)
        ->Unit(unit)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("RestoreLastListOnce", restoreLastList)
        ->Arg(lastListLines)
        ->Iterations(1)
        ->Unit(unit)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("AddDirOnce", addDir)->Arg(mp3s)->Iterations(1)->Unit(unit)->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
