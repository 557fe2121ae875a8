#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>

namespace {

// Results come on the owner's thread in the order queued; cancel() drops every result not yet delivered
// and tells the job under way to stop.
TEST(BackgroundWork, ResultsComeInOrderOnTheOwnersThreadAndCancelDropsTheRest)
{
    BackgroundWork work;
    QSignalSpy finished(&work, &BackgroundWork::finished);
    QStringList delivered;
    std::atomic<bool> ranOnOwnersThread = false;
    for (int i = 0; i < 3; ++i)
        work.run<int>(
            [i, &ranOnOwnersThread](const BackgroundWork::Job& job) {
                ranOnOwnersThread = ranOnOwnersThread || QThread::currentThread() == qApp->thread();
                job.countDone();
                return i;
            },
            [&](int result) {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                delivered << QString::number(result);
            });
    EXPECT_TRUE(work.isBusy());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(delivered, (QStringList{"0", "1", "2"}));
    EXPECT_FALSE(ranOnOwnersThread);
    EXPECT_EQ(work.done(), 3);
    EXPECT_FALSE(work.isBusy());

    // A job held on the worker, one queued behind it: cancel drops both, and the held one sees it.
    std::binary_semaphore release(0);
    std::atomic<bool> sawStop = false;
    std::atomic<bool> running = false;
    work.run<int>(
        [&](const BackgroundWork::Job& job) {
            running = true;
            release.acquire();
            sawStop = job.stopAsked();
            return 1;
        },
        [&](int) { delivered << "late"; });
    work.run<int>([](const BackgroundWork::Job&) { return 2; }, [&](int) { delivered << "late"; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.load(); }, 5000));
    work.cancel();
    EXPECT_FALSE(work.isBusy());
    release.release();
    QTest::qWait(100);
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(delivered.size(), 3) << "nothing came after the cancel";
}

TEST(BackgroundWork, DestroyedWhileAJobRunsWaitsForItAndDeliversNothing)
{
    auto work = std::make_unique<BackgroundWork>();
    std::atomic<bool> delivered = false;
    std::atomic<bool> jobEnded = false;
    work->run<int>(
        [&](const BackgroundWork::Job& job) {
            while (!job.stopAsked())
                QThread::msleep(1);
            jobEnded = true;
            return 0;
        },
        [&](int) { delivered = true; });
    QTest::qWait(20);
    work.reset();
    EXPECT_TRUE(jobEnded) << "destruction waits for the job under way";
    QTest::qWait(50);
    EXPECT_FALSE(delivered);
}

} // namespace
