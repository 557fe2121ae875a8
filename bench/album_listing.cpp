// Opening the album list window on an album folder of 1 000, 5 000 and 20 000 lists (offscreen): the folder
// listed on the UI thread into a list that measures every row, as the window once did, against the listing
// off the UI thread into rows of one height it does now. For each
// size it prints the time until the window shows every album and the longest gap between the ticks of a 1 ms
// timer on the UI thread (the longest it was busy at a stretch, plus the tick), with the same gap in the UI
// thread's own CPU time, which the waits of a busy machine do not inflate.
// Threads: the UI thread shows and watches; the model's listing thread lists the folder.
// Usage: album_listing [--dir=DIR] [--sizes=1000,5000]; the lists are one line each, kept in DIR when given.
#include "BenchSupport.h"

#include "albums/AlbumFolder.h"
#include "albums/AlbumListModel.h"
#include "albums/AlbumListWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// An album folder of `count` one-line lists, named in order; kept when it is already there.
QString makeAlbumFolder(const QString& root, int count)
{
    const QString folder = QStringLiteral("%1/albums-%2/").arg(root).arg(count);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile list(folder + QStringLiteral("Artist %1 - Album.m3l").arg(i, 6, 10, QLatin1Char('0')));
        if (list.exists())
            continue;
        if (!list.open(QIODevice::WriteOnly) || list.write("/music/track.mp3\r\n") < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(list.fileName()));
            return {};
        }
    }
    return folder;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Figures {
    double shownMs = 0;
    double longestStallMs = 0;
    double longestBusyCpuMs = 0;
    int albums = 0;
};

enum class Listing { OnUiThread, Background };

// Opens a window on a fresh model and lists `folder` into it one way or the other, from one start, while a 1 ms
// timer on the UI thread notes every gap between its ticks; stops 100 ms after every album is in and painted.
Figures openAlbumList(const QString& folder, int expected, Listing how)
{
    AlbumListModel model;
    AlbumListWindow window(&model);
    // The window once measured every row's name as well.
    if (how == Listing::OnUiThread)
        window.findChild<QListView*>()->setUniformItemSizes(false);
    window.show();
    QCoreApplication::processEvents();

    Figures figures;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    qint64 lastTick = 0;
    double lastCpuMs = threadCpuMs();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        figures.longestStallMs = std::max(figures.longestStallMs, static_cast<double>(now - lastTick) / 1e6);
        lastTick = now;
        const double cpuNow = threadCpuMs();
        figures.longestBusyCpuMs = std::max(figures.longestBusyCpuMs, cpuNow - lastCpuMs);
        lastCpuMs = cpuNow;
        if (figures.shownMs == 0 && window.albumCount() == expected) {
            window.repaint();
            figures.shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        lastCpuMs = threadCpuMs();
        tick.start();
        if (how == Listing::OnUiThread)
            model.setStringList(albumfolder::listAlbums(folder));
        else
            model.reload(folder);
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    figures.albums = window.albumCount();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string dirOption = bench::takeOption(argc, argv, "dir");
    const std::string sizesOption = bench::takeOption(argc, argv, "sizes");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    const QString root = dirOption.empty() ? scratch.path() : QString::fromStdString(dirOption);
    std::vector<int> sizes{1000, 5000, 20000};
    if (!sizesOption.empty()) {
        sizes.clear();
        for (const QString& size : QString::fromStdString(sizesOption).split(QLatin1Char(',')))
            sizes.push_back(size.toInt());
    }

    std::printf("%8s %-11s %9s %13s %13s\n", "lists", "listed", "shown_ms", "max_stall_ms", "max_busy_cpu");
    int status = 0;
    for (const int size : sizes) {
        const QString folder = makeAlbumFolder(root, size);
        if (folder.isEmpty())
            return 1;
        albumfolder::listAlbums(folder); // the folder in the page cache for both runs
        for (const Listing how : {Listing::OnUiThread, Listing::Background}) {
            const Figures figures = openAlbumList(folder, size, how);
            if (figures.albums != size)
                status = 1;
            std::printf("%8d %-11s %9.1f %13.1f %13.1f%s\n", size,
                        how == Listing::OnUiThread ? "ui-thread" : "background", figures.shownMs,
                        figures.longestStallMs, figures.longestBusyCpuMs,
                        figures.albums == size ? "" : "  (albums missing)");
            std::fflush(stdout);
        }
    }
    return status;
}
