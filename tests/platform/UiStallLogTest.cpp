#include "platform/UiStallLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <time.h>
#include <vector>

namespace {

struct Line {
    double endMs, wallMs, ownMs, cpuMs;
};

std::vector<Line> readLog(const QString& path)
{
    std::vector<Line> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& text : file.readAll().split('\n')) {
        const QList<QByteArray> fields = text.split(' ');
        if (fields.size() == 4)
            lines.push_back({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()});
    }
    return lines;
}

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void sleepFor(std::chrono::milliseconds time)
{
    QThread::msleep(static_cast<unsigned long>(time.count()));
}

void spinFor(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// A handler that keeps the UI thread 80 ms from its event loop is written down with the time it ended on the
// clock other processes read. None of it is waiting for a CPU (but what a busy machine adds just before), so all of
// it is the thread's own; only a handler that computes shows as running, one that sleeps (as one blocked on another
// process does) does not.
struct StallCase {
    const char* name;
    void (*handler)(std::chrono::milliseconds);
    bool runs;
};

class UiStallLogStall : public testing::TestWithParam<StallCase> {};

TEST_P(UiStallLogStall, IsWrittenDownWithItsEndAndWhetherTheThreadRan)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("stalls.txt");
    UiStallLog log(path, std::chrono::milliseconds(30));
    ASSERT_TRUE(log.isActive());
    // The stall is measured from a beat of the running log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.beats() >= 3; }, 5000));

    double stalledAt = 0;
    QTimer::singleShot(0, [&] {
        GetParam().handler(std::chrono::milliseconds(80));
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
    EXPECT_NEAR(stall()->endMs, stalledAt, 500);
    if (GetParam().runs) {
        // A spinning thread preempted on a busy machine waits for a CPU: that is neither its own nor running.
        EXPECT_GE(stall()->cpuMs, 0.5 * stall()->ownMs);
        EXPECT_LE(stall()->cpuMs, stall()->wallMs);
    } else {
        EXPECT_GE(stall()->ownMs, 50);
        EXPECT_LE(stall()->cpuMs, 10);
    }
    EXPECT_LE(stall()->ownMs, stall()->wallMs);
}

INSTANTIATE_TEST_SUITE_P(Handlers, UiStallLogStall,
                         testing::Values(StallCase{"sleeps", sleepFor, false}, StallCase{"computes", spinFor, true}),
                         [](const testing::TestParamInfo<StallCase>& info) { return info.param.name; });

TEST(UiStallLog, IsIdleWhenTheFileCannotBeWritten)
{
    UiStallLog log("/nonexistent-folder/stalls.txt", std::chrono::milliseconds(10));
    EXPECT_FALSE(log.isActive());
}

} // namespace
