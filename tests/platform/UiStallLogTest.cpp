#include "platform/UiStallLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <time.h>
#include <vector>

namespace {

struct Line {
    double endMs, wallMs, ownMs;
};

std::vector<Line> readLog(const QString& path)
{
    std::vector<Line> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& text : file.readAll().split('\n')) {
        const QList<QByteArray> fields = text.split(' ');
        if (fields.size() == 3)
            lines.push_back({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()});
    }
    return lines;
}

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// A handler that keeps the UI thread 80 ms from its event loop is written down with the time it ended on the
// clock other processes read; the thread slept, so none of it is waiting for a CPU and all of it is its own.
TEST(UiStallLog, WritesDownAStallTheThreadCausedWithItsEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("stalls.txt");
    UiStallLog log(path, std::chrono::milliseconds(30));
    ASSERT_TRUE(log.isActive());
    QTest::qWait(50);

    double stalledAt = 0;
    QTimer::singleShot(0, [&] {
        QThread::msleep(80);
        stalledAt = monotonicMs();
    });
    std::vector<Line> lines;
    const auto stall = [&lines] {
        return std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.wallMs >= 70; });
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            lines = readLog(path);
            return stall() != lines.end();
        },
        5000))
        << "lines: " << lines.size();
    EXPECT_LE(stall()->wallMs, 1000);
    // Time spent waiting for a CPU just before the stall may be taken off too, on a busy machine.
    EXPECT_GE(stall()->ownMs, 50);
    EXPECT_LE(stall()->ownMs, stall()->wallMs);
    EXPECT_NEAR(stall()->endMs, stalledAt, 500);
}

TEST(UiStallLog, IsIdleWhenTheFileCannotBeWritten)
{
    UiStallLog log("/nonexistent-folder/stalls.txt", std::chrono::milliseconds(10));
    EXPECT_FALSE(log.isActive());
}

} // namespace
