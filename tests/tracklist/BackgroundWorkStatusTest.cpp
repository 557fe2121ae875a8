// Background work's progress in a status bar: shown only once the work has lasted half a second, with what it
// counted and a Cancel button that drops it; gone when the work ends, and with the status itself.
#include "platform/BackgroundWork.h"
#include "tracklist/BackgroundWorkStatus.h"
#include "ui/Windows.h"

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

TEST(BackgroundWorkStatus, ShowsLastingWorkWithItsCountAndCancelDropsIt)
{
    QStatusBar bar;
    bar.show();
    BackgroundWork work;
    BackgroundWorkStatus status(work, bar, "test", "LISTING: %1 FOUND");
    auto* text = bar.findChild<QLabel*>("testProgress");
    auto* cancel = bar.findChild<QPushButton*>("testCancel");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(cancel, nullptr);

    // Work that ends quickly shows nothing.
    bool delivered = false;
    HeldJob quick;
    quick.start(work, 3, &delivered);
    quick.released = true;
    QTRY_VERIFY_WITH_TIMEOUT(delivered, 5000);
    QTest::qWait(BackgroundWorkStatus::kShowAfterMs + 200);
    EXPECT_FALSE(text->isVisible());

    delivered = false;
    HeldJob held;
    QSignalSpy cancelled(&work, &BackgroundWork::cancelled);
    held.start(work, 1200, &delivered);
    QTest::qWait(BackgroundWorkStatus::kShowAfterMs / 2);
    EXPECT_FALSE(text->isVisible()) << "shown before half a second";
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), 5000);
    EXPECT_EQ(text->text(), "LISTING: 1200 FOUND");
    EXPECT_TRUE(cancel->isVisible());

    cancel->click();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(held.ended, 5000);
    QTest::qWait(50);
    EXPECT_FALSE(delivered);
}

// Over a window's foot, the bar shows only while the progress does. A status made while the work runs shows it;
// the work may go before the status, and the status takes its controls with it.
TEST(BackgroundWorkStatus, AFootBarShowsOnlyWithTheProgressAndTheControlsGoWithTheStatus)
{
    QWidget window;
    window.resize(300, 200);
    QStatusBar* bar = ui::footBar(&window, "bar", "Listing");
    window.show();
    auto work = std::make_unique<BackgroundWork>();
    bool delivered = false;
    HeldJob held;
    held.start(*work, 7, &delivered);

    auto status = std::make_unique<BackgroundWorkStatus>(*work, *bar, "test", "LISTING");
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
    QTest::qWait(200); // the status's tick runs on with its work gone
    QPointer<QLabel> text = bar->findChild<QLabel*>("testProgress");
    status.reset();
    EXPECT_TRUE(text.isNull());
    EXPECT_EQ(bar->findChild<QPushButton*>("testCancel"), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(running.ended, 5000);
    EXPECT_FALSE(lateDelivery);
}

} // namespace
