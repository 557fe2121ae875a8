/*
 * Runs a TrackLengthReader over a TrackListModel and watches the label and button that
 * makeLengthReadingStatus puts in a status bar. EntryAppender adds the rows and passes on a
 * function that gives each length, so the test decides how long a run takes. A shared atomic flag
 * holds the second run open until the test sets it.
 */
#include "app/wiring/LengthReadingStatus.h"
#include "tracklist/EntryAppender.h"
#include "tracklist/TrackLengthReader.h"
#include "tracklist/TrackListModel.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A run longer than half a second shows its count and a Cancel that stops it; a short one shows nothing.
TEST(LengthReadingStatus, ALongRunShowsItsProgressAndCancelStopsIt)
{
    QMainWindow window;
    TrackListModel model;
    // Declared before the reader, and so destroyed after it, because the held reads go on using
    // this flag by reference.
    std::atomic<bool> stop = false;
    TrackLengthReader reader(model);
    // Lets the held reads end before the reader waits for them, whatever the test's outcome.
    const std::unique_ptr<void, std::function<void(void*)>> release(&stop, [&stop](void*) { stop = true; });
    const std::unique_ptr<WorkStatus> status = makeLengthReadingStatus(reader, *window.statusBar());
    window.show();
    auto* text = window.findChild<QLabel*>("lengthProgress");
    auto* cancel = window.findChild<QPushButton*>("lengthCancel");
    ASSERT_TRUE(text && cancel);

    EntryAppender(model, &reader).append({"/quick.mp3"}, [](const QString&) { return QStringLiteral("0:01"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.isReading(); }, 5000));
    EXPECT_FALSE(text->isVisible()) << "a short run shows nothing";
    EXPECT_EQ(model.length(1), "0:01");

    QStringList texts;
    for (int i = 0; i < 100; ++i)
        texts << QStringLiteral("/slow%1.mp3").arg(i);
    EntryAppender(model, &reader).append(texts, [&stop](const QString&) {
        while (!stop)
            QThread::msleep(5);
        return QStringLiteral("0:02");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->isVisible(); }, 5000));
    EXPECT_GE(reader.elapsedMs(), WorkStatus::kShowAfterMs);
    // No read of this run can end while stop is false, so the count must still be 0.
    EXPECT_EQ(text->text(), "READING LENGTHS: 0 OF 100");
    EXPECT_TRUE(cancel->isVisible());

    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancel ends the run at once, although reads already started are still held until stop is set
    // below.
    EXPECT_FALSE(reader.isReading());
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    stop = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.batchesUnderWay() == 0; }, 5000))
        << "the reads under way came back";
    // Row 1 holds the quick run's length, so the check starts at row 2.
    for (int i = 2; i <= model.count(); ++i)
        ASSERT_TRUE(model.length(i).isEmpty()) << "a cancelled run fills no row: " << i;
}

} // namespace
