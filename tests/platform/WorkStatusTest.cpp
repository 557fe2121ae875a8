// Work's progress in a status bar: shown only once the work has lasted half a second, with what it counted and a
// Cancel button that stops it; gone when the work ends, and with the status itself.
#include "platform/WorkStatus.h"
#include "platform/BackgroundWork.h"
#include "ui/Windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A job that counts `found` and then holds the worker until released or told to stop.
struct HeldJob {
    std::atomic<bool> released = false;
    std::atomic<bool> began = false;
    std::atomic<bool> ended = false;

    void start(BackgroundWork& work, int found, bool* delivered)
    {
        work.run<int>(
            [this, found](const BackgroundWork::Job& job) {
                began = true;
                job.countDone(found);
                while (!job.stopAsked() && !released)
                    QThread::msleep(1);
                ended = true;
                return 0;
            },
            [delivered](int) { *delivered = true; });
    }
};

// Work the test moves by hand: whether it runs, for how long, and what it has done.
struct FakeWork : QObject {
    bool busy = false;
    qint64 elapsedMs = 0;
    QString text;
    int cancels = 0;

    WorkStatus::Watch watch()
    {
        return {[this] { return busy; }, [this] { return elapsedMs; }, [this] { return text; }, [this] { ++cancels; }};
    }
};

TEST(WorkStatus, ShowsWorkOnceItHasLastedHalfASecondWithACancelThatStopsIt)
{
    QStatusBar bar;
    bar.show();
    auto work = std::make_unique<FakeWork>();
    WorkStatus status(*work, work->watch(), bar, {"test", "Test progress", "Cancel test"});
    auto* text = bar.findChild<QLabel*>("testProgress");
    auto* cancel = bar.findChild<QPushButton*>("testCancel");
    ASSERT_TRUE(text && cancel);
    EXPECT_EQ(text->accessibleName(), "Test progress");
    EXPECT_EQ(cancel->accessibleName(), "Cancel test");

    // Idle work never shows, however long it ran before.
    work->elapsedMs = 10 * WorkStatus::kShowAfterMs;
    status.refresh();
    EXPECT_FALSE(text->isVisible());

    work->busy = true;
    work->elapsedMs = WorkStatus::kShowAfterMs - 1;
    work->text = "DONE: 3";
    status.workStarted();
    status.refresh();
    EXPECT_FALSE(text->isVisible()) << "shown before half a second";
    work->elapsedMs = WorkStatus::kShowAfterMs;
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), 5000); // by the status's own tick
    EXPECT_EQ(text->text(), "DONE: 3");
    EXPECT_TRUE(cancel->isVisible());
    work->text = "DONE: 7";
    status.refresh();
    EXPECT_EQ(text->text(), "DONE: 7");

    cancel->click();
    EXPECT_EQ(work->cancels, 1);
    status.workEnded();
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(cancel->isVisible());

    // The work gone, the status shows nothing more and its Cancel reaches nothing.
    work.reset();
    status.refresh();
    cancel->click();
    EXPECT_FALSE(text->isVisible());
}

TEST(WorkStatus, ShowsLastingBackgroundWorkWithItsCountAndCancelDropsIt)
{
    QStatusBar bar;
    bar.show();
    BackgroundWork work;
    WorkStatus status(work, bar, "test", "LISTING: %1 FOUND");
    auto* text = bar.findChild<QLabel*>("testProgress");
    auto* cancel = bar.findChild<QPushButton*>("testCancel");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(cancel, nullptr);

    // Work that ends quickly shows nothing; once it is idle, nothing can show.
    bool delivered = false;
    HeldJob quick;
    quick.start(work, 3, &delivered);
    quick.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(delivered, 5000);
    EXPECT_FALSE(text->isVisible());

    delivered = false;
    HeldJob held;
    QSignalSpy cancelled(&work, &BackgroundWork::cancelled);
    held.start(work, 1200, &delivered);
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), 5000);
    EXPECT_GE(work.elapsedMs(), WorkStatus::kShowAfterMs);
    EXPECT_EQ(text->text(), "LISTING: 1200 FOUND");
    EXPECT_TRUE(cancel->isVisible());

    cancel->click();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return work.resultsDropped() == 1; }, 5000)) << "the held job's result";
    EXPECT_TRUE(held.ended);
    EXPECT_FALSE(delivered);
}

// Over a window's foot, the bar shows only while the progress does. A status made while the work runs shows it;
// the work may go before the status, and the status takes its controls with it.
TEST(WorkStatus, AFootBarShowsOnlyWithTheProgressAndTheControlsGoWithTheStatus)
{
    QWidget window;
    window.resize(300, 200);
    QStatusBar* bar = ui::footBar(&window, "bar", "Listing");
    window.show();
    auto work = std::make_unique<BackgroundWork>();
    bool delivered = false;
    HeldJob held;
    held.start(*work, 7, &delivered);

    auto status = std::make_unique<WorkStatus>(*work, *bar, "test", "LISTING");
    status->hideBarWhenIdle();
    EXPECT_FALSE(bar->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 5000);
    EXPECT_EQ(bar->geometry().bottom(), window.rect().bottom()) << "the bar lies over the window's foot";
    EXPECT_EQ(bar->width(), window.width());
    EXPECT_EQ(bar->findChild<QLabel*>("testProgress")->text(), "LISTING");

    held.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(delivered, 5000);
    EXPECT_FALSE(bar->isVisible());

    HeldJob running;
    bool lateDelivery = false;
    running.start(*work, 1, &lateDelivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.began.load(); }, 5000));
    work.reset();
    status->refresh(); // as the status's tick, which runs on with its work gone
    QPointer<QLabel> text = bar->findChild<QLabel*>("testProgress");
    status.reset();
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(bar->findChild<QPushButton*>("testCancel"), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(running.ended, 5000);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(lateDelivery) << "nothing reaches a work that is gone";
}

} // namespace
