/*
 * Exercises a feeder that puts long runs of entries into a track list model a chunk at a time. The
 * first chunk goes in during the append call, and the rest follows while the event loop runs,
 * which the tests bring about by waiting for the idle signal. Expected lists are built from plain
 * strings and compared with the model read back in order, so a lost, doubled or swapped entry
 * fails. The model is declared before the feeder that refers to it, and so outlives it.
 */
#include "tracklist/EntryFeeder.h"
#include "tracklist/TrackListModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList paths(const QString& prefix, int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("/%1/t%2.mp3").arg(prefix).arg(i);
    return texts;
}

QStringList entries(const TrackListModel& model)
{
    QStringList texts;
    // The model numbers its entries from 1, so the loop includes count() itself.
    for (int i = 1; i <= model.count(); ++i)
        texts << model.entryText(i);
    return texts;
}

// The length is made from the path, so checking it shows which path the reader was given.
const LengthReader kNamedLength = [](const QString& path) { return QStringLiteral("len:") + path; };

TEST(EntryFeeder, LongRunsGoInAChunkATimeInOrderBehindEachOther)
{
    TrackListModel model;
    EntryFeeder feeder(model);
    QSignalSpy idle(&feeder, &EntryFeeder::idle);
    const QStringList first = paths("a", static_cast<int>(EntryFeeder::kChunk) * 2 + 5);
    const QStringList second = paths("b", 3);

    feeder.append(first, kNamedLength);
    EXPECT_EQ(model.count(), EntryFeeder::kChunk) << "one chunk at once, the rest later";
    feeder.append(second, kNamedLength);
    EXPECT_EQ(model.count(), EntryFeeder::kChunk) << "a later run waits behind the first";
    // With k for the chunk size, (2k + 5) + 3 - k leaves k + 8 entries waiting.
    EXPECT_EQ(feeder.waiting(), first.size() + second.size() - EntryFeeder::kChunk);

    ASSERT_TRUE(idle.wait(5000));
    EXPECT_EQ(entries(model), first + second);
    for (int i = 1; i <= model.count(); ++i)
        ASSERT_EQ(model.length(i), QStringLiteral("len:") + model.entryText(i)) << i;

    // A short run given to an idle feeder is there on return.
    feeder.append(paths("c", 2), {});
    EXPECT_EQ(model.count(), first.size() + second.size() + 2);
}

TEST(EntryFeeder, AFoldersNamesAreJoinedAsTheirChunksGoInInTurn)
{
    TrackListModel model;
    EntryFeeder feeder(model);
    QSignalSpy idle(&feeder, &EntryFeeder::idle);
    // One entry more than a chunk, so the folder's names arrive while this run is unfinished and
    // must queue behind it.
    const QStringList before = paths("a", static_cast<int>(EntryFeeder::kChunk) + 1);
    QStringList names;
    QStringList joined;
    for (int i = 0; i < EntryFeeder::kChunk + 2; ++i) {
        names << QStringLiteral("n%1.mp3").arg(i);
        joined << QStringLiteral("/music/n%1.mp3").arg(i);
    }

    feeder.append(before, {});
    feeder.appendInFolder(QStringLiteral("/music"), names, kNamedLength);
    // The root folder already ends in a slash: the entry must be "/root.wav", with no second
    // slash.
    feeder.appendInFolder(QStringLiteral("/"), {QStringLiteral("root.wav")}, {});
    ASSERT_TRUE(idle.wait(5000));

    EXPECT_EQ(entries(model), before + joined + QStringList{"/root.wav"});
    EXPECT_EQ(model.length(before.size() + 1), QStringLiteral("len:/music/n0.mp3")) << "lengths read from the joined path";
}

TEST(EntryFeeder, RemovingEntriesEmptyingTheListOrDestroyingItMidwayIsSafe)
{
    TrackListModel model;
    auto feeder = std::make_unique<EntryFeeder>(model);
    const QStringList run = paths("a", static_cast<int>(EntryFeeder::kChunk) * 3);

    feeder->append(run, {});
    model.removeEntry(1);
    // The spy can be made after the append, because the two remaining chunks go in only once the
    // event loop runs.
    QSignalSpy idle(feeder.get(), &EntryFeeder::idle);
    ASSERT_TRUE(idle.wait(5000));
    EXPECT_EQ(entries(model), run.mid(1)) << "the rest still went in at the end, in order";

    feeder->append(run, {});
    model.clear(); // a list loaded in its place
    model.addEntry(QStringLiteral("/loaded.mp3"));
    EXPECT_EQ(feeder->waiting(), 0);
    // Runs go in in order: once a later run is in, nothing of the old one can come after it.
    const QStringList later = paths("c", static_cast<int>(EntryFeeder::kChunk) + 1);
    feeder->append(later, {});
    ASSERT_TRUE(idle.wait(5000));
    EXPECT_EQ(entries(model), QStringList{"/loaded.mp3"} + later) << "nothing of the old run comes after the new list";

    model.clear();
    model.addEntry(QStringLiteral("/loaded.mp3"));
    feeder->append(run, {});
    feeder.reset();
    // Delivers whatever is still queued after the feeder is gone; the count must stay at the
    // loaded entry plus the first chunk.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(model.count(), 1 + EntryFeeder::kChunk);
}

} // namespace
