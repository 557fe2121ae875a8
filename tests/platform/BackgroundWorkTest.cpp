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
    ASSERT_TRUE(QTest::qWaitFor([&] { return work.resultsDropped() == 1; }, 5000)) << "the held job's result";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(delivered.size(), 3) << "nothing came after the cancel";
}

// The owner may go while its job runs (the window closed during a listing on a slow disk): it does not wait, the
// job sees that it should stop, and nothing is delivered, not even a result already on its way to the owner.
TEST(BackgroundWork, DestroyedWhileAJobRunsReturnsAtOnceAndNothingIsDelivered)
{
    auto work = std::make_unique<BackgroundWork>();
    std::atomic<bool> delivered = false;
    auto began = std::make_shared<std::atomic<bool>>(false);
    auto released = std::make_shared<std::atomic<bool>>(false);
    auto sawStop = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    work->run<int>(
        [=](const BackgroundWork::Job& job) {
            *began = true;
            // Held until the test lets go (bounded, so a destructor that waited would fail, not hang).
            for (int i = 0; i < 10000 && !*released; ++i)
                QThread::msleep(1);
            *sawStop = job.stopAsked();
            *ended = true;
            return 0;
        },
        [&](int) { delivered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return began->load(); }, 5000));
    work.reset();
    EXPECT_FALSE(*ended) << "destruction waited for the job under way";
    *released = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended->load(); }, 5000));
    EXPECT_TRUE(*sawStop);

    // A result posted to the owner before it goes is dropped with it.
    work = std::make_unique<BackgroundWork>();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    work->run<int>(
        [=](const BackgroundWork::Job&) {
            *ran = true;
            return 1;
        },
        [&](int) { delivered = true; });
    // No event is handled meanwhile: the result waits in the owner's queue.
    for (int i = 0; i < 5000 && !*ran; ++i)
        QThread::msleep(1);
    QThread::msleep(100);
    work.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(delivered);
}

} // namespace
