// The pool's contract: results on the owner's thread, a stale generation's results dropped in one place, jobs
// not started dropped and jobs under way waited for at destruction, its threads at its nice value.
#include "platform/WorkerPool.h"
#include "platform/ThreadNice.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <semaphore>

namespace {

bool waitUntilNoneUnderWay(const WorkerPool& pool)
{
    return QTest::qWaitFor([&] { return pool.jobsUnderWay() == 0; }, 10000);
}

TEST(WorkerPool, ResultsComeOnTheOwnersThreadFromThreadsAtThePoolsNiceValue)
{
    const int uiNice = niceOfThisThread();
    WorkerPool pool(3, 7);
    EXPECT_EQ(pool.threadCount(), 3);
    std::atomic<bool> ranOnOwnersThread = false;
    std::vector<int> nices;
    for (int i = 0; i < 20; ++i)
        pool.submit<int>(
            [&](const WorkerPool::Job&) {
                ranOnOwnersThread = ranOnOwnersThread || QThread::currentThread() == qApp->thread();
                return niceOfThisThread();
            },
            [&](int nice) {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                nices.push_back(nice);
            });
    EXPECT_EQ(pool.jobsUnderWay(), 20);
    ASSERT_TRUE(waitUntilNoneUnderWay(pool));
    EXPECT_FALSE(ranOnOwnersThread);
    ASSERT_EQ(nices.size(), 20U);
    EXPECT_TRUE(std::all_of(nices.begin(), nices.end(), [&](int n) { return n == std::max(uiNice, 7); }));
    EXPECT_EQ(niceOfThisThread(), uiNice) << "the owner's thread keeps its own";
    EXPECT_EQ(pool.resultsDropped(), 0);
}

// A job held on the one thread, two queued behind it: a new generation drops the queued ones at once and the
// held one's result (and its progress) when it comes; the new generation's work is delivered.
TEST(WorkerPool, ANewGenerationDropsEveryOlderResultAndTheJobsNotStarted)
{
    WorkerPool pool(1, 0);
    std::binary_semaphore release(0);
    std::atomic<bool> running = false;
    std::atomic<bool> sawStop = false;
    std::atomic<int> queuedRan = 0;
    QStringList delivered;
    const quint64 first = pool.generation();
    pool.submit<int>(
        [&](const WorkerPool::Job& job) {
            running = true;
            release.acquire();
            sawStop = job.stopAsked();
            job.deliver([&] { delivered << "old progress"; });
            return 1;
        },
        [&](int) { delivered << "old result"; });
    for (int i = 0; i < 2; ++i)
        pool.submit<int>([&](const WorkerPool::Job&) { return ++queuedRan; }, [&](int) { delivered << "queued"; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.load(); }, 5000));
    pool.deliverLater([&] { delivered << "old answer"; });

    const quint64 second = pool.newGeneration();
    EXPECT_GT(second, first);
    EXPECT_EQ(pool.generation(), second);
    EXPECT_EQ(pool.jobsUnderWay(), 1) << "the jobs not started are gone";
    pool.submit<int>([](const WorkerPool::Job& job) { return job.stopAsked() ? -1 : 2; },
                     [&](int result) { delivered << QString::number(result); });
    pool.deliverLater([&] { delivered << "new answer"; });
    release.release();
    ASSERT_TRUE(waitUntilNoneUnderWay(pool));
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(queuedRan, 0);
    EXPECT_EQ(delivered, (QStringList{"new answer", "2"}));
    EXPECT_EQ(pool.resultsDropped(), 3) << "the old answer, progress and result";
}

// Destruction drops what waits, tells the job under way to stop and waits for it; nothing is delivered.
TEST(WorkerPool, DestructionDropsQueuedJobsAndWaitsForTheOneUnderWay)
{
    auto pool = std::make_unique<WorkerPool>(1, 0);
    std::atomic<bool> began = false;
    std::atomic<bool> ended = false;
    std::atomic<bool> queuedRan = false;
    std::atomic<bool> taskRan = false;
    bool delivered = false;
    pool->submit<int>(
        [&](const WorkerPool::Job& job) {
            began = true;
            // Bounded, so a pool that never asked it to stop fails instead of hanging.
            for (int i = 0; i < 10000 && !job.stopAsked(); ++i)
                QThread::msleep(1);
            ended = job.stopAsked();
            return 0;
        },
        [&](int) { delivered = true; });
    pool->submit<int>(
        [&](const WorkerPool::Job&) {
            queuedRan = true;
            return 0;
        },
        [&](int) { delivered = true; });
    pool->runWhenIdle([&] { taskRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return began.load(); }, 5000));
    pool.reset();
    EXPECT_TRUE(ended) << "the job under way saw the stop, and destruction waited for it";
    EXPECT_FALSE(queuedRan);
    EXPECT_FALSE(taskRan);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(delivered);
}

// Tasks that no generation drops (cache writes) wait behind every job, and survive a new generation.
TEST(WorkerPool, TasksRunWhenNoJobWaitsWhateverTheGeneration)
{
    WorkerPool pool(1, 0);
    std::binary_semaphore release(0);
    std::mutex mutex;
    QStringList order;
    const auto note = [&](const QString& what) {
        const std::lock_guard lock(mutex);
        order << what;
    };
    std::atomic<bool> taskRan = false;
    pool.submit<int>(
        [&](const WorkerPool::Job&) {
            release.acquire();
            return 0;
        },
        [](int) {});
    pool.runWhenIdle([&] {
        note("task");
        taskRan = true;
    });
    pool.newGeneration();
    pool.submit<int>(
        [&](const WorkerPool::Job&) {
            note("job");
            return 0;
        },
        [](int) {});
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return taskRan.load(); }, 5000));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(order, (QStringList{"job", "task"}));
}

} // namespace
