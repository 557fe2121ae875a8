// The track progress gauge, repainted as a track plays, is drawn on the UI thread alone: a bar drawn with many
// thin slanted stripes hands its fills to Qt's painting threads, waking two threads a dozen times a second.
#include "app/mainwindow/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// Voluntary context switches of the process's painting-pool threads so far: each is a wake-up for work.
long long poolThreadWakeUps()
{
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("Thread (pooled)"))
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

TEST(MainWindow, GaugeIsPaintedWithoutWakingOtherThreads)
{
    MainWindow window(nullptr);
    auto* gauge = window.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    ASSERT_NE(gauge, nullptr);
    QImage image(gauge->size(), QImage::Format_ARGB32_Premultiplied);
    const long long before = poolThreadWakeUps();
    for (int value = 5; value <= 95; value += 10) {
        gauge->setValue(value);
        gauge->render(&image);
    }
    EXPECT_EQ(poolThreadWakeUps(), before);
}

} // namespace
