// The cover browser with large covers: 30 albums, each with its own 3000 x 3000 JPEG cover (15
// distinct pictures, each kept under two albums' names so page two shares nothing with page one).
// Each round starts with an empty thumbnail cache and a new browser, shown (offscreen platform):
//   first page   load() until all 15 cells show their picture (nothing cached)
//   page down    one page step to albums 15..29 (not seen before)
//   page back    one page step back to albums 0..14 (seen before)
//   reopen       a new browser over the thumbnails the first one left on disk
// and the longest time the UI thread was busy at once: the page command itself and every pass of
// the event loop while pictures arrive.
// Usage: cover_browser [--rounds=N] [--dir=DIR] [--covers=detailed|smooth]; DIR keeps the pictures between
// runs (one DIR per kind of cover).
#include "BenchSupport.h"

#include "albums/AlbumFolder.h"
#include "albums/CoverBrowserWindow.h"
#include "albums/CoverLoader.h"
#include "albums/CoverPage.h"
#include "albums/ThumbnailCache.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kAlbums = 30;
constexpr int kPictures = 15;
constexpr int kSide = 3000;

// How much a cover costs to decode. Detailed: fine detail everywhere (400 sharp lines over 50 px tiles),
// about 4.9 MB; the entropy decoding, which no scaling skips, dominates. Smooth: broad areas and a few
// edges (100 px tiles, 40 lines), about 1.1 MB, as a photographed cover with soft backgrounds costs.
enum class CoverKind { Detailed, Smooth };

QImage makePicture(int seed, CoverKind kind)
{
    const int tile = kind == CoverKind::Detailed ? 50 : 100;
    const int lines = kind == CoverKind::Detailed ? 400 : 40;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < kSide; y += tile) {
        for (int x = 0; x < kSide; x += tile)
            painter.fillRect(x, y, tile, tile,
                             QColor::fromHsv((x / 7 + y / 11 + seed * 37) % 360, 200, 100 + (x * y + seed) % 155));
    }
    painter.setPen(Qt::white);
    for (int i = 0; i < lines; ++i)
        painter.drawLine((i * 97 + seed) % kSide, 0, (i * 53) % kSide, kSide);
    return image;
}

// albums/Album NN.m3l whose first track lies in music/Album NN/, beside its cover.jpg.
void makeLibrary(const QString& root, CoverKind kind)
{
    QDir().mkpath(root + "/albums");
    for (int a = 0; a < kAlbums; ++a) {
        const QString album = QStringLiteral("Album %1").arg(a, 2, 10, QLatin1Char('0'));
        const QString trackFolder = root + "/music/" + album + "/";
        QDir().mkpath(trackFolder);
        QFile list(root + "/albums/" + album + ".m3l");
        if (list.open(QIODevice::WriteOnly))
            list.write((trackFolder + "01 - Track.mp3\r\n").toUtf8());
        const QString cover = trackFolder + "cover.jpg";
        if (QFileInfo(cover).size() > 0)
            continue;
        if (a < kPictures)
            makePicture(a, kind).save(cover, "JPG", 90);
        else
            QFile::copy(root + QStringLiteral("/music/Album %1/cover.jpg").arg(a - kPictures, 2, 10, QLatin1Char('0')),
                        cover);
    }
}

struct Timing {
    double completeMs = 0;
    double longestStallMs = 0;
    double longestBusyMs = 0; // the longest slice in CPU time of the UI thread
    int slices = 0;
    double commandMs = 0; // the page command alone, without the passes of the event loop
    bool complete = false;
};

// CPU time the calling thread has used, in ms: a slice's wall time less this is time the
// scheduler gave to other threads.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

bool allCellsShowPictures(const CoverBrowserWindow& form)
{
    for (int k = 0; k < coverpage::kCellCount; ++k) {
        const auto* picture = form.findChild<QLabel*>(QStringLiteral("Image1(%1)").arg(k));
        if (!picture || picture->pixmap().isNull())
            return false;
    }
    return true;
}

// Runs `command` on the UI thread, then the event loop, as the program runs it, until every cell
// shows its picture. A slice is the time from the loop waking to its next wait for events: the
// UI thread is busy throughout (or waits for a core).
Timing timePage(CoverBrowserWindow& form, const std::function<void()>& command)
{
    Timing timing;
    QElapsedTimer total;
    total.start();
    QElapsedTimer slice;
    double sliceCpu = 0;
    const auto startSlice = [&] {
        slice.restart();
        sliceCpu = threadCpuMs();
    };
    const auto endSlice = [&] {
        ++timing.slices;
        timing.longestStallMs = std::max(timing.longestStallMs, msSince(slice));
        timing.longestBusyMs = std::max(timing.longestBusyMs, threadCpuMs() - sliceCpu);
    };
    startSlice();
    command();
    endSlice();
    timing.commandMs = timing.longestStallMs;

    if (!(timing.complete = allCellsShowPictures(form))) {
        QEventLoop loop;
        auto* dispatcher = QAbstractEventDispatcher::instance();
        const QMetaObject::Connection awake =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, startSlice);
        const QMetaObject::Connection blocking =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, endSlice);
        QTimer check; // a cell's picture is shown by a queued call; look after each pass
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if ((timing.complete = allCellsShowPictures(form)))
                loop.quit();
        });
        check.start(1);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        startSlice();
        loop.exec();
        QObject::disconnect(awake);
        QObject::disconnect(blocking);
    }
    timing.completeMs = msSince(total);
    // Let the last pictures paint before the next step.
    QCoreApplication::processEvents();
    return timing;
}

struct Round {
    Timing firstPage, pageDown, pageBack, reopen;
};

// The least a page can take: its 15 pictures decoded at cell size on every core, nothing else.
double decodeFloorMs(const QStringList& pictures)
{
    QElapsedTimer timer;
    timer.start();
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    for (const QString& path : pictures) {
        pool.start([path] {
            QImageReader reader(path);
            reader.setScaledSize({128, 128});
            reader.read();
        });
    }
    pool.waitForDone();
    return msSince(timer);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string rounds = bench::takeOption(argc, argv, "rounds");
    const std::string dirOption = bench::takeOption(argc, argv, "dir");
    const std::string coversOption = bench::takeOption(argc, argv, "covers");
    const CoverKind kind = coversOption == "smooth" ? CoverKind::Smooth : CoverKind::Detailed;
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    const QString root = QDir(dirOption.empty() ? scratch.path() : QString::fromStdString(dirOption)).absolutePath();
    std::printf("making %d %s covers of %dx%d JPEG in %s ...\n", kPictures,
                kind == CoverKind::Smooth ? "smooth" : "detailed", kSide, kSide, qPrintable(root));
    makeLibrary(root, kind);
    const QString albumFolder = root + "/albums/";
    const QStringList albums = albumfolder::listAlbums(albumFolder);
    QStringList firstPage;
    qint64 bytes = 0;
    for (int a = 0; a < kAlbums; ++a) {
        QFile file(root + QStringLiteral("/music/Album %1/cover.jpg").arg(a, 2, 10, QLatin1Char('0')));
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size(); // into the page cache
        if (a < kPictures)
            firstPage.append(file.fileName());
    }
    std::printf("covers of %.1f MB on average\n", static_cast<double>(bytes) / kAlbums / 1e6);

    const int roundCount = rounds.empty() ? 5 : std::max(1, std::stoi(rounds));
    std::vector<Round> results;
    std::vector<double> floors;
    for (int r = 0; r < roundCount; ++r) {
        QTemporaryDir cacheHome; // an empty thumbnail cache each round
        qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
        const CoverBrowserWindow::Sources sources{[&] { return albums; }, [&] { return albumFolder; }};
        Round round;
        {
            auto loader = std::make_unique<CoverLoader>(CoverDiscovery(), ThumbnailCache(cacheHome.path()));
            CoverBrowserWindow form(sources, *loader);
            form.show();
            QCoreApplication::processEvents();
            auto* scrollBar = form.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
            round.firstPage = timePage(form, [&] { form.load(); });
            round.pageDown = timePage(form, [&] { scrollBar->triggerAction(QAbstractSlider::SliderPageStepAdd); });
            round.pageBack = timePage(form, [&] { scrollBar->triggerAction(QAbstractSlider::SliderPageStepSub); });
        }
        {
            auto loader = std::make_unique<CoverLoader>(CoverDiscovery(), ThumbnailCache(cacheHome.path()));
            CoverBrowserWindow form(sources, *loader);
            form.show();
            QCoreApplication::processEvents();
            round.reopen = timePage(form, [&] { form.load(); });
        }
        results.push_back(round);
        floors.push_back(decodeFloorMs(firstPage));
        if (qEnvironmentVariableIsSet("COVER_BENCH_VERBOSE"))
            for (const Timing* t : {&round.firstPage, &round.pageDown, &round.pageBack, &round.reopen})
                std::printf("  round %d: complete %.1f, stall %.1f (busy %.1f) in %d slices, command %.1f\n", r,
                            t->completeMs, t->longestStallMs, t->longestBusyMs, t->slices, t->commandMs);
    }

    struct Row {
        const char* name;
        Timing Round::*step;
        double limitMs;
    };
    const Row rows[] = {
        {"first page (nothing cached)", &Round::firstPage, 300},
        {"page down (not seen before)", &Round::pageDown, 300},
        {"page back (seen before)", &Round::pageBack, 30},
        {"reopen (thumbnails on disk)", &Round::reopen, 300},
    };
    bool met = true;
    std::printf("\n%d rounds on %d threads; median (worst) in ms\n", roundCount, QThread::idealThreadCount());
    std::printf("%-30s %16s %8s   %s\n", "step", "complete", "limit", "");
    std::printf("%-30s %7.1f            (15 decodes at cell size on every core, nothing else)\n",
                "decode floor of a page", median(floors));
    std::vector<double> allStalls;
    std::vector<double> allBusy;
    for (const Row& row : rows) {
        std::vector<double> times;
        bool complete = true;
        for (const Round& round : results) {
            const Timing& t = round.*row.step;
            times.push_back(t.completeMs);
            allStalls.push_back(t.longestStallMs);
            allBusy.push_back(t.longestBusyMs);
            complete = complete && t.complete;
        }
        const double worst = *std::max_element(times.begin(), times.end());
        const bool ok = complete && median(times) <= row.limitMs;
        met = met && ok;
        std::printf("%-30s %7.1f (%6.1f) %6s%.0f   %s\n", row.name, median(times), worst, "<= ", row.limitMs,
                    !complete ? "INCOMPLETE"
                    : ok      ? "ok"
                              : "MISSED");
    }
    const double stall = *std::max_element(allStalls.begin(), allStalls.end());
    const bool stallOk = stall <= 16;
    met = met && stallOk;
    std::printf("%-30s %7.1f %15s%.0f   %s\n", "longest UI-thread stall", stall, "<= ", 16.0,
                stallOk ? "ok" : "MISSED");
    std::printf("%-30s %7.1f            (CPU time of the UI thread in its longest slice)\n", "longest UI-thread busy",
                *std::max_element(allBusy.begin(), allBusy.end()));
    return met ? 0 : 1;
}
