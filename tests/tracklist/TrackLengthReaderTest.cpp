#include "tracklist/TrackLengthReader.h"
#include "tracklist/EntryAppender.h"
#include "tracklist/TrackListModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// Holds every read until released, so a test can change the list while reads are under way.
// Each length names its path, so a result landing in the wrong row shows.
class HeldReads {
public:
    LengthReader reader()
    {
        return [this](const QString& path) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                uiThreadRead = true;
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return m_open; });
            return QStringLiteral("len:") + path;
        };
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_released.notify_all();
    }
    ~HeldReads() { release(); }

    std::atomic<bool> uiThreadRead = false;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
};

QStringList paths(const QString& prefix, int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("/%1/t%2.mp3").arg(prefix).arg(i);
    return texts;
}

bool waitIdle(const TrackLengthReader& reader)
{
    return QTest::qWaitFor([&] { return !reader.isReading(); }, 10000);
}

TEST(TrackLengthReader, FillsEachRowOffTheUiThreadWhateverWasRemovedMeanwhile)
{
    TrackListModel model;
    HeldReads reads;
    TrackLengthReader reader(model);
    QSignalSpy finished(&reader, &TrackLengthReader::finished);
    // More than the reader hands the pool at once: some entries wait their turn.
    const QStringList texts = paths("a", 400);
    EntryAppender(model, &reader).append(texts, reads.reader());
    EXPECT_EQ(model.count(), 400) << "entries are shown before any length is read";
    EXPECT_TRUE(model.length(1).isEmpty());
    EXPECT_TRUE(reader.isReading());
    EXPECT_EQ(reader.total(), 400);
    // The first, a middle, a waiting and the last entry go before their results arrive.
    model.removeEntry(400);
    model.removeEntry(300);
    model.removeEntry(50);
    model.removeEntry(1);
    reads.release();
    ASSERT_TRUE(waitIdle(reader));
    EXPECT_FALSE(reads.uiThreadRead);
    ASSERT_EQ(model.count(), 396);
    for (int i = 1; i <= model.count(); ++i)
        ASSERT_EQ(model.length(i), "len:" + model.entryText(i)) << i;
    EXPECT_EQ(finished.count(), 1);
}

TEST(TrackLengthReader, ListReplacedOrCancelledDropsTheResultsOnTheirWay)
{
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replaced" : "cancelled");
        TrackListModel model;
        auto reads = std::make_unique<HeldReads>();
        TrackLengthReader reader(model);
        QSignalSpy finished(&reader, &TrackLengthReader::finished);
        EntryAppender(model, &reader).append(paths("old", 70), reads->reader());
        if (replace) {
            model.clear();
            EXPECT_EQ(finished.count(), 1) << "emptying the list ends the run";
            // The new list's lengths come from their own run, read at once.
            EntryAppender(model, &reader).append(paths("new", 3), [](const QString& p) { return "new:" + p; });
        } else {
            reader.cancel();
            EXPECT_EQ(finished.count(), 1);
        }
        reads->release();
        ASSERT_TRUE(waitIdle(reader));
        // Every batch of the stopped run has come back (and was dropped).
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.batchesUnderWay() == 0; }, 10000));
        for (int i = 1; i <= model.count(); ++i) {
            if (replace)
                EXPECT_EQ(model.length(i), "new:" + model.entryText(i)) << i;
            else
                EXPECT_TRUE(model.length(i).isEmpty()) << i;
        }
    }
}

int filledRows(const TrackListModel& model)
{
    int filled = 0;
    for (int i = 1; i <= model.count(); ++i)
        filled += model.length(i).isEmpty() ? 0 : 1;
    return filled;
}

TEST(TrackLengthReader, DestroyedWhileReadingWaitsAndLeavesNoLateResult)
{
    TrackListModel model;
    int filled = 0;
    {
        TrackLengthReader reader(model);
        EntryAppender(model, &reader).append(paths("a", 2000), [](const QString& path) {
            QThread::msleep(1);
            return path;
        });
        // Some batches in, others under way or waiting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.done() > 0; }, 10000));
        filled = filledRows(model);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(filledRows(model), filled) << "no result came after the reader";
    // Without a reader, lengths are read at once again.
    EntryAppender(model).append({"/b.mp3"}, [](const QString&) { return QStringLiteral("0:01"); });
    EXPECT_EQ(model.length(model.count()), "0:01");
}

TEST(TrackListModel, EntryIdsSurviveRemovalAndAreNeverReused)
{
    TrackListModel model;
    model.addEntries({"/a", "/b", "/c"});
    const quint64 b = model.entryId(2);
    const quint64 c = model.entryId(3);
    model.removeEntry(1);
    EXPECT_EQ(model.indexOfId(b), 1);
    EXPECT_EQ(model.indexOfId(c), 2);
    model.clear();
    model.addEntries({"/a", "/b", "/c"});
    EXPECT_EQ(model.indexOfId(b), 0) << "an entry of the emptied list is gone for good";
    EXPECT_EQ(model.indexOfId(0), 0);
}

} // namespace
