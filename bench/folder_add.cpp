// Adding a folder of 100, 1 000, 10 000 and 50 000 track files as the Add Dir window and its Ok do, into
// the track list shown in its view (offscreen): the folder listed off the UI thread, the entries appended
// a chunk at a time, the lengths read off the UI thread. For each size it prints the time until every
// entry is in the list and shown, the longest gap between the ticks of a 1 ms timer on the UI thread
// (the longest it was busy at a stretch, plus the tick), the time until every length is in, and the
// `lengths` tool's time for the same files, each also per file.
// Threads: the UI thread adds and watches; a listing thread lists the folder; the length reader's pool
// reads; the tool is a child process.
// Usage: folder_add [--dir=DIR] [--source=TRACK] [--sizes=100,1000] ; the folders hold hard links to
// TRACK (by default a 1 s WAV made here), so the figures are the reading cost, not the disk's.
#include "BenchSupport.h"

#include "platform/BackgroundWork.h"
#include "platform/FileDialogs.h"
#include "platform/FolderListing.h"
#include "lengths/TrackLength.h"
#include "tracklist/AddFolderWindow.h"
#include "tracklist/AddTracks.h"
#include "tracklist/EntryFeeder.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListModel.h"
#include "tracklist/TrackListView.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class NoDialogs final : public FileDialogs {
public:
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> folderName(const QString&, const QString&) override { return std::nullopt; }
    QString fileName(const QString&) const override { return {}; }
    void setFileName(const QString&, const QString&) override {}
};

// One second of 16-bit stereo silence at 44.1 kHz.
bool writeWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataBytes = 44100 * 4;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4) << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    file.write(QByteArray(static_cast<int>(dataBytes), '\0'));
    return file.error() == QFile::NoError;
}

// A folder of `count` hard links to `source`, named in order; kept when it is already there.
QString makeFolder(const QString& root, const QString& source, int count)
{
    const QString suffix = QFileInfo(source).suffix();
    const QString folder = QStringLiteral("%1/%2").arg(root).arg(count);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1/t%2.%3").arg(folder).arg(i, 6, 10, QLatin1Char('0')).arg(suffix);
        if (!QFileInfo::exists(name) &&
            ::link(QFile::encodeName(source).constData(), QFile::encodeName(name).constData()) != 0) {
            std::fprintf(stderr, "cannot link %s\n", qPrintable(name));
            return {};
        }
    }
    return folder;
}

// The `lengths` tool over the files, a few thousand to a run (the argument list has a limit).
double toolMs(const QStringList& paths)
{
    const QString tool = QStringLiteral(QUORVANE_BINARY_DIR "/tools/lengths");
    QElapsedTimer timer;
    timer.start();
    for (qsizetype start = 0; start < paths.size(); start += 4000) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(tool, paths.mid(start, 4000));
        if (!process.waitForFinished(600000)) {
            std::fprintf(stderr, "the lengths tool did not finish\n");
            return -1;
        }
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    double entriesMs = 0;
    double longestStallMs = 0;
    // The same gap counted in the UI thread's own CPU time: on a busy machine the wall-clock gap also holds
    // the time the thread waited for a core.
    double longestBusyCpuMs = 0;
    double allLengthsMs = 0;
    bool allRead = false;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The folder is listed off the UI thread (as the Add Dir window lists it), its files appended a chunk per
// turn of the event loop and their lengths read off the UI thread, all timed from one start, while a 1 ms
// timer on the UI thread notes every gap between its ticks.
Figures addFolder(const QString& folder, int expected)
{
    TrackListModel model;
    TrackListView view;
    view.setTrackList(&model);
    view.resize(600, 400);
    view.show();
    QCoreApplication::processEvents();
    TrackLengthReader reader(model);
    EntryFeeder feeder(model, &reader);
    EntryAppender entries(model, &reader, &feeder);
    NoDialogs dialogs;
    AddTracks adding(entries, dialogs, &readTrackLength);
    BackgroundWork listing;

    Figures figures;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    qint64 lastTick = 0;
    double lastCpuMs = threadCpuMs();
    bool listed = false;
    const auto noteTime = [&] {
        const qint64 now = clock.nsecsElapsed();
        figures.longestStallMs = std::max(figures.longestStallMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
        const double cpuNow = threadCpuMs();
        figures.longestBusyCpuMs = std::max(figures.longestBusyCpuMs, cpuNow - lastCpuMs);
        lastCpuMs = cpuNow;
        if (figures.entriesMs == 0 && listed && model.count() == expected) {
            view.repaint();
            figures.entriesMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        if (figures.entriesMs > 0 && !reader.isReading())
            loop.quit();
    };
    QObject::connect(&tick, &QTimer::timeout, noteTime);

    clock.start();
    tick.start();
    listing.run<QStringList>(
        [folder](const BackgroundWork::Job&) { return folderlisting::files(folder, AddFolderWindow::filePatterns()); },
        [&](QStringList names) {
            adding.addFolderFiles(folder, names);
            listed = true;
            noteTime();
        });
    loop.exec();
    figures.allLengthsMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.allRead = model.count() == expected;
    for (int i = 1; i <= model.count() && figures.allRead; ++i)
        figures.allRead = !model.length(i).isEmpty();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dirOption = bench::takeOption(argc, argv, "dir");
    const std::string sourceOption = bench::takeOption(argc, argv, "source");
    const std::string sizesOption = bench::takeOption(argc, argv, "sizes");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    const QString root = dirOption.empty() ? scratch.path() : QString::fromStdString(dirOption);
    QString source = QString::fromStdString(sourceOption);
    if (source.isEmpty()) {
        source = root + QStringLiteral("/source.wav");
        if (!QFileInfo::exists(source) && !writeWav(source)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
            return 1;
        }
    }
    std::vector<int> sizes{100, 1000, 10000, 50000};
    if (!sizesOption.empty()) {
        sizes.clear();
        for (const QString& size : QString::fromStdString(sizesOption).split(QLatin1Char(',')))
            sizes.push_back(size.toInt());
    }

    std::printf("%8s %11s %13s %13s %13s %13s %7s %11s %11s\n", "files", "entries_ms", "max_stall_ms", "max_busy_cpu",
                "lengths_ms", "tool_ms", "ratio", "us/file", "tool_us/file");
    int status = 0;
    for (const int size : sizes) {
        const QString folder = makeFolder(root, source, size);
        if (folder.isEmpty())
            return 1;
        QStringList paths;
        for (const QString& name : folderlisting::files(folder, AddFolderWindow::filePatterns()))
            paths.append(AddTracks::joinFolder(folder, name));
        const double tool = toolMs(paths);
        const Figures figures = addFolder(folder, static_cast<int>(paths.size()));
        if (!figures.allRead)
            status = 1;
        std::printf("%8d %11.1f %13.1f %13.1f %13.1f %13.1f %7.2f %11.1f %11.1f%s\n", size, figures.entriesMs,
                    figures.longestStallMs, figures.longestBusyCpuMs, figures.allLengthsMs, tool, figures.allLengthsMs / tool,
                    figures.allLengthsMs * 1000.0 / size, tool * 1000.0 / size,
                    figures.allRead ? "" : "  (lengths missing)");
        std::fflush(stdout);
    }
    std::printf("targets: entries <= 200 ms at 10 000, stall <= 16 ms, lengths <= 1.2 x the tool\n");
    return status;
}
